#pragma once

// The program's single-instance lock: taken at start-up, let go at the end of the main window or
// before the program starts itself again.
class InstanceLock
{
public:
    // True when another instance runs: a short beep, and this process must end at once.
    static bool CheckSingleInstance();
    static void releaseSingleInstance();
};
