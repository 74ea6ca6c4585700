#pragma once

class QLineEdit;

// An entry field whose whole text is selected when the program or the keyboard brings the focus to
// it, so that what the user types next replaces it; a click still places the caret where it lands,
// and coming back to a window (or from a menu) leaves the caret where it was.
class EntrySelection
{
public:
    static void install(QLineEdit *edit);
};
