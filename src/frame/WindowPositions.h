#pragma once

class QWidget;

// A window's position in the settings file: the section named like the window (its objectName),
// keys Left and Top, the frame's top-left corner in screen pixels. Both ways use the same
// corner, so a window never drifts from one run to the next. Each call opens the settings file
// afresh.

// Moves the window to the saved corner when its section exists (a missing key reads as 0);
// otherwise leaves it where it is. The window's state (maximised...) is not changed.
void RestaurePosFenetre(QWidget *window);

// Saves the corner of the window's normal (restored) form, so a maximised or minimised window
// stores where it will come back to. A refused write raises FileWriteError.
void SauvePosFenetre(QWidget *window);
