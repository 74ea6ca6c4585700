/*
 * Lays out the account numbers dialog in one pass of the constructor: two nested colour panels,
 * three stacked pages of three account columns, the entry group, the closing buttons and a status
 * bar. Account k (1..9) finds its page through pageOf() and its row in the tables below through k
 * - 1. Nothing is connected here and no number is filled in; the public pointers serve the caller,
 * while the widgets belong to the dialog's widget tree. Pages, page buttons, some captions and the
 * delete button start hidden, so the caller has to show what it needs.
 */
#include "areas/formats/TCompteNumeroBuilder.h"

#include "platform/ColorPanel.h"
#include "platform/Controls.h"

#include <QButtonGroup>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>

using Controls::make;

namespace {

// Works on a copy of the font, since font() gives no writable one; family and size stay as they
// were.
void setBold(QWidget *w)
{
    QFont f = w->font();
    f.setBold(true);
    w->setFont(f);
}

// Object name and caption of each account's title label. The names follow no formula (Label2,
// Label4, then a jump from Label8 to Label16), hence a table. Names are read with fromLatin1,
// captions with fromUtf8, which their accents need.
const char *const kTitles[9][2] = {
    {"Label2", "Compte principal"},  {"Label4", "Deuxième compte"},  {"Label5", "Troisième compte"},
    {"Label6", "Quatrième compte"},  {"Label7", "Cinquième compte"}, {"Label8", "Sixième compte"},
    {"Label16", "Septième compte "}, {"Label17", "Huitième compte"}, {"Label18", "Neuvième compte"},
};
// Ordinals for the radio hints, entry k - 1 for account k: account 2 gives "ce DEUXIÈME compte".
const char *const kRadioHints[9] = {"PRINCIPAL", "DEUXIÈME", "TROISIÈME", "QUATRIÈME", "CINQUIÈME",
                                    "SIXIÈME",   "SEPTIÈME", "HUITIÈME",  "NEUVIÈME"};
const char *const kPages[3] = {"GroupBoxChoix1a3", "GroupBoxChoix4a6", "GroupBoxChoix7a9"};
// Object name and account range of each page button, in the same page order as kPages; the range
// ends both caption and hint.
const char *const kPageButtons[3][2] = {{"BtnCpt1a3", "1 à 3"}, {"BtnCpt4a6", "4 à 6"}, {"BtnCpt7a9", "7 à 9"}};

} // namespace

// Sets both roles so that one call suits labels, which draw with WindowText, and buttons, which
// draw with ButtonText. A Windows colour keeps red in its low byte: 0x0000FF is red, 0xFF0000 is
// blue, and kOlive mixes equal red and green.
void TCompteNumeroBuilder::setTextColour(QWidget *w, int windowsColour)
{
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ColorPanel::toQColor(windowsColour));
    p.setColor(QPalette::ButtonText, ColorPanel::toQColor(windowsColour));
    w->setPalette(p);
}

