/*
 * Runs the choice of the bank format and shows its name, account and cheque numbers around the
 * cheque face. Menu items, toolbar shortcuts and settings tabs all end in selectFormat, which
 * clears the previous selection, checks the new item, loads the numbers and refreshes the face and
 * the stub. The selection has no variable of its own: the checked menu action and the checked
 * account radio are the state. While the home item is checked no format is chosen, and a prompt
 * keeps coming back until one is.
 */
#include "formats/FormatsArea.h"

#include "app/MainShell.h"
#include "app/SettingsFile.h"
#include "app/TMainFormQL.h"
#include "app/SettingsPanel.h"
#include "face/FaceArea.h"
#include "formats/AccountNumberKeys.h"
#include "formats/BankFormatTable.h"
#include "formats/ChequeNumber.h"
#include "formats/BankShortcuts.h"
#include "formats/FormatMenuPopup.h"
#include "formats/TBanqueParDefaut.h"
#include "formats/TCompteNumero.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/QuillaneError.h"
#include "platform/PageControl.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"
#include "platform/WindowsFonts.h"
#include "stub_back/AccountSlot.h"
#include "stub_back/StubBackArea.h"

#include <QAbstractButton>
#include <QAction>
#include <QCursor>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>

using Controls::make;

namespace {

const QString kNoFormat = QStringLiteral("AUCUN FORMAT SÉLECTIONNÉ");
// Windows colours keep blue in the high byte: 0x800000 is navy, not dark red.
constexpr int kNameColour = 0xFFC1C1;
constexpr int kNavy = 0x800000;
constexpr int kSilver = 0xC0C0C0;

// Style sheets want red first, as "#rrggbb", so the number goes through QColor.
QString css(int windowsColour)
{
    return ColorPanel::toQColor(windowsColour).name();
}

// Sets weight and text colour on copies of the widget's own font and palette, leaving face, size
// and background as they were.
void setFontLook(QWidget *w, int windowsColour, bool bold)
{
    QFont f = w->font();
    f.setBold(bold);
    w->setFont(f);
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, ColorPanel::toQColor(windowsColour));
    w->setPalette(p);
}

// A number panel: white, "System" 16 pixels, light-blue text.
QLabel *numberPanel(QWidget *parent, const QString &name, int left, int top, int width)
{
    auto *l = make<QLabel>(parent, name, left, top, width, 19);
    QFont f(WindowsFonts::family(QStringLiteral("System")));
    f.setPixelSize(16);
    // The Windows face is narrower: thirteen characters must fit.
    f.setStretch(QFont::SemiCondensed);
    l->setFont(f);
    // A label paints no background by itself; without this the white set below would not show.
    l->setAutoFillBackground(true);
    QPalette p = l->palette();
    p.setColor(QPalette::Window, Qt::white);
    l->setPalette(p);
    setFontLook(l, kNameColour, false);
    l->setCursor(Qt::PointingHandCursor);
    Controls::hint(l, QStringLiteral("Paramétrage numéro de compte(s) et chèque(s)"));
    return l;
}

QLabel *numberTitle(QWidget *parent, const QString &name, const QString &caption, int left, int top, int width)
{
    auto *l = make<QLabel>(parent, name, left, top, width, 16);
    l->setText(caption);
    setFontLook(l, kSilver, false);
    l->setCursor(Qt::PointingHandCursor);
    Controls::hint(l, QStringLiteral("Paramétrage numéro de compte(s) et chèque(s)"));
    return l;
}

// The tab strip caption of a page of a page control.
void setPageCaption(QWidget *page, const QString &caption)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so the tab widget is the page's
    // grandparent. A page placed elsewhere, or null, is ignored.
    auto *stack = page ? qobject_cast<QStackedWidget *>(page->parentWidget()) : nullptr;
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    if (tabs && tabs->indexOf(page) >= 0)
        tabs->setTabText(tabs->indexOf(page), caption);
}

