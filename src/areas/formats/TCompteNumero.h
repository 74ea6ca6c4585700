#pragma once

#include <QDialog>

#include "areas/formats/TCompteNumeroBuilder.h"

#include <array>
#include <functional>
#include <optional>

class ColorPanel;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct BankFormat;

// The account numbers dialog: the stored account and next cheque numbers of every account of the
// current format; one account is chosen, its numbers typed, adjusted, stored or deleted. Storing
// makes the account current in the main window.
class TCompteNumero : public QDialog
{
    Q_OBJECT
public:
    // The formats area's side: the chosen format and account, the chosen format's name, the
    // account and cheque number panels under the cheque, the account radios, the digit of an
    // account beyond the third and the radios' colouring.
    struct Formats {
        std::function<std::optional<int>()> checkedFormat;
        std::function<int()> checkedAccount;
        const QLabel &formatName;
        QLabel &accountNumber;
        QLabel &chequeNumber;
        const std::array<QRadioButton *, 9> &accountRadios;
        QLabel &accountIndicator;
        std::function<void()> colourAccountRadios;
    };
    // The face, whose colour the dialog takes and whose amount gets the focus back, and the back,
    // saved for the account left and shown for the account taken while it is on show.
    struct Face {
        const ColorPanel &facePanel;
        QLineEdit &amountEdit;
        std::function<void()> saveBack;
        std::function<void()> showBack;
    };
    TCompteNumero(QWidget &owner, const Formats &formats, const Face &face);

    void AffecteNumeroCompte_Lecture();
    void AffecteNumeroCompte_Ecriture();
    void FocusEdit();
    void VoirBtnSupprimerCpt();
    void BtnValider_Suppr_Click();

    // The prompt of the account edit once account k (1..9) is chosen.
    static QString accountPrompt(int k);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void build();
    void FormShow();
    void FormClose();
    void RbRBCptClick(int k);
    void pageButtonClick(int page);
    void BtnUpDown(int step);
    void BtnValiderClick();
    void BtnSupprimerCptClick();
    void BtnQuitClick();
    void EditSaisieCompteChange();
    void EditSaisieChequeChange();
    void help(const QString &text);

    QRadioButton *radio(int k) const;
    QLabel *labelCompte(int k) const;
    QLabel *labelCheque(int k) const;
    QGroupBox *page(int p) const { return m_pages[p]; }
    static int pageOf(int k) { return TCompteNumeroBuilder::pageOf(k); }
    // The checked radio of the dialog, 0 when none.
    int checkedAccount() const;
    // The chosen account when its page is the one shown, else 0: only it may be edited.
    int editableAccount() const;
    void refreshEditable();
    void highlight(int k);
    void plainPage(int p);
    const BankFormat *format() const;
    // Sets an edit's text as the program does, not as typing: its change handler sees the caret at 0.
    void setEditText(QLineEdit *edit, const QString &text);
    int caret(const QLineEdit *edit) const;
    int typingLimit(const QLineEdit *edit) const { return edit == m_account ? m_accountLimit : m_chequeLimit; }

    const Formats m_formats;
    const Face m_face;
    QGroupBox *m_pages[3] = {};
    QPushButton *m_pageButtons[3] = {};
    QButtonGroup *m_radios = nullptr;
    QLineEdit *m_account = nullptr;
    QLineEdit *m_cheque = nullptr;
    QPushButton *m_down = nullptr;
    QPushButton *m_up = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_store = nullptr;
    bool m_shown = false;
    // The edits' length limits hold for typing and pasting only, as a Windows edit's do: the stored
    // numbers the dialog sets are shown and stored whole.
    int m_accountLimit = 13;
    int m_chequeLimit = 8;
    bool m_settingText = false;
};
