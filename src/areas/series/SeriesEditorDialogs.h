#pragma once

class QWidget;

// The series editor's own boxes: the question about the header variables, which carries a check
// box to remember the answer, and the congratulation shown when a file is complete.
class SeriesEditorDialogs
{
public:
    struct Choice {
        bool yes = false;      // Yes to the variables; No, Esc and the close box say no
        bool remember = false; // the check box at the foot of the box
    };
    // Shown modally over the parent; objectName "BoxDivChoix".
    static Choice askHeaderVariables(QWidget *parent);

    // Three seconds of a borderless topmost notice that processes messages meanwhile, then gone;
    // objectName "BoxTempoFelicit".
    static void congratulate(QWidget *parent);
};
