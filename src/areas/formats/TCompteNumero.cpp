/*
 * Edits the account and cheque numbers of the checked bank format, up to nine accounts on three
 * pages of three. FormShow reads the settings file into the labels, and choosing a radio copies
 * that account's labels into the two edits. Storing checks the edits, writes them to the file,
 * reads them back into the labels and the main window's panel, and makes the account the main
 * window's current one. The checked radio and the visible page together decide which account may
 * be edited, so a change of either must be followed by refreshEditable. Program changes of the
 * edits' text go through setEditText, which the change handlers rely on.
 */
#include "areas/formats/TCompteNumero.h"

#include "areas/formats/TCompteNumeroBuilder.h"
#include "core/cheque/NumberStore.h"
#include "core/formats/AccountNumberKeys.h"
#include "core/formats/BankFormatTable.h"
#include "core/program/SettingsFile.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QMenu>
#include <QButtonGroup>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QStatusBar>
#include <QTimer>

#include <algorithm>

using Controls::make;

namespace {

// The most characters an account or cheque number is stored with.
constexpr int kStoredLength = 13;

// The characters an edit takes: digits, and capital letters for the account number.
bool takes(QChar c, bool letters)
{
    // Compared by ASCII range, so accented letters and the digits of other scripts are refused
    // along with lower-case letters.
    return (c >= QLatin1Char('0') && c <= QLatin1Char('9')) ||
           (letters && c >= QLatin1Char('A') && c <= QLatin1Char('Z'));
}

// Room left for typing under the limit, once the selection is replaced.
int room(const QLineEdit *edit, int limit)
{
    // With 12 characters, 3 of them selected, and a limit of 12, there is room for 12 - 9 = 3. A
    // text already over the limit gives 0: a negative count would make QString::left in
    // filteredPaste keep the whole paste.
    return std::max(0, limit - int(edit->text().size() - edit->selectedText().size()));
}

// Pasted text passes the filter and the limit of typed text: the characters the edit does not take
// are dropped, and what does not fit.
void filteredPaste(QLineEdit *edit, bool letters, int limit, QClipboard::Mode mode = QClipboard::Clipboard)
{
    // Pasting "12-34" into the cheque edit inserts "1234". The filter comes before the cut, so
    // dropped characters use up no room, and insert replaces the selection that room has counted
    // as free.
    QString kept;
    for (const QChar c : QGuiApplication::clipboard()->text(mode))
        if (takes(c, letters))
            kept += c;
    edit->insert(kept.left(room(edit, limit)));
}

// A whole number as decimal text; nothing for anything else.
std::optional<qlonglong> wholeNumber(const QString &text)
{
    // A sign is accepted here, and callers that want digits only must test for it themselves.
    // Digits that overflow the 64-bit range also give nothing, through ok.
    static const QRegularExpression whole(QStringLiteral("^[+-]?[0-9]+$"));
    if (!whole.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qlonglong v = text.toLongLong(&ok);
    return ok ? std::optional<qlonglong>(v) : std::nullopt;
}

} // namespace

TCompteNumero::TCompteNumero(QWidget &owner, const Formats &formats, const Face &face)
    : QDialog(&owner), m_formats(formats), m_face(face)
{
    setObjectName(QStringLiteral("CompteNumero"));
    setWindowTitle(QStringLiteral("Numéros de comptes et de chèques..."));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setFixedSize(658, 416);
    build();
}

void TCompteNumero::build()
{
    // The builder object lasts only for this call. The controls needed later are copied into
    // members; the quit and help buttons are connected here and not kept.
    const TCompteNumeroBuilder made(*this);
    std::copy(std::begin(made.pages), std::end(made.pages), m_pages);
    std::copy(std::begin(made.pageButtons), std::end(made.pageButtons), m_pageButtons);
    m_radios = made.radios;
    m_account = made.account;
    m_cheque = made.cheque;
    m_down = made.down;
    m_up = made.up;
    m_delete = made.deleteButton;
    m_store = made.store;

    for (int p = 0; p < 3; ++p)
        connect(m_pageButtons[p], &QPushButton::clicked, this, guarded([this, p] { pageButtonClick(p); }));
    // The ids in the button group are the account numbers 1 to 9, not places counted from 0, and
    // radio and checkedAccount depend on that.
    for (int k = 1; k <= 9; ++k)
        connect(radio(k), &QRadioButton::clicked, this, guarded([this, k] { RbRBCptClick(k); }));
    // The filter shows a control's status tip when the mouse enters it.
    for (QWidget *c : findChildren<QWidget *>())
        if (!c->statusTip().isEmpty())
            c->installEventFilter(this);

    connect(m_account, &QLineEdit::textChanged, this, guarded([this] { EditSaisieCompteChange(); }));
    connect(m_cheque, &QLineEdit::textChanged, this, guarded([this] { EditSaisieChequeChange(); }));
    for (QLineEdit *e : {m_account, m_cheque}) {
        // An edit with a status tip already has this filter from the loop above. Qt moves a filter
        // installed twice instead of calling it twice, so each key is still handled once.
        e->installEventFilter(this);
        // A dropped text would pass no filter.
        e->setAcceptDrops(false);
        // The edit's own menu, its paste through the filter.
        e->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(e, &QWidget::customContextMenuRequested, this, [this, e](const QPoint &at) {
            std::unique_ptr<QMenu> menu(e->createStandardContextMenu());
            for (QAction *a : menu->actions())
                if (a->objectName() == QLatin1String("edit-paste")) {
                    // Cuts the action from the edit's own paste, which would otherwise insert the
                    // unfiltered text as well.
                    a->disconnect();
                    connect(a, &QAction::triggered, this,
                            [this, e] { filteredPaste(e, e == m_account, typingLimit(e)); });
                }
            // exec returns when the menu closes, and the unique_ptr then deletes the menu with its
            // actions.
            menu->exec(e->mapToGlobal(at));
        });
    }
    connect(m_up, &QPushButton::clicked, this, guarded([this] { BtnUpDown(1); }));
    connect(m_down, &QPushButton::clicked, this, guarded([this] { BtnUpDown(-1); }));
    connect(m_store, &QPushButton::clicked, this, guarded([this] { BtnValiderClick(); }));
    connect(m_delete, &QPushButton::clicked, this, guarded([this] { BtnSupprimerCptClick(); }));
    connect(made.quit, &QPushButton::clicked, this, guarded([this] { BtnQuitClick(); }));
    connect(made.helpAll, &QPushButton::clicked, this, guarded([this] {
                help(QStringLiteral(
                    "   PERMETTRE DE\r\n\r\n- Créer un numéro de compte lié à son numéro de chèque.\r\n\r\n- "
                    "Supprimer un numéro de compte.\r\n\r\n- Sélectionner le numéro de compte lié à son numéro de "
                    "chèque qui seront inscrit dans le journal des écritures, seulement si ce dernier a été "
                    "activé."));
            }));
    connect(made.help1, &QPushButton::clicked, this, guarded([this] {
                help(QStringLiteral("Cocher le radio-bouton du compte à gérer qui sera alors sélectionné..."));
            }));
    connect(made.help2, &QPushButton::clicked, this, guarded([this] {
                help(QStringLiteral(
                    "Lorsque la sélection d'un compte est effectuée à l'aide d'un radio-bouton coché :\r\n- Création "
                    "ou modification du compte en cours...\r\n- Pour effacer un compte, il suffit de cliquer sur le "
                    "bouton \"Supprimer ce compte\".\r\n\r\nAjustage numéro de chèque :\r\n- Clic sur bouton \"+1\" "
                    "ou \"-1\"\r\n- Clic sur pavé flèche haute (+1) et sur flèche basse (-1).\r\n\r\nRaccourcis "
                    "clavier suivants :\r\n-  Alt + V pour Valider et Alt + Q pour Quitter cette fenêtre."));
            }));
}

QRadioButton *TCompteNumero::radio(int k) const
{
    return static_cast<QRadioButton *>(m_radios->button(k));
}

QLabel *TCompteNumero::labelCompte(int k) const
{
    // Found by object name at each call, so the name given to the label in the builder must keep
    // this pattern; otherwise the result is null, which the callers do not test.
    return findChild<QLabel *>(QStringLiteral("LabelCompte%1").arg(k));
}

QLabel *TCompteNumero::labelCheque(int k) const
{
    return findChild<QLabel *>(QStringLiteral("LabelCheque%1").arg(k));
}

int TCompteNumero::checkedAccount() const
{
    // checkedId is -1 with no radio checked, which becomes 0, the value for no account used
    // throughout this dialog.
    return std::max(0, m_radios->checkedId());
}

int TCompteNumero::editableAccount() const
{
    const int k = checkedAccount();
    // A radio stays checked when its page is left, so the check alone is not enough: with account
    // 2 checked and the second page on show the answer is 0. isHidden reads the page's own state,
    // whether or not the dialog itself is on screen.
    return k > 0 && !page(pageOf(k))->isHidden() ? k : 0;
}

void TCompteNumero::refreshEditable()
{
    // Call it after the radios and pages are settled, as it reads both. It keeps the user from
    // editing or deleting an account whose labels are out of sight.
    const bool on = editableAccount() > 0;
    for (QWidget *c : std::initializer_list<QWidget *>{m_account, m_cheque, m_up, m_down, m_store, m_delete})
        c->setEnabled(on);
}

const BankFormat *TCompteNumero::format() const
{
    // Null while no format is checked. The format is looked up afresh at each call, not kept from
    // the opening.
    const auto index = m_formats.checkedFormat();
    return index ? &BankFormatTable::at(*index) : nullptr;
}

QString TCompteNumero::accountPrompt(int k)
{
    static const char *const prompts[9] = {
        "Saisir votre numéro du compte principal à cette banque :",
        "Saisir votre deuxième numéro de compte à cette banque :",
        "Saisir votre troisième numéro de compte à cette banque :",
        "Saisir votre quatrième numéro du compte à cette banque :",
        "Saisir votre cinquième numéro de compte à cette banque :",
        "Saisir votre sixième numéro de compte à cette banque :",
        "Saisir votre septième numéro du compte à cette banque :",
        "Saisir votre huitième numéro de compte à cette banque :",
        "Saisir votre neuvième numéro de compte à cette banque :",
    };
    // k must be 1 to 9; it is not checked, and 0 would read before the table.
    return QString::fromUtf8(prompts[k - 1]);
}

void TCompteNumero::highlight(int k)
{
    // Only the three rows of k's page are touched: for k = 5 that is page 1, rows 4 to 6, with row
    // 5 raised on white and the other two plain. The other pages keep their look until
    // pageButtonClick shows them.
    const int p = pageOf(k);
    for (int j = 3 * p + 1; j <= 3 * p + 3; ++j) {
        const bool on = j == k;
        for (QLabel *l : {labelCompte(j), labelCheque(j)}) {
            l->setFrameShape(on ? QFrame::Panel : QFrame::NoFrame);
            l->setFrameShadow(QFrame::Raised);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, on ? QColor(Qt::white) : page(p)->palette().color(QPalette::Window));
            l->setPalette(pal);
        }
        findChild<QLabel *>(QStringLiteral("LabelNumeroCpt%1").arg(j))->setVisible(on);
        findChild<QLabel *>(QStringLiteral("LabelNumeroChq%1").arg(j))->setVisible(on);
    }
}