// Brings a page to the front and does nothing if either pointer is null or the page belongs to
// another tab widget, so callers can pass unchecked lookup results.
void activate(QTabWidget *tabs, QWidget *page)
{
    if (!tabs || !page || tabs->indexOf(page) < 0)
        return;
    if (auto *pc = qobject_cast<PageControl *>(tabs))
        pc->setActivePage(page);
    else
        tabs->setCurrentWidget(page);
}

} // namespace

// Builds the menu, the labels under the cheque, the account radios and the toolbar buttons. The
// face's base panel, ToolBar1 and btnChoixBanque must exist already. Most controls are kept by
// object name alone and fetched again with ctl(), so renaming one here means changing each lookup.
FormatsArea::FormatsArea(TMainFormQL &w) : QObject(&w), m_w(w)
{
    m_menu = make<QMenu>(&w, QStringLiteral("ppmChoixBanque"));
    auto *none = Controls::item(m_menu, QStringLiteral("BqDefaut"),
                                QStringLiteral("ACCUEIL DU CHOIX DE VOTRE FORMAT BANCAIRE DE CHÈQUES"), true);
    none->setChecked(true);
    // The separator is named so that ppmChoixBanquePopup can hide it together with the home item.
    m_menu->addSeparator()->setObjectName(QStringLiteral("N1"));
    // A click on a checkable item toggles it; only the selection steps may change the checks, so
    // the toggle is undone first (a refused click then leaves everything as it was).
    connect(none, &QAction::triggered, this, guarded([this, none](bool checked) {
                none->setChecked(!checked);
                BqDefautClick();
            }));
    for (const BankFormat &f : BankFormatTable::rows()) {
        QAction *a = Controls::item(m_menu, f.MenuItem, f.DefaultName, true);
        const int index = f.BankFormatIndex;
        connect(a, &QAction::triggered, this, guarded([this, a, index](bool checked) {
                    a->setChecked(!checked);
                    selectFormat(index, Source::MenuItem);
                }));
    }
    m_popup = new FormatMenuPopup(m_menu, &w);
    // The callback runs the preparation that decides whether the home item is visible.
    m_popup->setOnPopup([this] { ppmChoixBanquePopup(); });

    QWidget *base = w.face().basePanel();
    m_name = make<QLabel>(base, QStringLiteral("lblBqChoisie"), 173, 0, 393, 30);
    m_name->setAlignment(Qt::AlignCenter);
    m_name->setText(QStringLiteral("Banque non choisie..."));
    {
        QFont f(WindowsFonts::family(QStringLiteral("Arial Black")));
        f.setPixelSize(21);
        m_name->setFont(f);
        m_name->setAutoFillBackground(true);
        QPalette p = m_name->palette();
        p.setColor(QPalette::Window, Qt::white);
        m_name->setPalette(p);
        setFontLook(m_name, kNameColour, false);
        m_name->setCursor(Qt::PointingHandCursor);
        Controls::hint(m_name, QStringLiteral("Choix d'un format bancaire"));
        m_name->installEventFilter(this);
    }
    // Every display name passes through here to lose its "&".
    auto *offScreen = make<QWidget>(w.client(), QStringLiteral("pnlFiltreEsperl"), -500, -500, 200, 30);
    offScreen->hide();
    auto *filter = make<QLineEdit>(offScreen, QStringLiteral("edtFiltreEsperl"), 0, 0, 180, 21);
    filter->setText(QStringLiteral("[Banque non choisie]"));
    // Connected after the initial setText, so the label keeps its own starting text. A name such
    // as "A&B" makes the handler call itself once through setText, with "AB", and then stops
    // because no "&" is left.
    connect(filter, &QLineEdit::textChanged, this, guarded([this, filter] {
                const QString text = filter->text();
                if (text.contains(QLatin1Char('&')))
                    filter->setText(QString(text).remove(QLatin1Char('&')));
                m_name->setText(filter->text());
            }));

    auto *hintPanel = make<ColorPanel>(base, QStringLiteral("PanelHintRB"), 43, 302, 101, 20);
    hintPanel->setColor(16773360);
    hintPanel->setCursor(Qt::PointingHandCursor);
    Controls::hint(hintPanel, QStringLiteral("Indique lequel de ces comptes est sélectionné, et permet la gestion de "
                                             "ces derniers, en cliquant sur cette zone..."));
    hintPanel->installEventFilter(this);
    for (int n = 1; n <= 9; ++n) {
        // The radios are disabled for the user and set by code. Sharing one parent makes them
        // exclusive, so checking one unchecks the previous one, even among the hidden ones.
        auto *rb = make<QRadioButton>(hintPanel, QStringLiteral("RbRBCpt%1").arg(n), 2 + 11 * (n - 1), 3, 14, 14);
        rb->setEnabled(false);
        if (n > 3)
            rb->hide();
    }
    // One account is checked from the start, so checkedAccount has an answer before any selection.
    w.ctl<QRadioButton>(QStringLiteral("RbRBCpt1"))->setChecked(true);
    auto *indicator = make<QLabel>(base, QStringLiteral("LabelIndicCptSG"), 148, 302, 14, 20);
    indicator->setText(QStringLiteral("7"));
    {
        QFont f = indicator->font();
        f.setPixelSize(16);
        indicator->setFont(f);
        setFontLook(indicator, 0x808080, true);
        indicator->setCursor(Qt::PointingHandCursor);
        Controls::hint(indicator, QStringLiteral("Indicateur du quatrième au neuvième compte S.G."));
    }
    indicator->hide();
    indicator->installEventFilter(this);

    // The numbers of the current account, under the cheque after the account radios.
    numberTitle(base, QStringLiteral("PanelNumeroCpt"), QStringLiteral("Compte n°"), 172, 304, 54)
        ->installEventFilter(this);
    numberPanel(base, QStringLiteral("RbPanelNumeroCpt"), 226, 302, 115)->installEventFilter(this);
    numberTitle(base, QStringLiteral("PanelNumeroChq"), QStringLiteral("Chèque n°"), 356, 304, 54)
        ->installEventFilter(this);
    numberPanel(base, QStringLiteral("RbPanelNumeroChq"), 410, 302, 110)->installEventFilter(this);
    // Needs the radios created and one checked, since it colours them by the current account.
    BlueSiRBChecked();

    // The ten bank shortcuts on the toolbar, hidden until one is assigned.
    QWidget *toolBar = w.ctl<QWidget>(QStringLiteral("ToolBar1"));
    for (int n = 1; n <= 10; ++n) {
        // Buttons are 32 pixels apart: the first stands at 293 and the tenth at 581.
        auto *b = make<QToolButton>(toolBar, QStringLiteral("btnRacBq%1").arg(n), 293 + 32 * (n - 1), 3, 32, 22);
        b->setAutoRaise(true);
        Controls::hint(b, QStringLiteral("Raccourci suivant votre format choisi"));
        b->hide();
        connect(b, &QToolButton::clicked, this, guarded([this, n] { BankShortcuts::RaccourcisBanques(m_w, n); }));
    }
    connect(w.ctl<QToolButton>(QStringLiteral("btnChoixBanque")), &QToolButton::clicked, this,
            guarded([this] { btnChoixBanqueClick(); }));
}

