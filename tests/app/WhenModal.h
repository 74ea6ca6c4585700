#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

// Acts on the first modal dialog of type T from inside its modal run, as a user would once it is
// on screen; the dialog stays modal as the program shows it, and act must close it. Made before
// the command that opens it.
template <typename T> class WhenModal
{
public:
    explicit WhenModal(std::function<void(T *)> act) : m_act(std::move(act))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *d = qobject_cast<T *>(QApplication::activeModalWidget()); d && d->isVisible()) {
                m_timer.stop();
                m_done = true;
                m_act(d);
                // A dialog the test left open would block it: fail instead.
                if (d->isVisible()) {
                    ADD_FAILURE() << "the dialog stayed open";
                    d->reject();
                }
            }
        });
        m_timer.start(5);
    }
    bool done() const { return m_done; }

private:
    std::function<void(T *)> m_act;
    QTimer m_timer;
    bool m_done = false;
};
