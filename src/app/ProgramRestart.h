#pragma once

class TMainFormQL;

// Ends the running program without its closing save and starts it again, so that a restored
// settings file is loaded from the start.
class ProgramRestart
{
public:
    static void restart(TMainFormQL &w);
};