TCompteNumeroBuilder::TCompteNumeroBuilder(QDialog &dialog)
{
    // The inner panel leaves a rim of 8 pixels: 8 + 642 + 8 = 658 across, 8 + 380 + 8 = 396 down.
    // Positions are relative to the parent, so moving a panel moves all it holds.
    auto *outer = make<ColorPanel>(&dialog, QStringLiteral("Panel2"), 0, 0, 658, 396);
    outer->setColor(ColorPanel::fromQColor(QColor(254, 225, 255)));
    auto *inner = make<ColorPanel>(outer, QStringLiteral("Panel1"), 8, 8, 642, 380);

    auto *title = make<QLabel>(inner, QStringLiteral("RbPanel1"), 60, 6, 500, 26);
    title->setText(QStringLiteral("Gestion de vos divers comptes dans le journal des écritures"));
    title->setAlignment(Qt::AlignCenter);
    setBold(title);
    helpAll = make<QPushButton>(inner, QStringLiteral("BtnAideNumeroCptChq"), 618, 4, 18, 18);
    helpAll->setText(QStringLiteral("?"));
    helpAll->setFlat(true);
    Controls::hint(helpAll, QStringLiteral("Aide gestion numéro(s) de compte(s) et chèque(s)"));

    auto *current = make<QLabel>(inner, QStringLiteral("LabelBanqueEnCours"), 150, 40, 340, 24);
    current->setText(QStringLiteral("Format en cours..."));
    current->setAlignment(Qt::AlignCenter);
    current->setAutoFillBackground(true);
    setTextColour(current, kOlive);
    Controls::hint(current, QStringLiteral("Affichage du format bancaire en cours..."));

    // One group spans the three pages. Qt's own exclusiveness covers radios of the same parent, so
    // without the group each page could keep one radio checked.
    radios = new QButtonGroup(&dialog);
    for (int p = 0; p < 3; ++p) {
        // The pages share one rectangle and are meant to be shown one at a time. The explicit
        // hide() keeps them out of sight when the dialog itself is shown.
        auto *box = make<QGroupBox>(inner, QString::fromLatin1(kPages[p]), 21, 75, 577, 133);
        box->setTitle(p == 0 ? QString() : QStringLiteral(" Format SOCIÉTÉ GÉNÉRALE "));
        Controls::hint(box, QStringLiteral("Zone de sélection du compte à saisir en cochant le compte souhaité..."));
        box->hide();
        pages[p] = box;
        auto *b = make<QPushButton>(inner, QString::fromLatin1(kPageButtons[p][0]), 120 + 140 * p, 210, 120, 18);
        b->setText(QStringLiteral("Compte ") + QString::fromUtf8(kPageButtons[p][1]));
        b->setFlat(true);
        b->setAutoDefault(false);
        setBold(b);
        setTextColour(b, 0x0000FF);
        Controls::hint(b, QStringLiteral("Sélection des comptes ") + QString::fromUtf8(kPageButtons[p][1]));
        b->hide();
        pageButtons[p] = b;
    }
    // This line and its help button are children of the first page, so they disappear with it.
    auto *line = make<QLabel>(pages[0], QStringLiteral("LabelChoixCompte"), 10, 112, 500, 16);
    line->setText(QStringLiteral("Si vous possédez plusieurs comptes à cette banque, choisir le compte à éditer..."));
    help1 = make<QPushButton>(pages[0], QStringLiteral("BtnAideNumeroCptChq1"), 555, 110, 18, 18);
    help1->setText(QStringLiteral("?"));
    help1->setFlat(true);
    help1->setAutoDefault(false);
    Controls::hint(help1, QStringLiteral("Aide de cette section..."));

    for (int k = 1; k <= 9; ++k) {
        QGroupBox *box = pages[pageOf(k)];
        // Three columns, 190 pixels apart: account 5 is on page 1, column (5 - 1) % 3 = 1, so left
        // = 198.
        const int left = 8 + 190 * ((k - 1) % 3);
        auto *rb = make<QRadioButton>(box, QStringLiteral("RbRBCpt%1").arg(k), left, 20, 20, 20);
        Controls::hint(
            rb,
            QStringLiteral("Clic ici pour sélectionner ce %1 compte...").arg(QString::fromUtf8(kRadioHints[k - 1])));
        // With the account as id, checkedId() gives the account directly, and -1 when no radio is
        // checked.
        radios->addButton(rb, k);
        make<QLabel>(box, QString::fromLatin1(kTitles[k - 1][0]), left + 24, 22, 150, 16)
            ->setText(QString::fromUtf8(kTitles[k - 1][1]));
        make<QLabel>(box, QStringLiteral("LabelNumeroCpt%1").arg(k), left, 50, 70, 18)
            ->setText(QStringLiteral("Compte n° :"));
        make<QLabel>(box, QStringLiteral("LabelNumeroChq%1").arg(k), left, 76, 70, 18)
            ->setText(QStringLiteral("Chèque n° :"));
        // The value boxes sit level with their captions, at 50 and 76, and are named LabelCompte1
        // to LabelCheque9, the account number closing the name.
        for (const auto &[prefix, top] : {std::pair{"LabelCompte", 50}, std::pair{"LabelCheque", 76}}) {
            auto *l = make<QLabel>(box, QString::fromLatin1(prefix) + QString::number(k), left + 72, top, 95, 18);
            l->setAlignment(Qt::AlignCenter);
            l->setAutoFillBackground(true);
            l->setFrameShape(QFrame::Panel);
            l->setFrameShadow(QFrame::Sunken);
        }
        // No pointer to these captions was kept, so they are found again by name. The result is
        // used unchecked: the names must match those given above.
        dialog.findChild<QLabel *>(QStringLiteral("LabelNumeroCpt%1").arg(k))->hide();
        dialog.findChild<QLabel *>(QStringLiteral("LabelNumeroChq%1").arg(k))->hide();
    }

    auto *entry = make<QGroupBox>(inner, QStringLiteral("GroupBoxSaisieCompte"), 21, 232, 577, 100);
    entry->setTitle(QStringLiteral(" Saisie du numéro de compte et de chèque "));
    Controls::hint(entry, QStringLiteral("Zone de saisie du numéro de compte et du numéro de chèque suivant compte "
                                         "coché..."));
    // The two captions reach x = 340, beyond the start of the controls at 300. Made first, they
    // stay beneath them, as Qt stacks later siblings on top.
    make<QLabel>(entry, QStringLiteral("LabelGestionNumeroCompte"), 10, 24, 330, 18)
        ->setText(QStringLiteral("Numéro de compte sélectionné/coché en cours :"));
    make<QLabel>(entry, QStringLiteral("LabelGestionNumeroCheque"), 10, 56, 330, 18)
        ->setText(QStringLiteral("Numéro de chèque correspondant :"));
    // No maximum length is set here, because QLineEdit would also cut text set by the program;
    // TCompteNumero holds the typing limits.
    account = make<QLineEdit>(entry, QStringLiteral("EditSaisieCompte"), 300, 22, 130, 21);
    Controls::hint(account, QStringLiteral("Numéro de COMPTE à saisir en fonction du compte coché en cours..."));
    cheque = make<QLineEdit>(entry, QStringLiteral("EditSaisieCheque"), 330, 54, 70, 21);
    Controls::hint(cheque, QStringLiteral("Numéro de CHÉQUE à saisir en fonction du compte coché en cours..."));
    // Button, edit and button fill 300 to 430, the same span as the account edit above.
    down = make<QPushButton>(entry, QStringLiteral("BtnDown"), 300, 54, 28, 21);
    down->setText(QStringLiteral("- 1"));
    setTextColour(down, 0x0000FF);
    Controls::hint(down, QStringLiteral("Décrémenter le numéro de \"1\""));
    up = make<QPushButton>(entry, QStringLiteral("BtnUp"), 402, 54, 28, 21);
    up->setText(QStringLiteral("+ 1"));
    setTextColour(up, 0xFF0000);
    Controls::hint(up, QStringLiteral("Incrémenter le numéro de \"1\""));
    deleteButton = make<QPushButton>(entry, QStringLiteral("BtnSupprimerCpt"), 440, 22, 130, 21);
    deleteButton->setText(QStringLiteral("Supprimer ce compte"));
    deleteButton->setFlat(true);
    Controls::hint(deleteButton, QStringLiteral("Pour supprimer ce compte..."));
    deleteButton->hide();
    help2 = make<QPushButton>(entry, QStringLiteral("BtnAideNumeroCptChq2"), 555, 76, 18, 18);
    help2->setText(QStringLiteral("?"));
    help2->setFlat(true);
    Controls::hint(help2, QStringLiteral("Aide de cette section..."));

    store = make<QPushButton>(inner, QStringLiteral("BtnValider"), 200, 342, 100, 26);
    store->setText(QStringLiteral("&Valider"));
    Controls::hint(store, QStringLiteral("Valider et mémoriser les valeurs saisies       Alt + V"));
    quit = make<QPushButton>(inner, QStringLiteral("BtnQuit"), 340, 342, 100, 26);
    quit->setText(QStringLiteral("&Quitter"));
    Controls::hint(quit, QStringLiteral("Revenir à l'interface principale de Quillane       Alt + Q "));
    // Alt + V and Alt + Q also where the desktop draws no mnemonics.
    store->setShortcut(QKeySequence(Qt::ALT | Qt::Key_V));
    // Shortcuts are set after the captions, because setText() replaces a button's shortcut with
    // the one its ampersand gives.
    quit->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Q));
    for (QPushButton *b : {store, quit}) {
        setBold(b);
        setTextColour(b, kOlive);
        b->setFlat(true);
    }
    // Enter belongs to the edits: no button is the default one.
    for (QPushButton *b : dialog.findChildren<QPushButton *>()) {
        // Push buttons in a dialog are auto-default from the start, so Enter in an edit could
        // click one. The loop reaches buttons that already exist; one made after it would need the
        // same treatment.
        b->setAutoDefault(false);
        b->setDefault(false);
    }

    // Lies right under the outer panel, so the whole layout takes 658 by 416 pixels. The grip is
    // off because fixed positions do not follow a resize.
    auto *status = make<QStatusBar>(&dialog, QStringLiteral("StatusBarGC"), 0, 396, 658, 20);
    status->setSizeGripEnabled(false);
}
