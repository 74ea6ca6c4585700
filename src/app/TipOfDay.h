#pragma once

class QWidget;
class WindowFrame;

// The tip window is the main window's own, created on first demand and kept until the program ends.

// Shows the tip of the day when the main window has been shown; the tip window is made a child of
// the given window.
void TipOfDayExecute(WindowFrame &w, QWidget &window);
// The end of the tip window at the end of the program: it writes whether it opens at start-up.
void TipOfDayRelease(WindowFrame &w);
