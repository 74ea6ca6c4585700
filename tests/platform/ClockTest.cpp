/*
 * Checks that a wait keeps the event loop running, and that a handler which waits cannot run
 * inside itself. The real clock is used first; after that a TestClock, in force while it is in
 * scope, takes over the static Clock calls. Its onSleep hook plays the event that arrives during a
 * wait.
 */
#include "platform/Clock.h"
#include "platform/ReentryGuard.h"
#include "support/TestClock.h"

#include <QObject>
#include <QTimer>

#include <gtest/gtest.h>

TEST(Clock, TheRealWaitProcessesMessagesWhileItWaits)
{
    QObject owner;
    int fired = 0;
    QTimer::singleShot(0, &owner, [&] { ++fired; });
    QTimer::singleShot(1, &owner, [&] { ++fired; });
    Clock::sleepProcessing(5);
    EXPECT_EQ(fired, 2);

    QTimer::singleShot(0, &owner, [&] { ++fired; });
    // A wait of zero still processes what is pending, so the third shot fires.
    Clock::sleepProcessing(0);
    EXPECT_EQ(fired, 3);
}

TEST(Clock, TheTestClockReturnsAtOnceAndRecordsTheSleeps)
{
    TestClock clock;
    QObject owner;
    bool fired = false;
    QTimer::singleShot(0, &owner, [&] { fired = true; });
    Clock::sleepProcessing(500);
    Clock::sleepProcessing(20);
    EXPECT_TRUE(fired);
    EXPECT_EQ(clock.sleeps(), (std::vector<int>{500, 20}));
    EXPECT_EQ(clock.totalMs(), 520);
}

// A handler that waits runs again when its own wait processes its trigger; the guard turns that
// inner run away and lets the next outer run in.
TEST(ReentryGuard, KeepsAWaitingHandlerFromRunningInsideItsOwnWait)
{
    TestClock clock;
    bool busy = false;
    int runs = 0, refused = 0;
    std::function<void()> handler = [&] {
        ReentryGuard guard(busy);
        if (!guard) {
            ++refused;
            return;
        }
        ++runs;
        Clock::sleepProcessing(10);
    };
    // The outer run sleeps, the hook calls the handler again while busy is set, and that inner
    // call is refused before it can sleep: one run, one refusal.
    clock.onSleep = [&](int) { handler(); };
    handler();
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(refused, 1);
    EXPECT_FALSE(busy);

    clock.onSleep = nullptr;
    handler();
    EXPECT_EQ(runs, 2);
}

TEST(ReentryGuard, ReleasesTheFlagWhenTheHandlerFails)
{
    bool busy = false;
    try {
        ReentryGuard guard(busy);
        ASSERT_TRUE(busy);
        // Unwinding destroys the guard, which must clear the flag, or the handler would be refused
        // from then on.
        throw std::runtime_error("boom");
    } catch (const std::runtime_error &) {
    }
    EXPECT_FALSE(busy);
}
