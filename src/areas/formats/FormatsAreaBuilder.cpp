/*
 * Creates the controls for choosing a format and account, in their starting state, and hands them
 * over as public members. It connects no signals: the caller copies the pointers and attaches the
 * handlers. Several controls are later looked up by the object names given here, so a name changed
 * here has to change in those lookups too. The starting state is the welcome item and account 1
 * checked, with the account indicator and the shortcuts hidden.
 */
#include "areas/formats/FormatsAreaBuilder.h"

#include "areas/formats/FormatMenuPopup.h"
#include "core/formats/BankFormatTable.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/WindowsFonts.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QToolButton>

using Controls::make;

namespace {

// A number panel: white, "System" 16 pixels, light-blue text.
QLabel *numberPanel(QWidget *parent, const QString &name, int left, int top, int width)
{
    // The font and the white background are set before setFontLook, which copies the widget's font
    // and palette and changes only weight and text colour.
    auto *l = make<QLabel>(parent, name, left, top, width, 19);
    QFont f(WindowsFonts::family(QStringLiteral("System")));
    f.setPixelSize(16);
    // The Windows face is narrower: thirteen characters must fit.
    f.setStretch(QFont::SemiCondensed);
    l->setFont(f);
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    FormatsAreaBuilder::setFontLook(l, FormatsAreaBuilder::kNameColour, false);
    l->setCursor(Qt::PointingHandCursor);
    Controls::hint(l, QStringLiteral("Paramétrage numéro de compte(s) et chèque(s)"));
    return l;
}

// Has the same hint and hand cursor as the number panel beside it, because a click on either opens
// the same dialog.
QLabel *numberTitle(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *l = make<QLabel>(parent, name, left, top, width, 16);
    l->setText(caption);
    FormatsAreaBuilder::setFontLook(l, FormatsAreaBuilder::kSilver, false);
    l->setCursor(Qt::PointingHandCursor);
    Controls::hint(l, QStringLiteral("Paramétrage numéro de compte(s) et chèque(s)"));
    return l;
}

} // namespace

// Family, size and background survive, since only the weight and the WindowText colour are
// replaced in copies of the current font and palette. This lets hover code call it repeatedly on a
// finished widget.
void FormatsAreaBuilder::setFontLook(QWidget *w, int windowsColour, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ColorPanel::toQColor(windowsColour));
    w->setPalette(p);
}