void TCompteNumero::plainPage(int p)
{
    // The same three rows as in highlight, with none marked: used when the checked account, if
    // any, is on another page.
    for (int j = 3 * p + 1; j <= 3 * p + 3; ++j) {
        for (QLabel *l : {labelCompte(j), labelCheque(j)}) {
            l->setFrameShape(QFrame::NoFrame);
            QPalette pal = l->palette();
            pal.setColor(QPalette::Window, page(p)->palette().color(QPalette::Window));
            l->setPalette(pal);
        }
        findChild<QLabel *>(QStringLiteral("LabelNumeroCpt%1").arg(j))->hide();
        findChild<QLabel *>(QStringLiteral("LabelNumeroChq%1").arg(j))->hide();
    }
}

void TCompteNumero::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can receive several show events, and running FormShow again would overwrite numbers
    // typed but not stored.
    if (!m_shown) {
        m_shown = true;
        HandlerGuard::run([this] { FormShow(); });
        // Showing a dialog focuses its edit as a tab would, selecting all: the caret goes back.
        QTimer::singleShot(0, this, [this] {
            m_account->deselect();
            m_cheque->deselect();
            m_cheque->setCursorPosition(std::max(0, int(m_cheque->text().size()) - 1));
        });
    }
}

void TCompteNumero::FormShow()
{
    // The steps below depend on their order: the radio is checked before the numbers are read,
    // because the reading fills the edits for the checked account, and the pages are settled
    // before refreshEditable, because it asks which page is hidden.
    const int faceColour = m_face.facePanel.color();
    findChild<ColorPanel *>(QStringLiteral("Panel1"))->setColor(faceColour);
    for (int k = 1; k <= 9; ++k)
        for (QLabel *l : {labelCompte(k), labelCheque(k)})
            TCompteNumeroBuilder::setTextColour(l, TCompteNumeroBuilder::kOlive);
    const QString name = m_formats.formatName.text();
    for (QGroupBox *p : m_pages)
        p->setTitle(QStringLiteral(" Choisir votre compte sur format  ") + name + QStringLiteral(" "));
    auto *current = findChild<QLabel *>(QStringLiteral("LabelBanqueEnCours"));
    QPalette pal = current->palette();
    pal.setColor(QPalette::Window, ColorPanel::toQColor(faceColour));
    current->setPalette(pal);

    const int k = m_formats.checkedAccount();
    if (k > 0) {
        // setChecked emits no clicked signal, so RbRBCptClick does not run and the row has to be
        // highlighted here.
        radio(k)->setChecked(true);
        highlight(k);
    }
    current->setText(name);
    AffecteNumeroCompte_Lecture();
    VoirBtnSupprimerCpt();
    FocusEdit();

    const BankFormat *f = format();
    const bool nine = f && f->AccountCount == 9;
    // Account 7 of a nine-account format opens the third page, index 2. Other formats, and no
    // checked account, open the first, and the page buttons appear only for nine accounts.
    const int shownPage = nine && k > 0 ? pageOf(k) : 0;
    for (int p = 0; p < 3; ++p) {
        page(p)->setVisible(p == shownPage);
        m_pageButtons[p]->setVisible(nine && p != shownPage);
    }
    // Must come after the loop, which decides the visible page.
    refreshEditable();
}

