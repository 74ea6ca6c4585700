#pragma once

#include <functional>

class WindowFrame;

// Ends the running program without its closing save and starts it again, so that a restored
// settings file is loaded from the start.
class ProgramRestart
{
public:
    // endWithoutSaving: the window's end without its closing save.
    static void restart(WindowFrame &w, const std::function<void()> &endWithoutSaving);
};
