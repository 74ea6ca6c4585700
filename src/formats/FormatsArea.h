#pragma once

#include <QObject>

class QAction;
class QMenu;
class TMainFormQL;

// The choice of the bank format and account: the format menu, the chosen format's name, the
// account radios and the account and cheque number panels.
class FormatsArea : public QObject
{
    Q_OBJECT
public:
    explicit FormatsArea(TMainFormQL &w);

    QMenu *ppmChoixBanque() const { return m_menu; }
    // True while no format is chosen (the welcome item is checked).
    bool noFormat() const;
    // The checked account radio, 1 to 9; 0 when none is checked.
    int checkedAccount() const;

    // Shows the current format's name and its account and cheque numbers.
    void AffecteNumeroChqEtCpt();
    // The format command: opens the no-format prompt while no format is chosen.
    void btnChoixBanqueClick();
    // Advances the current account's cheque number after a printed cheque.
    void IncrementerChqMemory();

private:
    TMainFormQL &m_w;
    QMenu *m_menu = nullptr;
};
