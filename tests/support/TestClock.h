#pragma once

#include "platform/Clock.h"

#include <functional>
#include <vector>

// An instant clock, installed for its lifetime: each sleep is recorded and returns at once,
// after processing the pending events. onSleep runs at each sleep (before the events), with the
// sleep's index from 0, so a test can act in the middle of a wait.
class TestClock : public Clock
{
public:
    TestClock();
    ~TestClock() override;
    TestClock(const TestClock &) = delete;
    TestClock &operator=(const TestClock &) = delete;

    const std::vector<int> &sleeps() const { return m_sleeps; }
    int sleepCount() const { return int(m_sleeps.size()); }
    long long totalMs() const;

    std::function<void(int index)> onSleep;
    // What Clock::now() gives while set; the real time otherwise.
    QDateTime fixedNow;

protected:
    void doSleepProcessing(int ms) override;
    QDateTime doNow() override { return fixedNow.isValid() ? fixedNow : Clock::doNow(); }

private:
    std::vector<int> m_sleeps;
};
