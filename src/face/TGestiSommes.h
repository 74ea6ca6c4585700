#pragma once

#include "face/ListEditor.h"

// The amount list editor: only amounts can be typed, with two decimals at most; the main list
// is put back in numeric order when it closes.
class TGestiSommes : public ListEditor
{
    Q_OBJECT
public:
    TGestiSommes(QWidget &owner, QComboBox *amounts, const Painter &paintInFaceColour);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void EditNXSommesChange();
};