void TCompteNumero::AffecteNumeroCompte_Lecture()
{
    const int k = checkedAccount();
    // With no format chosen the labels stay as they are. A number missing from the file leaves its
    // label empty.
    if (const BankFormat *f = format()) {
        const IniFile ini(SettingsFile::path());
        for (int j = 1; j <= f->AccountCount; ++j)
            labelCompte(j)->setText(
                ini.ReadString(AccountNumberKeys::section(), AccountNumberKeys::accountNumberKey(*f, j), QString()));
        for (int j = 1; j <= f->AccountCount; ++j)
            labelCheque(j)->setText(
                NumberStore::stored(ini, AccountNumberKeys::chequeNumberKey(*f, j)).value_or(QString()));
    }
    // Taken from the labels just filled, so that edits and labels start out equal.
    if (k > 0) {
        setEditText(m_account, labelCompte(k)->text());
        setEditText(m_cheque, labelCheque(k)->text());
    }
    m_cheque->setFocus();
    // The caret goes before the last character: for "1234567" to position 6, for an empty text to
    // 0.
    m_cheque->setCursorPosition(std::max(0, int(m_cheque->text().size()) - 1));
}

void TCompteNumero::FocusEdit()
{
    // The reading has just focused the cheque edit. With no cheque number to adjust, entry starts
    // at the account number instead.
    if (m_cheque->text().isEmpty())
        m_account->setFocus();
}

