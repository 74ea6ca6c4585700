#pragma once

#include "support/ModalDriver.h"

#include <gtest/gtest.h>

#include <functional>

// Acts on the next modal dialog, which must be a T, from inside its modal run, as a user would
// once it is on screen; the dialog stays modal as the program shows it, and act must close it.
// Made before the command that opens it; any other modal dialog fails the test.
template <typename T> class WhenModal
{
public:
    explicit WhenModal(std::function<void(T *)> act)
    {
        m_driver.template thenOn<T>([this, act = std::move(act)](T *d) {
            m_done = true;
            act(d);
            // A dialog the test left open would block it: fail instead.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog stayed open";
                d->reject();
            }
        });
    }
    bool done() const { return m_done; }

private:
    ModalDriver m_driver;
    bool m_done = false;
};
