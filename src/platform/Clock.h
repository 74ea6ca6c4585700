#pragma once

#include <QDateTime>

// Every wait of the program goes through here: a wait keeps processing window messages, so
// other handlers (timers, clicks, paints) run inside it. Tests install a clock that returns at
// once and records what was asked.
class Clock
{
public:
    virtual ~Clock() = default;

    // Waits ms milliseconds in an event loop; 0 or less only processes the pending events.
    static void sleepProcessing(int ms);
    static void processEvents();
    // The local date and time, as stamped on what the program writes.
    static QDateTime now();

    // nullptr restores the real clock. The caller keeps ownership.
    static void setInstance(Clock *clock);

protected:
    virtual void doSleepProcessing(int ms);
    virtual void doProcessEvents();
    virtual QDateTime doNow();

private:
    static Clock *s_instance;
};
