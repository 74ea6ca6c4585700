#pragma once

class TMainFormQL;

// The tip window is the main window's own, created on first demand and kept until the program ends.

// Shows the tip of the day when the main window has been shown.
void TipOfDayExecute(TMainFormQL &w);
// The end of the tip window at the end of the program: it writes whether it opens at start-up.
void TipOfDayRelease(TMainFormQL &w);
