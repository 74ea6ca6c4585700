/*
 * Registers itself as the Clock instance while it lives, and logs sleeps instead of waiting.
 */
#include "support/TestClock.h"

#include <QCoreApplication>

#include <numeric>

TestClock::TestClock()
{
    Clock::setInstance(this);
}

TestClock::~TestClock()
{
    Clock::setInstance(nullptr);
}

long long TestClock::totalMs() const
{
    return std::accumulate(m_sleeps.begin(), m_sleeps.end(), 0LL);
}

void TestClock::doSleepProcessing(int ms)
{
    // Taken before the push, so the first sleep gets 0.
    const int index = int(m_sleeps.size());
    m_sleeps.push_back(ms);
    if (onSleep)
        onSleep(index);
    QCoreApplication::processEvents();
}