// The check mark of the home item is the one record that no format is chosen.
bool FormatsArea::noFormat() const
{
    return m_w.ctl<QAction>(QStringLiteral("BqDefaut"))->isChecked();
}

// The index must be valid, as for BankFormatTable::at.
QAction *FormatsArea::formatItem(int index) const
{
    return m_w.ctl<QAction>(BankFormatTable::at(index).MenuItem);
}

// Reads the selection back from the menu checks. The home item is tested first; the result is also
// empty between BqDecheckedAll and the next setChecked, when nothing is checked.
std::optional<int> FormatsArea::checkedFormat() const
{
    if (noFormat())
        return std::nullopt;
    for (const BankFormat &f : BankFormatTable::rows())
        if (formatItem(f.BankFormatIndex)->isChecked())
            return f.BankFormatIndex;
    return std::nullopt;
}

// Covers the hidden radios 4 to 9 as well; 0 means that none is checked.
int FormatsArea::checkedAccount() const
{
    for (int n = 1; n <= 9; ++n)
        if (m_w.ctl<QRadioButton>(QStringLiteral("RbRBCpt%1").arg(n))->isChecked())
            return n;
    return 0;
}

bool FormatsArea::backShown() const
{
    // isHidden tells whether the panel itself was hidden, not whether it is on screen. A face that
    // is merely waiting for its window to be shown does not count as the back.
    return m_w.face().facePanel()->isHidden();
}

