/*
 * Forwards each static call to the installed clock or, when there is none, to a real one created
 * on first use, whose waits run a nested event loop.
 */
#include "platform/Clock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

Clock *Clock::s_instance = nullptr;

void Clock::sleepProcessing(int ms)
{
    static Clock real;
    (s_instance ? s_instance : &real)->doSleepProcessing(ms);
}

void Clock::processEvents()
{
    static Clock real;
    (s_instance ? s_instance : &real)->doProcessEvents();
}

QDateTime Clock::now()
{
    static Clock real;
    return (s_instance ? s_instance : &real)->doNow();
}

QDateTime Clock::doNow()
{
    return QDateTime::currentDateTime();
}

void Clock::setInstance(Clock *clock)
{
    s_instance = clock;
}

void Clock::doSleepProcessing(int ms)
{
    if (ms <= 0) {
        doProcessEvents();
        return;
    }
    QEventLoop loop;
    // The loop is also the timer's context object, so the quit cannot fire on a loop already
    // destroyed.
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

void Clock::doProcessEvents()
{
    QCoreApplication::processEvents();
}
