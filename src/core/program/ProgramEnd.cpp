/*
 * Ends the program through a function that can be replaced; while that is empty, the application
 * exits with code 0.
 */
#include "core/program/ProgramEnd.h"

#include <QCoreApplication>

namespace {
std::function<void()> &ender()
{
    static std::function<void()> e;
    return e;
}
} // namespace

void ProgramEnd::now()
{
    if (ender())
        ender()();
    else
        QCoreApplication::exit(0);
}

std::function<void()> ProgramEnd::setEnderForTests(std::function<void()> e)
{
    return std::exchange(ender(), std::move(e));
}
