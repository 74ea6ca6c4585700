#pragma once

#include "areas/face/ListEditor.h"

// The payee list editor.
class TGestiBenef : public ListEditor
{
    Q_OBJECT
public:
    TGestiBenef(QWidget &owner, QComboBox *payees, const Painter &paintInFaceColour);

protected:
    // The main payee list stays in alphabetical order, letter case aside, duplicates kept.
    void mainListChanged() override;
};
