/*
 * Hands each named point to the one installed handler; with none, nothing happens.
 */
#include "core/program/PrintStopPoint.h"

namespace {
PrintStopPoint::Handler installed = nullptr;
} // namespace

void PrintStopPoint::reached(const char *point)
{
    if (installed)
        installed(point);
}

void PrintStopPoint::install(Handler handler)
{
    installed = handler;
}