// The single path to a new format. The order matters: save the stub of the old slot, clear the old
// selection, check the new item, fill the numbers, move the tabs, then refresh what depends on all
// this. It is refused, with nothing changed, while the back of the cheque is shown.
void FormatsArea::selectFormat(int index, Source source)
{
    const BankFormat &f = BankFormatTable::at(index);
    if (backShown()) {
        m_w.panel().refuseWhileBackShown();
        return;
    }
    // Tab show handlers run selections inside this one; only the outermost saves the stub left.
    struct Depth {
        int &d;
        explicit Depth(int &d) : d(d) { ++d; }
        ~Depth() { --d; }
    } depth(m_selectionDepth);
    // Must come before RoutineSecurDiv_1, which clears the checks that tell which slot is being
    // left. In a nested call the new format is already checked while the stub may still show the
    // old content, so saving there would write it to the wrong slot.
    if (m_selectionDepth == 1)
        saveStubOfSlotLeft();

    RoutineSecurDiv_1();
    formatItem(index)->setChecked(true);

    auto *filter = m_w.ctl<QLineEdit>(QStringLiteral("edtFiltreEsperl"));
    // Setting the text runs the filter's handler, so text() below is already without "&".
    filter->setText(formatItem(index)->text());
    // textChanged stays silent when the name is the same as before, for instance after a visit to
    // the home item. Setting the label here replaces "AUCUN FORMAT SÉLECTIONNÉ" in that case too.
    showDisplayName(f, filter->text());

    if (m_w.FormShowDone) {
        QString account, cheque;
        {
            IniFile ini(SettingsFile::path());
            // Account 1 is read because GestionCheckedSG has just put the radio back on it; a
            // missing key gives an empty string.
            account =
                ini.ReadString(AccountNumberKeys::section(), AccountNumberKeys::accountNumberKey(f, 1), QString());
            cheque = ini.ReadString(AccountNumberKeys::section(), AccountNumberKeys::chequeNumberKey(f, 1), QString());
        }
        m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroCpt"))->setText(account);
        m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->setText(cheque);
        m_w.face().payeeEdit()->setText(m_w.PayeeCopy);
    }

    // A tab selection comes from a tab already in front, and shortcuts move the tabs themselves.
    // Since Source::Tab stops here, the show handlers triggered by this call cannot start another
    // round of tab changes.
    if (source == Source::MenuItem)
        bringTabsToFront(f);

    // Last, because it checks the number labels filled above and reads the stub back for the new
    // selection.
    RoutineSecurDiv_2();
}

// Writes the name on the format's tab and on the label over the cheque, and for the CESU shape on
// lblCESU as well when that control exists.
void FormatsArea::showDisplayName(const BankFormat &f, const QString &name)
{
    setPageCaption(qobject_cast<QWidget *>(m_w.findControl(f.FormatTab)), name);
    m_name->setText(name);
    if (f.Shape == LayoutShape::Cesu)
        if (QObject *cesu = m_w.findControl(QStringLiteral("lblCESU")))
            cesu->setProperty("text", name);
}

