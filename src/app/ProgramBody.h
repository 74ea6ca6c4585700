#pragma once

class TMainFormQL;

// The program body: single instance, splash, the main window and the start-up windows in their
// order, then the message loop.
class ProgramBody
{
public:
    static int run(int &argc, char **argv);

    // The windows the program body creates after the main window, in their order. They run their
    // creation handlers only and are never shown.
    static void createStartupWindows(TMainFormQL &w);
};