void TCompteNumero::VoirBtnSupprimerCpt()
{
    // With both edits empty there is nothing to delete, so the button is hidden. It looks at the
    // edits, not at the file, and has to be called again after they are filled or stored.
    m_delete->setVisible(!m_account->text().isEmpty() || !m_cheque->text().isEmpty());
}

void TCompteNumero::RbRBCptClick(int k)
{
    // Runs on a user's click. The edits are filled from the labels, which hold the last numbers
    // read from the file, so text typed for the previous account and not stored is dropped.
    highlight(k);
    findChild<QLabel *>(QStringLiteral("LabelGestionNumeroCompte"))->setText(accountPrompt(k));
    setEditText(m_account, labelCompte(k)->text());
    setEditText(m_cheque, labelCheque(k)->text());
    refreshEditable();
    m_account->setFocus();
    VoirBtnSupprimerCpt();
}

void TCompteNumero::pageButtonClick(int p)
{
    for (int j = 0; j < 3; ++j) {
        page(j)->setVisible(j == p);
        m_pageButtons[j]->setVisible(j != p);
    }
    // Emptied first because the checked account may be on another page, whose numbers must not
    // stand in the edits here. They come back from the labels when its page is shown again.
    setEditText(m_account, QString());
    setEditText(m_cheque, QString());
    const int k = checkedAccount();
    if (k > 0 && pageOf(k) == p) {
        setEditText(m_account, labelCompte(k)->text());
        setEditText(m_cheque, labelCheque(k)->text());
        highlight(k);
    } else {
        plainPage(p);
    }
    // Needs the page visibility set above: on a page without the checked account the edits and
    // their buttons are disabled.
    refreshEditable();
}