void FormatsArea::saveStubOfSlotLeft()
{
    // Before start-up ends the stub controls hold nothing of any slot yet.
    if (!m_w.FormShowDone || m_w.ctl<QWidget>(QStringLiteral("RbPanelSoucheHaute"))->isHidden())
        return;
    // With the home item checked checkedFormat is empty; the stub is written only when format and
    // account make a slot.
    if (AccountSlot::fromSelection(checkedFormat(), checkedAccount()))
        m_w.stubBack().WriteSoucheSup();
}

// Opens the outer letter tab, then the format's tab inside it: format 3 needs OngletB, then
// OngletBRA in PageControlB. CESU lies directly in the outer control and takes one step. Both
// steps can fire show handlers; the letter tab may select the format last in front before the
// second step selects the wanted one.
void FormatsArea::bringTabsToFront(const BankFormat &f)
{
    PageControl *base = m_w.shell().PageCtrlBase();
    if (f.LetterTab.isEmpty()) {
        activate(base, qobject_cast<QWidget *>(m_w.findControl(f.FormatTab)));
        return;
    }
    activate(base, qobject_cast<QWidget *>(m_w.findControl(f.LetterTab)));
    activate(qobject_cast<QTabWidget *>(m_w.findControl(f.PageControl)),
             qobject_cast<QWidget *>(m_w.findControl(f.FormatTab)));
}

// Ties the settings tabs to format selection. The tabs must have been built before this runs,
// because one that is not found is skipped without notice.
void FormatsArea::bindFormatTabs()
{
    PageControl *base = m_w.shell().PageCtrlBase();
    // The letter tabs of a single format select it directly; the others select the format whose
    // tab is in front in their page control.
    for (const LetterTabGroup &g : BankFormatTable::letterTabs()) {
        auto *letter = qobject_cast<QWidget *>(m_w.findControl(g.LetterTab));
        if (!letter)
            continue;
        if (g.Formats.size() == 1) {
            const int index = g.Formats.front();
            base->setOnShow(letter, guarded([this, index] { selectFormat(index, Source::Tab); }));
        } else {
            // The name is captured, not the page control, and looked up again each time the tab is
            // shown.
            const QString pc = g.PageControl;
            base->setOnShow(letter, guarded([this, pc] { letterTabShown(pc); }));
        }
    }
    for (const BankFormat &f : BankFormatTable::rows()) {
        auto *tab = qobject_cast<QWidget *>(m_w.findControl(f.FormatTab));
        // An empty PageControl means that the tab sits directly in the outer control, as for CESU.
        auto *holder = qobject_cast<PageControl *>(f.PageControl.isEmpty() ? static_cast<QObject *>(base)
                                                                           : m_w.findControl(f.PageControl));
        if (!tab || !holder || holder->indexOf(tab) < 0)
            continue;
        const int index = f.BankFormatIndex;
        holder->setOnShow(tab, guarded([this, index] { selectFormat(index, Source::Tab); }));
    }
}

// Translates the page in front into a format by its object name; no page, or a name outside the
// table, leaves the selection alone.
void FormatsArea::letterTabShown(const QString &pageControl)
{
    auto *pc = qobject_cast<QTabWidget *>(m_w.findControl(pageControl));
    QWidget *page = pc ? pc->currentWidget() : nullptr;
    if (!page)
        return;
    if (const BankFormat *f = BankFormatTable::byFormatTab(page->objectName()))
        selectFormat(f->BankFormatIndex, Source::Tab);
}

// Clears what belongs to the format being left. Afterwards neither the home item nor a format is
// checked, so the caller must check one. The account also returns to 1 once start-up is over.
void FormatsArea::RoutineSecurDiv_1()
{
    HideBtnPrint();
    m_w.face().GardeBenefAuto();
    for (int i = 1; i <= 3; ++i)
        m_w.face().lineLengthLabel(i)->clear();
    BqDecheckedAll();
    RAZ_NumeroChqAndCpt();
    GestionCheckedSG();
}