FormatsAreaBuilder::FormatsAreaBuilder(const Places &at)
{
    menu = make<QMenu>(&at.window, QStringLiteral("ppmChoixBanque"));
    noFormatItem = Controls::item(menu, QStringLiteral("BqDefaut"),
                                  QStringLiteral("ACCUEIL DU CHOIX DE VOTRE FORMAT BANCAIRE DE CHÈQUES"), true);
    // Makes noFormat() true from the start, until a selection unchecks it.
    noFormatItem->setChecked(true);
    // The separator gets a name so that it can be found and hidden together with the welcome item.
    menu->addSeparator()->setObjectName(QStringLiteral("N1"));
    // Keeps the order of the table rows, on which the caller relies to pair items with rows.
    for (const BankFormat &f : BankFormatTable::rows())
        formatItems.push_back(Controls::item(menu, f.MenuItem, f.DefaultName, true));
    popup = new FormatMenuPopup(menu, &at.window);

    QWidget *base = at.base;
    name = make<QLabel>(base, QStringLiteral("lblBqChoisie"), 173, 0, 393, 30);
    name->setAlignment(Qt::AlignCenter);
    name->setText(QStringLiteral("Banque non choisie..."));
    {
        QFont f(WindowsFonts::family(QStringLiteral("Arial Black")));
        f.setPixelSize(21);
        name->setFont(f);
        name->setAutoFillBackground(true);
        QPalette p = name->palette();
        p.setColor(QPalette::Window, Qt::white);
        name->setPalette(p);
        setFontLook(name, kNameColour, false);
        name->setCursor(Qt::PointingHandCursor);
        Controls::hint(name, QStringLiteral("Choix d'un format bancaire"));
    }
    // Every display name passes through here to lose its "&".
    auto *offScreen = make<QWidget>(at.client, QStringLiteral("pnlFiltreEsperl"), -500, -500, 200, 30);
    // A hidden line edit still emits textChanged, which is all the filter is needed for.
    offScreen->hide();
    nameFilter = make<QLineEdit>(offScreen, QStringLiteral("edtFiltreEsperl"), 0, 0, 180, 21);
    // Set before a handler is connected, so this text does not reach the name label.
    nameFilter->setText(QStringLiteral("[Banque non choisie]"));

    accountPanel = make<ColorPanel>(base, QStringLiteral("PanelHintRB"), 43, 302, 101, 20);
    // 16773360 is 0xFFF0F0: full blue with slightly less green and red, a very pale blue in
    // Windows byte order.
    accountPanel->setColor(16773360);
    accountPanel->setCursor(Qt::PointingHandCursor);
    Controls::hint(accountPanel, QStringLiteral("Indique lequel de ces comptes est sélectionné, et permet la gestion "
                                                "de ces derniers, en cliquant sur cette zone..."));
    for (int n = 1; n <= 9; ++n) {
        // Steps of 11 pixels put the first three radios at 2, 13 and 24. Each is 14 wide, so
        // neighbours overlap by 3.
        auto *rb = make<QRadioButton>(accountPanel, QStringLiteral("RbRBCpt%1").arg(n), 2 + 11 * (n - 1), 3, 14, 14);
        accountRadios[std::size_t(n - 1)] = rb;
        // Disabled, so the user cannot check a radio directly; the check marks are set by code,
        // and a click on the zone opens the account dialog.
        rb->setEnabled(false);
        if (n > 3)
            rb->hide();
    }
    accountRadios[0]->setChecked(true);
    accountIndicator = make<QLabel>(base, QStringLiteral("LabelIndicCptSG"), 148, 302, 14, 20);
    // A starting text only: the label is hidden below, and a selection made after start-up hides
    // it again.
    accountIndicator->setText(QStringLiteral("7"));
    {
        QFont f = accountIndicator->font();
        f.setPixelSize(16);
        accountIndicator->setFont(f);
        setFontLook(accountIndicator, 0x808080, true);
        accountIndicator->setCursor(Qt::PointingHandCursor);
        Controls::hint(accountIndicator, QStringLiteral("Indicateur du quatrième au neuvième compte S.G."));
    }
    accountIndicator->hide();

    // The numbers of the current account, under the cheque after the account radios.
    accountNumberTitle = numberTitle(base, QStringLiteral("PanelNumeroCpt"), QStringLiteral("Compte n°"), 172, 304, 54);
    accountNumber = numberPanel(base, QStringLiteral("RbPanelNumeroCpt"), 226, 302, 115);
    chequeNumberTitle = numberTitle(base, QStringLiteral("PanelNumeroChq"), QStringLiteral("Chèque n°"), 356, 304, 54);
    chequeNumber = numberPanel(base, QStringLiteral("RbPanelNumeroChq"), 410, 302, 110);

    // The ten bank shortcuts on the toolbar, hidden until one is assigned.
    QWidget *toolBar = at.toolBar;
    for (int n = 1; n <= 10; ++n) {
        // The buttons adjoin without gaps: the first starts at 293, the second at 325 and the
        // tenth at 581.
        auto *b = make<QToolButton>(toolBar, QStringLiteral("btnRacBq%1").arg(n), 293 + 32 * (n - 1), 3, 32, 22);
        shortcutButtons[std::size_t(n - 1)] = b;
        b->setAutoRaise(true);
        Controls::hint(b, QStringLiteral("Raccourci suivant votre format choisi"));
        b->hide();
    }
}