void TCompteNumero::setEditText(QLineEdit *edit, const QString &text)
{
    // textChanged is emitted inside setText, so the handlers see the flag set. The rollback
    // restores the previous value on leaving, even by an exception.
    const QScopedValueRollback<bool> setting(m_settingText, true);
    edit->setText(text);
}

int TCompteNumero::caret(const QLineEdit *edit) const
{
    // A Windows edit puts its caret at the start when the program sets its text.
    return m_settingText ? 0 : edit->cursorPosition();
}

void TCompteNumero::EditSaisieCompteChange()
{
    // While the caret is at 10 or less the limit is set to 12. From the eleventh character on,
    // typing sounds a cue that the end is near. Text set by the program counts as caret 0, so it
    // sets the limit and stays silent.
    if (caret(m_account) <= 10)
        m_accountLimit = 12;
    else
        SoundCues::JoueSon000();
}

void TCompteNumero::EditSaisieChequeChange()
{
    // The cue sounds when the caret reaches 7, as when the seventh digit is typed at the end. The
    // limit of 7 holds for typing and pasting; setEditText does not apply it, so stepping up from
    // 9999999 does give the eight digits of 10000000.
    if (caret(m_cheque) == 7)
        SoundCues::JoueSon000();
    else
        m_chequeLimit = 7;
}

void TCompteNumero::BtnUpDown(int step)
{
    // The focus moves first, so it goes to the cheque edit even when there is no number to step.
    m_cheque->setFocus();
    const QString text = m_cheque->text();
    if (text.isEmpty())
        return;
    // A stored text may hold more than digits, as setEditText filters nothing, so the conversion
    // can fail.
    const auto value = wholeNumber(text);
    if (!value) {
        SoundCues::JoueSon000();
        Prompter::instance()->warning(
            QString(), QStringLiteral("Le numéro de chèque « %1 » n'est pas un nombre entier : il ne peut être "
                                      "augmenté ni diminué.")
                           .arg(text));
        return;
    }
    // A cheque number is never below 0.
    setEditText(m_cheque, QString::number(std::max<qlonglong>(0, *value + step)));
    // Setting the text moved the caret, so it goes back before the last digit for the next step.
    m_cheque->setCursorPosition(std::max(0, int(m_cheque->text().size()) - 1));
}

