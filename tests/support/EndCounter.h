#pragma once

#include "core/program/ProgramEnd.h"

#include <functional>

// While it lives, the program's ends are counted instead of ending the test's process.
class EndCounter
{
public:
    EndCounter() : m_previous(ProgramEnd::setEnderForTests([this] { ++m_ends; })) {}
    ~EndCounter() { ProgramEnd::setEnderForTests(std::move(m_previous)); }
    EndCounter(const EndCounter &) = delete;
    EndCounter &operator=(const EndCounter &) = delete;

    int ends() const { return m_ends; }

private:
    int m_ends = 0;
    std::function<void()> m_previous;
};
