#pragma once

#include "areas/face/ListEditor.h"
#include "values/AmountDecimals.h"

// The amount list editor: only amounts can be typed, with two decimals at most (three in
// three-decimal mode), and "Ajouter" lists an entry as the amount reader reads it, or refuses it
// by name; the main list is put back in numeric order when it closes.
class TGestiSommes : public ListEditor
{
    Q_OBJECT
public:
    TGestiSommes(QWidget &owner, QComboBox *amounts, const Painter &paintInFaceColour, AmountDecimals decimals);

    void done(int result) override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    std::optional<QString> entryTaken(const QString &text) override;

private:
    void EditNXSommesChange();

    AmountDecimals m_decimals;
};