// Refreshes what depends on the new selection. The two Protect methods test the numbers on the
// labels, so those must be filled beforehand.
void FormatsArea::RoutineSecurDiv_2()
{
    m_w.face().SeeScreenLines();
    Protect_Sign_Aleat_Chq();
    Protect_Sign_Aleat_Cpt();
    m_w.face().GetFont();
    m_w.stubBack().ReadSoucheSup();
}

void FormatsArea::HideBtnPrint()
{
    // Ticked unless the settings say otherwise.
    QObject *cb = m_w.findControl(QStringLiteral("cbHideBtnPrint"));
    // A missing check box counts as ticked, and the print controls are then hidden.
    if (cb && !cb->property("checked").toBool())
        return;
    for (const char *name :
         {"BtnPrintCheque", "ImgVert", "ImgVert2", "imgVert3", "ImgHoriz", "ImgCentr", "ImgA4Bas", "ImgVertLaser"})
        if (QObject *o = m_w.findControl(QString::fromLatin1(name)))
            o->setProperty("visible", false);
}

void FormatsArea::BqDecheckedAll()
{
    // setChecked does not emit triggered, so clearing or setting a check in code starts no
    // selection handler.
    m_w.ctl<QAction>(QStringLiteral("BqDefaut"))->setChecked(false);
    for (const BankFormat &f : BankFormatTable::rows())
        formatItem(f.BankFormatIndex)->setChecked(false);
}

void FormatsArea::RAZ_NumeroChqAndCpt()
{
    // Until start-up ends the labels keep what they hold; selectFormat does not fill them then
    // either.
    if (!m_w.FormShowDone)
        return;
    m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->clear();
    m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroCpt"))->clear();
}

void FormatsArea::GestionCheckedSG()
{
    if (m_w.FormShowDone) {
        m_w.ctl<QRadioButton>(QStringLiteral("RbRBCpt1"))->setChecked(true);
        // The indicator stands for accounts four to nine, so it goes when the choice returns to
        // account 1.
        m_w.ctl<QLabel>(QStringLiteral("LabelIndicCptSG"))->hide();
    }
    BlueSiRBChecked();
}

// Restyles the three visible radios: the checked one gets its border in blue, green or red for
// account 1, 2 or 3, the others in silver. With account 4 to 9 all three are silver.
void FormatsArea::BlueSiRBChecked()
{
    const int colours[] = {0xFF0000, 0x008000, 0x0000FF};
    const int account = checkedAccount();
    for (int n = 1; n <= 3; ++n) {
        auto *rb = m_w.ctl<QRadioButton>(QStringLiteral("RbRBCpt%1").arg(n));
        const int c = account == n ? colours[n - 1] : kSilver;
        rb->setProperty("borderColor", c);
        // The gradient's start colour follows a chosen background colour (white until then).
        const QVariant start = rb->property("gradientStart");
        // %1 is the border, %2 the checked fill and %3 the unchecked fill, taken from
        // gradientStart or white when that property is not set.
        rb->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 8px; height: 8px; border-radius: 5px; "
                                         "border: 1px solid %1; background: %3; }"
                                         "QRadioButton::indicator:checked { background: %2; }")
                              .arg(css(c), css(kSilver), css(start.isValid() ? start.toInt() : 0xFFFFFF)));
    }
}

// Clears the cheque number if one of its first two characters is not a digit from 0 to 9: "A1"
// goes and "12" stays. A text of fewer than two characters is left as it is.
void FormatsArea::Protect_Sign_Aleat_Chq()
{
    auto *chq = m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"));
    const QString t = chq->text();
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (t.size() >= 2 && (!digit(t[0]) || !digit(t[1])))
        chq->clear();
}

