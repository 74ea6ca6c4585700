#pragma once

class TMainFormQL;

// What a program built for the process tests and benchmarks adds to the program body (its test
// switches), installed by that program before main. The user's program installs none.
class ProgramHooks
{
public:
    virtual ~ProgramHooks() = default;

    // Once the application object exists, before the single-instance check.
    virtual void applicationStarted() {}
    // Once the main window is created, just before it shows.
    virtual void mainWindowReady(TMainFormQL &) {}

    static void install(ProgramHooks *hooks);
    static ProgramHooks *installed();
};
