/*
 * Holds one unowned hooks pointer; a later install replaces it.
 */
#include "app/ProgramHooks.h"

namespace {
ProgramHooks *current = nullptr;
} // namespace

void ProgramHooks::install(ProgramHooks *hooks)
{
    current = hooks;
}

ProgramHooks *ProgramHooks::installed()
{
    return current;
}