void TCompteNumero::BtnValiderClick()
{
    // Nothing may be stored for an account that is not checked or is out of sight.
    if (editableAccount() == 0)
        return;
    const QString cheque = m_cheque->text();
    // "12" stops here as too short. "-12" has three characters and is a whole number, so it passes
    // this test and is refused below by the one for digits.
    if (cheque.size() < 3 || !wholeNumber(cheque)) {
        QApplication::beep();
        Prompter::instance()->message({QString(),
                                       QStringLiteral("SAISIE DU NUMÉRO DE CHÈQUE NON VALIDE !\r\n\r\nUn numéro de "
                                                      "chèque doit comporter SEPT chiffres."),
                                       Prompter::Icon::None,
                                       {},
                                       Prompter::Button::Ok});
        return;
    }
    // Stored numbers are shown whole: what cannot be stored as it stands is refused, never cut
    // or stored with a sign the next cheque would carry.
    const QString account = m_account->text();
    auto tooLong = [](const QString &what, const QString &text, const QString &unit) {
        return QStringLiteral("Le numéro de %1 « %2 » compte %3 %4 : il ne peut pas être enregistré, un numéro de %1 "
                              "en comporte %5 au plus.")
            .arg(what, text)
            .arg(text.size())
            .arg(unit)
            .arg(kStoredLength);
    };
    // The tests are chained, so the user gets one reason at a time. An account number may be
    // empty, while an empty cheque number has already been refused above.
    QString refusal;
    if (!std::all_of(cheque.begin(), cheque.end(), [](QChar ch) { return ch >= u'0' && ch <= u'9'; }))
        refusal = QStringLiteral("Le numéro de chèque « %1 » ne peut pas être enregistré : il ne doit comporter que "
                                 "des chiffres.")
                      .arg(cheque);
    else if (cheque.size() > kStoredLength)
        refusal = tooLong(QStringLiteral("chèque"), cheque, QStringLiteral("chiffres"));
    else if (account.size() > kStoredLength)
        refusal = tooLong(QStringLiteral("compte"), account, QStringLiteral("caractères"));
    if (!refusal.isEmpty()) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QStringLiteral("SAISIE NON VALIDE..."), refusal);
        return;
    }
    // Reached only once both texts can be stored whole.
    BtnValider_Suppr_Click();
}

// The part shared by storing and deleting. It makes no checks of its own: a deletion comes here
// with two empty edits, which BtnValiderClick would refuse.
void TCompteNumero::BtnValider_Suppr_Click()
{
    m_formats.accountNumber.setText(m_account->text());
    m_formats.chequeNumber.setText(m_cheque->text());
    // Replaces the two panel texts just set with what the file gives back, when it finds a format
    // and an editable account to write for.
    AffecteNumeroCompte_Ecriture();
    SoundCues::JoueSon000();
    VoirBtnSupprimerCpt();
}

void TCompteNumero::AffecteNumeroCompte_Ecriture()
{
    const BankFormat *f = format();
    // Zero when the checked account's page is hidden. The test against AccountCount keeps a format
    // from getting keys for an account it does not have.
    const int k = editableAccount();
    if (!f || k == 0 || k > f->AccountCount)
        return;
    // After the checks in BtnValiderClick, or with the empty texts of a deletion, this cuts
    // nothing; it holds the 13-character limit at the write itself.
    const QString a = m_account->text().left(kStoredLength);
    const QString c = m_cheque->text().left(kStoredLength);
    if (m_formats.checkedAccount() != k) {
        // The back page on show belongs to the account being left: saved there, then the new
        // account's shown. The stub follows the radio through its own slot tracking.
        const bool backShown = m_face.facePanel.isHidden();
        if (backShown)
            m_face.saveBack();
        // The main window's radios are counted from 0 and the accounts from 1: account 4 is at
        // index 3.
        m_formats.accountRadios[std::size_t(k - 1)]->setChecked(true);
        if (backShown)
            m_face.showBack();
    }
    IniFile ini(SettingsFile::path());
    const QString section = AccountNumberKeys::section();
    const QString cpt = AccountNumberKeys::accountNumberKey(*f, k);
    const QString chq = AccountNumberKeys::chequeNumberKey(*f, k);
    ini.WriteString(section, cpt, a);
    // Read back instead of copied from the edit, so that the label shows what the file now holds.
    labelCompte(k)->setText(ini.ReadString(section, cpt, QString()));
    // The cheque number is written through NumberStore, which the reading of these numbers uses
    // too, not by a direct WriteString.
    NumberStore::setNext(ini, AccountNumberKeys::numberAccount(*f, k), c);
    const QString stored = NumberStore::stored(ini, chq).value_or(QString());
    labelCheque(k)->setText(stored);
    m_formats.accountNumber.setText(ini.ReadString(section, cpt, QString()));
    m_formats.chequeNumber.setText(stored);
}

