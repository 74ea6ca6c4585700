#pragma once

class QButtonGroup;
class QDialog;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QWidget;

// The controls of the account numbers dialog, made at their drawn places under their given
// names; TCompteNumero connects them to its handlers.
class TCompteNumeroBuilder
{
public:
    explicit TCompteNumeroBuilder(QDialog &dialog);

    static constexpr int kOlive = 0x008080;
    // The text colour of labels and buttons, a Windows colour.
    static void setTextColour(QWidget *w, int windowsColour);
    // The page (0..2) of the radios that shows account k (1..9).
    static int pageOf(int k) { return (k - 1) / 3; }

    QGroupBox *pages[3] = {};
    QPushButton *pageButtons[3] = {};
    // The account radios RbRBCpt1..9, by their account as id.
    QButtonGroup *radios = nullptr;
    QLineEdit *account = nullptr;
    QLineEdit *cheque = nullptr;
    QPushButton *down = nullptr;
    QPushButton *up = nullptr;
    QPushButton *deleteButton = nullptr;
    QPushButton *store = nullptr;
    QPushButton *quit = nullptr;
    QPushButton *helpAll = nullptr;
    QPushButton *help1 = nullptr;
    QPushButton *help2 = nullptr;
};