// An account number shorter than five characters is cleared: "1234" goes, "12345" stays.
void FormatsArea::Protect_Sign_Aleat_Cpt()
{
    auto *cpt = m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroCpt"));
    if (cpt->text().size() < 5)
        cpt->clear();
}

// Brings the labels back in line with the settings. With a format checked it runs the whole
// selection again, which also returns to account 1; Source::Window leaves the tabs where they are.
// Without one it empties both numbers and says that no format is selected.
void FormatsArea::AffecteNumeroChqEtCpt()
{
    if (const auto index = checkedFormat()) {
        selectFormat(*index, Source::Window);
        return;
    }
    m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->clear();
    m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroCpt"))->clear();
    m_name->setText(kNoFormat);
}

// Returns to the state without a format and opens the prompt. If the prompt is already open
// nothing changes.
void FormatsArea::BqDefautClick()
{
    if (m_w.BankPromptOpen)
        return;
    BqDecheckedAll();
    m_w.ctl<QAction>(QStringLiteral("BqDefaut"))->setChecked(true);
    m_name->setText(kNoFormat);
    SoundCues::JoueSon000();
    openPrompt();
}

// Without a format the button opens the prompt instead of the menu; otherwise the menu drops from
// a point given in the button's own coordinates.
void FormatsArea::btnChoixBanqueClick()
{
    if (noFormat()) {
        if (m_w.BankPromptOpen)
            return;
        SoundCues::JoueSon000();
        openPrompt();
        return;
    }
    auto *b = m_w.ctl<QToolButton>(QStringLiteral("btnChoixBanque"));
    popupFormatMenu(b->mapToGlobal(QPoint(3, 22)));
}

void FormatsArea::openPrompt()
{
    // Application-modal without a nested event loop: the opener returns at once and the prompt is
    // released when it closes. While no format is chosen it comes back right after closing.
    auto *prompt = new TBanqueParDefaut(m_w);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowModality(Qt::ApplicationModal);
    connect(prompt, &QDialog::finished, this, [this] { reopenPromptLater(); });
    prompt->show();
}

void FormatsArea::reopenPromptLater()
{
    // A zero timer waits for the event loop, so the closing prompt has finished its own handling
    // before the state is tested. The window tests keep the prompt from returning when the main
    // window is no longer visible. With this object as context, the call is dropped if the object
    // is destroyed first.
    QTimer::singleShot(0, this, guarded([this] {
                           if (noFormat() && !m_w.BankPromptOpen && m_w.isVisible() && m_w.FormShowDone) {
                               AffecteNumeroChqEtCpt();
                               btnChoixBanqueClick();
                           }
                       }));
}

// Runs as the menu opens. The home item and its separator appear only while no format is chosen,
// so the menu offers no way back to the home state afterwards.
void FormatsArea::ppmChoixBanquePopup()
{
    const bool home = noFormat();
    m_w.ctl<QAction>(QStringLiteral("BqDefaut"))->setVisible(home);
    m_w.ctl<QAction>(QStringLiteral("N1"))->setVisible(home);
    // A stub on display is written out now, while the checks still name the slot it belongs to.
    if (!m_w.ctl<QWidget>(QStringLiteral("RbPanelSoucheHaute"))->isHidden())
        m_w.stubBack().WriteSoucheSup();
}

void FormatsArea::PanelFormatChq1Click()
{
    popupFormatMenu(QCursor::pos());
}

void FormatsArea::popupFormatMenu(const QPoint &global)
{
    m_popup->popupAt(global);
}

// Opens the modal window for account and cheque numbers. These are kept per format, so without a
// format the user gets a message instead.
void FormatsArea::PanelNumeroCpt1Click()
{
    if (noFormat()) {
        SoundCues::JoueSon000();
        Prompter::Message m;
        m.text = QStringLiteral("Il faut auparavant sélectionner un format bancaire !\r\n\r\nChoix de formats en "
                                "cliquant sur la quatrième icône \"billet vert\" en haut à gauche.");
        Prompter::instance()->message(m);
        return;
    }
    TCompteNumero dialog(m_w);
    dialog.exec();
}