void TCompteNumero::BtnSupprimerCptClick()
{
    if (editableAccount() == 0)
        return;
    // Any answer but yes leaves the edits and the file as they were.
    if (!Prompter::instance()->question(QStringLiteral("Supprimer un compte..."),
                                        QStringLiteral("Désirez-vous vraiment supprimer ce compte ?"),
                                        Prompter::Button::No, Prompter::Icon::Warning))
        return;
    // Deleting is storing two empty numbers by the same path as the store button. The edits must
    // be emptied first, because that path takes its numbers from them.
    setEditText(m_account, QString());
    setEditText(m_cheque, QString());
    BtnValider_Suppr_Click();
    BtnQuitClick();
}

void TCompteNumero::BtnQuitClick()
{
    m_face.amountEdit.setFocus();
    // reject leads to done and so to FormClose. Numbers typed but not stored are lost without a
    // question.
    reject();
}

void TCompteNumero::done(int result)
{
    // FormClose runs before QDialog::done hides the dialog and ends its event loop, so the main
    // window is up to date when the caller goes on.
    HandlerGuard::run([this] { FormClose(); });
    QDialog::done(result);
}

void TCompteNumero::FormClose()
{
    m_face.amountEdit.setFocus();
    QLabel *indicator = &m_formats.accountIndicator;
    // The main window's account, not this dialog's radio: an account that was selected here but
    // never stored changes nothing there.
    const int k = m_formats.checkedAccount();
    // Account 5 shows "5"; accounts 1 to 3, and no account, hide the indicator.
    if (k >= 4) {
        indicator->setText(QString::number(k));
        indicator->show();
    } else {
        indicator->hide();
    }
    m_formats.colourAccountRadios();
}

void TCompteNumero::help(const QString &text)
{
    Prompter::instance()->information(QStringLiteral("Quillane"), text);
}

bool TCompteNumero::eventFilter(QObject *watched, QEvent *event)
{
    // Falls through to the base class afterwards, so the control still gets its Enter event.
    if (event->type() == QEvent::Enter) {
        if (auto *w = qobject_cast<QWidget *>(watched))
            findChild<QStatusBar *>(QStringLiteral("StatusBarGC"))->showMessage(w->statusTip());
    } else if (event->type() == QEvent::MouseButtonRelease && (watched == m_account || watched == m_cheque) &&
               static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton &&
               QGuiApplication::clipboard()->supportsSelection()) {
        // The desktop's middle-click paste of the selection, through the filter too.
        auto *edit = static_cast<QLineEdit *>(watched);
        filteredPaste(edit, edit == m_account, typingLimit(edit), QClipboard::Selection);
        // Swallowing the release keeps the edit from making its own unfiltered paste.
        return true;
    } else if (event->type() == QEvent::KeyPress && (watched == m_account || watched == m_cheque)) {
        auto *edit = static_cast<QLineEdit *>(watched);
        auto *keyEvent = static_cast<QKeyEvent *>(event);
        const int key = keyEvent->key();
        // Tested before the single characters so that the platform's paste shortcuts reach the
        // filter and not the edit's own paste.
        if (keyEvent->matches(QKeySequence::Paste)) {
            filteredPaste(edit, edit == m_account, typingLimit(edit));
            return true;
        }
        // A character the edit does not take is discarded, as are lower-case letters and blanks,
        // and one past the limit.
        const QString text = keyEvent->text();
        // Only printable characters are judged, so Backspace, Tab and the arrows still work in a
        // full edit. With a selection there is room again, and the typed character replaces it.
        if (text.size() == 1 && text[0].isPrint() &&
            (!takes(text[0], edit == m_account) || room(edit, typingLimit(edit)) == 0))
            return true;
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            (watched == m_account ? m_cheque : m_account)->setFocus();
            // Enter moves between the two edits and stops here; passed on, it could press the
            // dialog's default button.
            return true;
        }
        // Up adds one and Down takes one off, like the two buttons. An empty edit is left out, and
        // the key then goes on to the base class.
        if (watched == m_cheque && !m_cheque->text().isEmpty() && (key == Qt::Key_Up || key == Qt::Key_Down))
            HandlerGuard::run([this, key] { BtnUpDown(key == Qt::Key_Up ? 1 : -1); });
    }
    return QDialog::eventFilter(watched, event);
}