// Moves the cheque number on by one step as ChequeNumber::advance defines it. The label changes in
// any case; the settings are written only if store is set and a format and account make a slot.
void FormatsArea::IncrementerChqMemory(bool store)
{
    auto *chq = m_w.ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"));
    chq->setText(ChequeNumber::advance(chq->text()));
    if (!store)
        return;
    const auto slot = AccountSlot::fromSelection(checkedFormat(), checkedAccount());
    if (!slot)
        return;
    // The cheque is already on paper: a number that cannot be stored is told, and the print goes on.
    try {
        IniFile ini(SettingsFile::path());
        // The number goes under the key of the current account, which may be other than 1, whereas
        // selectFormat reads account 1.
        ini.WriteString(AccountNumberKeys::section(),
                        AccountNumberKeys::chequeNumberKey(slot->format(), slot->account()), chq->text());
    } catch (const FileWriteError &e) {
        m_w.reportSettingsWriteFailure(e.text());
    }
}

// Lights a title and its number together, so that pointing at either shows they belong to one
// click area. Bold is for the number alone.
void FormatsArea::highlightPair(const char *title, const char *panel, bool on)
{
    setFontLook(m_w.ctl<QWidget>(QString::fromLatin1(panel)), on ? kNavy : kNameColour, on);
    setFontLook(m_w.ctl<QWidget>(QString::fromLatin1(title)), on ? kNavy : kSilver, false);
}

// Serves all the clickable labels under and over the cheque. The format label opens the menu; a
// left click on any other watched control opens the number window. The event is still handed to
// the base class afterwards, so the controls keep their normal behaviour.
bool FormatsArea::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    if (t != QEvent::MouseButtonRelease && t != QEvent::Enter && t != QEvent::Leave)
        return QObject::eventFilter(watched, event);
    const QString name = watched->objectName();
    // Only the left button clicks the panels.
    if (t == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() != Qt::LeftButton)
        return QObject::eventFilter(watched, event);
    HandlerGuard::run([&] {
        if (watched == m_name) {
            if (t == QEvent::MouseButtonRelease)
                PanelFormatChq1Click();
            else
                setFontLook(m_name, t == QEvent::Enter ? kNavy : kNameColour, t == QEvent::Enter);
            return;
        }
        if (t == QEvent::MouseButtonRelease) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                PanelNumeroCpt1Click();
            return;
        }
        // The radio panel and the LabelIndicCptSG indicator match neither pair, so hovering over
        // them changes nothing.
        if (name == QLatin1String("PanelNumeroChq") || name == QLatin1String("RbPanelNumeroChq"))
            highlightPair("PanelNumeroChq", "RbPanelNumeroChq", t == QEvent::Enter);
        else if (name == QLatin1String("PanelNumeroCpt") || name == QLatin1String("RbPanelNumeroCpt"))
            highlightPair("PanelNumeroCpt", "RbPanelNumeroCpt", t == QEvent::Enter);
    });
    return QObject::eventFilter(watched, event);
}

// Opens the settings panel on the page that fits the side shown. For the back it activates its
// page and stops there, without touching the height or the Reglage action. For the face it brings
// the current format's tabs forward, if there is one, and enlarges the window.
void FormatsArea::MontrerVolet()
{
    PageControl *pages = m_w.shell().PageCtrlBase();
    if (!m_w.faceShown()) {
        pages->setActivePage(m_w.shell().page("OngletDosCheque"));
        return;
    }
    m_w.panel().GestionFlechesUpDown();
    m_w.ctl<QAction>(QStringLiteral("Reglage"))->setEnabled(false);
    // Without a format the tabs stay as they were, but the window is still enlarged.
    if (const auto index = checkedFormat())
        bringTabsToFront(BankFormatTable::at(*index));
    m_w.setOuterHeight(TMainFormQL::kOpenHeight);
}
