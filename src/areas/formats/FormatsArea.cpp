/*
 * Keeps the choice of bank format and account and brings the window into line with it. Menu items,
 * layout tabs, toolbar shortcuts and window refreshes lead to selectFormat, which saves the stub
 * of the slot being left, resets the old choice, checks the new menu item, loads the numbers of
 * account 1 from the settings and reads the new stub. The choice lives in the check marks of the
 * menu and the account radios, and the queries read it back from there. While no format is chosen,
 * an application-modal prompt keeps coming back. wire() has to run before a selection.
 */
#include "areas/formats/FormatsArea.h"

#include "areas/face/FaceArea.h"
#include "areas/formats/BankShortcuts.h"
#include "areas/formats/FormatLayoutTabs.h"
#include "areas/formats/FormatMenuPopup.h"
#include "areas/formats/FormatsAreaBuilder.h"
#include "areas/formats/TBanqueParDefaut.h"
#include "areas/formats/TCompteNumero.h"
#include "areas/printing/PrintingArea.h"
#include "areas/stub_back/BackArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/cheque/ChequeDraft.h"
#include "core/cheque/NumberStore.h"
#include "core/formats/AccountNumberKeys.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/ChequeNumber.h"
#include "core/formats/FormatLayout.h"
#include "core/program/SettingsFile.h"
#include "core/stub_back/AccountSlot.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"
#include "platform/WindowsFonts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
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
// Windows colours hold blue in the high byte and red in the low one, so 0x800000 is a dark blue.
constexpr int kNavy = 0x800000;

constexpr int kNameColour = FormatsAreaBuilder::kNameColour;
constexpr int kSilver = FormatsAreaBuilder::kSilver;

void setFontLook(QWidget *w, int windowsColour, bool bold)
{
    FormatsAreaBuilder::setFontLook(w, windowsColour, bold);
}

QString css(int windowsColour)
{
    return ColorPanel::toQColor(windowsColour).name();
}

// The tab strip caption of a page of a page control.
void setPageCaption(QWidget *page, const QString &caption)
{
    // A QTabWidget keeps its pages in an inner QStackedWidget, so it is two parents above the
    // page. A null page, or one in no tab widget, fails the casts and changes nothing.
    auto *stack = page ? qobject_cast<QStackedWidget *>(page->parentWidget()) : nullptr;
    auto *tabs = stack ? qobject_cast<QTabWidget *>(stack->parentWidget()) : nullptr;
    if (tabs && tabs->indexOf(page) >= 0)
        tabs->setTabText(tabs->indexOf(page), caption);
}

// Does nothing when a pointer is null or the page is not in that tab widget, so callers can pass
// the result of a failed lookup.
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

FormatsArea::FormatsArea(QWidget &window, WindowFrame &frame, FaceArea &face, MainShell &shell,
                         const WindowState &state)
    : QObject(&window), m_window(window), m_frame(frame), m_face(face), m_shell(shell), m_state(state)
{
    const FormatsAreaBuilder made({window, face.basePanel(), frame.client(), shell.toolBar()});
    m_menu = made.menu;
    m_noFormatItem = made.noFormatItem;
    m_popup = made.popup;
    m_name = made.name;
    m_accountPanel = made.accountPanel;
    m_accountRadios = made.accountRadios;
    m_accountIndicator = made.accountIndicator;
    m_accountNumber = made.accountNumber;
    m_chequeNumber = made.chequeNumber;
    m_shortcutButtons = made.shortcutButtons;

    // A click on a checkable item toggles it; only the selection steps may change the checks, so
    // the toggle is undone first (a refused click then leaves everything as it was).
    QAction *none = m_noFormatItem;
    // The argument is the state after Qt's toggle, so its negation restores the old one.
    // setChecked does not emit triggered, so undoing the toggle does not re-enter the handler.
    connect(none, &QAction::triggered, this, guarded([this, none](bool checked) {
                none->setChecked(!checked);
                BqDefautClick();
            }));
    // The builder filled formatItems by walking the same table, so items and rows pair up by
    // position.
    std::size_t row = 0;
    for (const BankFormat &f : BankFormatTable::rows()) {
        QAction *a = made.formatItems[row++];
        const int index = f.BankFormatIndex;
        connect(a, &QAction::triggered, this, guarded([this, a, index](bool checked) {
                    a->setChecked(!checked);
                    selectFormat(index, Source::MenuItem);
                }));
    }
    m_popup->setOnPopup([this] { ppmChoixBanquePopup(); });

    m_name->installEventFilter(this);
    QLineEdit *filter = made.nameFilter;
    connect(filter, &QLineEdit::textChanged, this, guarded([this, filter] {
                const QString text = filter->text();
                // Removing the "&" changes the text and re-enters this handler once: for "A&B" the
                // inner call shows "AB", then the outer one writes "AB" again. The cleaned text
                // ends the recursion.
                if (text.contains(QLatin1Char('&')))
                    filter->setText(QString(text).remove(QLatin1Char('&')));
                m_name->setText(filter->text());
            }));

    for (QWidget *c : std::initializer_list<QWidget *>{m_accountPanel, m_accountIndicator, made.accountNumberTitle,
                                                       m_accountNumber, made.chequeNumberTitle, m_chequeNumber})
        c->installEventFilter(this);
    BlueSiRBChecked();

    for (int n = 1; n <= 10; ++n)
        connect(shortcutButton(n), &QToolButton::clicked, this, guarded([this, n] {
                    // selectFormat does not move the tabs for Source::Shortcut, so bringing them
                    // to the front is handed over as a step of its own.
                    BankShortcuts::RaccourcisBanques(
                        {m_frame.faceShown(), [this] { m_panel->refuseWhileBackShown(); },
                         [this](int index) { selectFormat(index, Source::Shortcut); },
                         [this](int index) { bringTabsToFront(BankFormatTable::at(index)); }},
                        n);
                }));
    connect(shell.formatButton(), &QToolButton::clicked, this, guarded([this] { btnChoixBanqueClick(); }));
}

// Has to run before a selection or an opening of the menu, whose handlers use these pointers
// without a null test.
void FormatsArea::wire(FormatLayoutTabs &layoutTabs, PrintingArea &printing, StubBackArea &stubBack,
                       SettingsPanel &panel)
{
    m_layoutTabs = &layoutTabs;
    m_printing = &printing;
    m_stubBack = &stubBack;
    m_panel = &panel;
}

bool FormatsArea::noFormat() const
{
    return m_noFormatItem->isChecked();
}

QAction *FormatsArea::formatItem(int index) const
{
    return m_frame.ctl<QAction>(BankFormatTable::at(index).MenuItem);
}

// Between BqDecheckedAll and the next setChecked nothing is checked at all: this returns none
// there although noFormat() is false.
std::optional<int> FormatsArea::checkedFormat() const
{
    if (noFormat())
        return std::nullopt;
    for (const BankFormat &f : BankFormatTable::rows())
        if (formatItem(f.BankFormatIndex)->isChecked())
            return f.BankFormatIndex;
    return std::nullopt;
}

int FormatsArea::checkedAccount() const
{
    for (int n = 1; n <= 9; ++n)
        if (accountRadio(n)->isChecked())
            return n;
    return 0;
}

// Without a format, or before wire(), the draft gets the name, account and numbers but its layout
// texts are not touched. A field for which the tabs give no text gets no entry.
void FormatsArea::fillDraft(ChequeDraft &draft) const
{
    const std::optional<int> format = checkedFormat();
    draft.format = format ? &BankFormatTable::at(*format) : nullptr;
    draft.formatName = m_name->text();
    draft.account = checkedAccount();
    draft.accountNumber = m_accountNumber->text();
    draft.chequeNumber = m_chequeNumber->text();
    if (!draft.format || !m_layoutTabs)
        return;
    const FormatLayout layout(*draft.format);
    for (LayoutFieldNumber n : layout.numbers())
        if (const std::optional<QString> text = m_layoutTabs->text(*draft.format, n))
            draft.layout.texts[n] = *text;
}

bool FormatsArea::backShown() const
{
    // isHidden() looks at the panel's own state, so a face that is invisible only because its
    // window is not shown does not count as the back.
    return m_face.facePanel()->isHidden();
}

// The order of steps matters. The old stub is saved while the old check marks still stand,
// RoutineSecurDiv_1 then clears them, and RoutineSecurDiv_2 comes last because it checks the
// numbers loaded here and reads the new stub. Once start-up is done, the account goes back to 1
// whichever radio was checked before.
void FormatsArea::selectFormat(int index, Source source)
{
    const BankFormat &f = BankFormatTable::at(index);
    if (backShown()) {
        m_panel->refuseWhileBackShown();
        return;
    }
    // Tab show handlers run selections inside this one; only the outermost saves the stub left.
    struct Depth {
        int &d;
        explicit Depth(int &d) : d(d) { ++d; }
        ~Depth() { --d; }
    } depth(m_selectionDepth);
    // A menu click enters at depth 1 and saves. Its tab change can call selectFormat again at
    // depth 2, when the new format is already checked but its stub has not been read yet, so no
    // save may happen there.
    if (m_selectionDepth == 1)
        saveStubOfSlotLeft();

    RoutineSecurDiv_1();
    formatItem(index)->setChecked(true);

    // The textChanged handler strips the "&" during setText, so text() is clean afterwards. If the
    // filter already holds this text no signal comes, and showDisplayName is what replaces the
    // no-format text in the name label.
    auto *filter = m_frame.ctl<QLineEdit>(QStringLiteral("edtFiltreEsperl"));
    filter->setText(formatItem(index)->text());
    showDisplayName(f, filter->text());

    // Start-up leaves the numbers alone. Later the keys of account 1 are read, matching the radio
    // that GestionCheckedSG has just checked; a missing entry shows as empty.
    if (m_frame.formShowDone()) {
        QString account, cheque;
        {
            IniFile ini(SettingsFile::path());
            account =
                ini.ReadString(AccountNumberKeys::section(), AccountNumberKeys::accountNumberKey(f, 1), QString());
            cheque = NumberStore::stored(ini, AccountNumberKeys::chequeNumberKey(f, 1)).value_or(QString());
        }
        m_accountNumber->setText(account);
        m_chequeNumber->setText(cheque);
        m_face.showPayeeCopy();
    }

    // Show handlers set off by this step come in as Source::Tab and skip it, so the selection does
    // not recurse any further.
    if (source == Source::MenuItem)
        bringTabsToFront(f);

    RoutineSecurDiv_2();
}

void FormatsArea::showDisplayName(const BankFormat &f, const QString &name)
{
    setPageCaption(qobject_cast<QWidget *>(m_frame.findControl(f.FormatTab)), name);
    m_name->setText(name);
    if (f.Shape == LayoutShape::Cesu)
        if (QLabel *cesu = m_layoutTabs->cesuTitle())
            cesu->setText(name);
}

// Has to run before anything is unchecked, since the slot is worked out from the format and
// account checked at this moment. A hidden stub panel is not saved.
void FormatsArea::saveStubOfSlotLeft()
{
    // Before start-up ends the stub controls hold nothing of any slot yet.
    if (!m_frame.formShowDone() || m_stubBack->stubPanel()->isHidden())
        return;
    if (AccountSlot::fromSelection(checkedFormat(), checkedAccount()))
        m_stubBack->WriteSoucheSup();
}

// A format with a letter tab sits two levels deep: the letter's page in the base control, then the
// format's page in the page control named by the table. Without a letter tab its page lies
// directly in the base control.
void FormatsArea::bringTabsToFront(const BankFormat &f)
{
    PageControl *base = m_shell.PageCtrlBase();
    if (f.LetterTab.isEmpty()) {
        activate(base, qobject_cast<QWidget *>(m_frame.findControl(f.FormatTab)));
        return;
    }
    activate(base, qobject_cast<QWidget *>(m_frame.findControl(f.LetterTab)));
    activate(qobject_cast<QTabWidget *>(m_frame.findControl(f.PageControl)),
             qobject_cast<QWidget *>(m_frame.findControl(f.FormatTab)));
}

void FormatsArea::showChosenFormat(QLabel *label, ColorPanel *background,
                                   std::initializer_list<ColorPanel *> framed) const
{
    label->setText(QStringLiteral("Format en cours : ") + m_name->text());
    m_face.paintInFaceColour(background);
    for (ColorPanel *panel : framed)
        panel->setOuterColor(m_face.facePanel()->color());
}

void FormatsArea::bindFormatTabs()
{
    PageControl *base = m_shell.PageCtrlBase();
    // The letter tabs of a single format select it directly; the others select the format whose
    // tab is in front in their page control.
    for (const LetterTabGroup &g : BankFormatTable::letterTabs()) {
        auto *letter = qobject_cast<QWidget *>(m_frame.findControl(g.LetterTab));
        if (!letter)
            continue;
        if (g.Formats.size() == 1) {
            const int index = g.Formats.front();
            base->setOnShow(letter, guarded([this, index] { selectFormat(index, Source::Tab); }));
        } else {
            const QString pc = g.PageControl;
            base->setOnShow(letter, guarded([this, pc] { letterTabShown(pc); }));
        }
    }
    for (const BankFormat &f : BankFormatTable::rows()) {
        auto *tab = qobject_cast<QWidget *>(m_frame.findControl(f.FormatTab));
        // An empty PageControl name means that the tab lies in the base control; the cast gives
        // both branches of the conditional one type.
        auto *holder = qobject_cast<PageControl *>(f.PageControl.isEmpty() ? static_cast<QObject *>(base)
                                                                           : m_frame.findControl(f.PageControl));
        if (!tab || !holder || holder->indexOf(tab) < 0)
            continue;
        const int index = f.BankFormatIndex;
        holder->setOnShow(tab, guarded([this, index] { selectFormat(index, Source::Tab); }));
    }
}

// The inner page in front is matched to a format by its object name; a page that belongs to no
// format selects nothing.
void FormatsArea::letterTabShown(const QString &pageControl)
{
    auto *pc = qobject_cast<QTabWidget *>(m_frame.findControl(pageControl));
    QWidget *page = pc ? pc->currentWidget() : nullptr;
    if (!page)
        return;
    if (const BankFormat *f = BankFormatTable::byFormatTab(page->objectName()))
        selectFormat(f->BankFormatIndex, Source::Tab);
}

// Clears the old choice before the new one is set. No menu item is checked on return, so the
// caller has to check one before the format is queried.
void FormatsArea::RoutineSecurDiv_1()
{
    HideBtnPrint();
    m_face.GardeBenefAuto();
    for (int i = 1; i <= 3; ++i)
        m_face.lineLengthLabel(i)->clear();
    BqDecheckedAll();
    RAZ_NumeroChqAndCpt();
    GestionCheckedSG();
}

// Needs the new item checked and its numbers in the labels, because the two Protect steps judge
// those labels.
void FormatsArea::RoutineSecurDiv_2()
{
    m_face.SeeScreenLines();
    Protect_Sign_Aleat_Chq();
    Protect_Sign_Aleat_Cpt();
    m_face.GetFont();
    m_stubBack->ReadSoucheSup();
}

void FormatsArea::HideBtnPrint()
{
    // Ticked unless the settings say otherwise.
    if (!m_printing->hidePrintButtonBox()->isChecked())
        return;
    m_printing->hidePrintButtonAndPictograms();
}

// The welcome item is cleared too, so the caller has to set one check mark afterwards.
void FormatsArea::BqDecheckedAll()
{
    m_noFormatItem->setChecked(false);
    for (const BankFormat &f : BankFormatTable::rows())
        formatItem(f.BankFormatIndex)->setChecked(false);
}

void FormatsArea::RAZ_NumeroChqAndCpt()
{
    if (!m_frame.formShowDone())
        return;
    m_chequeNumber->clear();
    m_accountNumber->clear();
}

void FormatsArea::GestionCheckedSG()
{
    if (m_frame.formShowDone()) {
        // Radio buttons with the same parent are auto-exclusive by default, so checking the first
        // one unchecks the others.
        accountRadio(1)->setChecked(true);
        m_accountIndicator->hide();
    }
    BlueSiRBChecked();
}

// Restyles the first three radios only. With account 2 checked, the second gets a green border
// (0x008000) and the others silver; with account 5, or none, all three are silver.
void FormatsArea::BlueSiRBChecked()
{
    const int colours[] = {0xFF0000, 0x008000, 0x0000FF};
    const int account = checkedAccount();
    for (int n = 1; n <= 3; ++n) {
        auto *rb = accountRadio(n);
        const int c = account == n ? colours[n - 1] : kSilver;
        rb->setProperty("borderColor", c);
        // The gradient's start colour follows a chosen background colour (white until then).
        const QVariant start = rb->property("gradientStart");
        rb->setStyleSheet(QStringLiteral("QRadioButton::indicator { width: 8px; height: 8px; border-radius: 5px; "
                                         "border: 1px solid %1; background: %3; }"
                                         "QRadioButton::indicator:checked { background: %2; }")
                              .arg(css(c), css(kSilver), css(start.isValid() ? start.toInt() : 0xFFFFFF)));
    }
}

// Empties the cheque number when one of its first two characters is not an ASCII digit: "A123" and
// "1A23" go, "12A" stays. Shorter texts are left alone, which also keeps t[1] within bounds.
void FormatsArea::Protect_Sign_Aleat_Chq()
{
    auto *chq = m_chequeNumber;
    const QString t = chq->text();
    auto digit = [](QChar c) { return c >= QLatin1Char('0') && c <= QLatin1Char('9'); };
    if (t.size() >= 2 && (!digit(t[0]) || !digit(t[1])))
        chq->clear();
}

// Empties an account number of fewer than five characters: "1234" goes, "12345" stays.
void FormatsArea::Protect_Sign_Aleat_Cpt()
{
    auto *cpt = m_accountNumber;
    if (cpt->text().size() < 5)
        cpt->clear();
}

// Selecting the checked format again reloads its numbers, which after start-up also returns the
// account to 1.
void FormatsArea::AffecteNumeroChqEtCpt()
{
    if (const auto index = checkedFormat()) {
        selectFormat(*index, Source::Window);
        return;
    }
    m_chequeNumber->clear();
    m_accountNumber->clear();
    m_name->setText(kNoFormat);
}

// The flag is tested before anything changes, so a click while the prompt is open leaves the check
// marks as they are.
void FormatsArea::BqDefautClick()
{
    if (m_state.bankPromptOpen)
        return;
    BqDecheckedAll();
    m_noFormatItem->setChecked(true);
    m_name->setText(kNoFormat);
    SoundCues::JoueSon000();
    openPrompt();
}

void FormatsArea::btnChoixBanqueClick()
{
    if (noFormat()) {
        if (m_state.bankPromptOpen)
            return;
        SoundCues::JoueSon000();
        openPrompt();
        return;
    }
    QToolButton *b = m_shell.formatButton();
    popupFormatMenu(b->mapToGlobal(QPoint(3, 22)));
}

void FormatsArea::openPrompt()
{
    // Application-modal without a nested event loop: the opener returns at once and the prompt is
    // released when it closes. While no format is chosen it comes back right after closing.
    auto *prompt =
        new TBanqueParDefaut(m_window, {*this, [this] { return noFormat(); }, *formatButton(),
                                        [this](const QPoint &global) { popupFormatMenu(global); },
                                        [this](bool open) { setPromptOpen(open); }, [this] { promptClosed(); }});
    m_frame.setOwnWindow(prompt);
    prompt->setAttribute(Qt::WA_DeleteOnClose);
    prompt->setWindowModality(Qt::ApplicationModal);
    // finished is emitted for accepting and rejecting alike, so the check for a missing format
    // follows either way.
    connect(prompt, &QDialog::finished, this, [this] { reopenPromptLater(); });
    prompt->show();
}

void FormatsArea::setPromptOpen(bool open)
{
    m_state.bankPromptOpen = open;
}

void FormatsArea::promptClosed()
{
    m_state.bankPromptOpen = false;
    if (!m_face.facePanel()->isHidden()) {
        QLineEdit *amount = m_face.amountEdit();
        amount->setFocus();
        amount->setCursorPosition(10);
    }
}

QToolButton *FormatsArea::formatButton() const
{
    return m_shell.formatButton();
}

// The zero timer puts the work off until control is back in the event loop, after the closing
// prompt has run its own code. The conditions are tested then and not now, because a format may
// have been chosen or the window closed in between.
void FormatsArea::reopenPromptLater()
{
    QTimer::singleShot(0, this, guarded([this] {
                           if (noFormat() && !m_state.bankPromptOpen && m_window.isVisible() &&
                               m_frame.formShowDone()) {
                               // With no format chosen, this empties both numbers and rewrites the
                               // no-format text; the next call then opens a new prompt.
                               AffecteNumeroChqEtCpt();
                               btnChoixBanqueClick();
                           }
                       }));
}

// Writes the stub while the current format is still checked. This also covers the welcome item,
// whose handler unchecks the format without saving.
void FormatsArea::ppmChoixBanquePopup()
{
    const bool home = noFormat();
    m_noFormatItem->setVisible(home);
    m_frame.ctl<QAction>(QStringLiteral("N1"))->setVisible(home);
    if (!m_stubBack->stubPanel()->isHidden())
        m_stubBack->WriteSoucheSup();
}

void FormatsArea::PanelFormatChq1Click()
{
    popupFormatMenu(QCursor::pos());
}

void FormatsArea::popupFormatMenu(const QPoint &global)
{
    m_popup->popupAt(global);
}

// Refuses without a format, since the settings keys of the numbers are built from one. The dialog
// gets references to the window's labels and radios and callbacks for the current choice, so it
// works on live controls, not on copies. exec() returns only after closing, so a local object is
// enough.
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
    TCompteNumero dialog(m_window,
                         {[this] { return checkedFormat(); }, [this] { return checkedAccount(); }, *m_name,
                          *m_accountNumber, *m_chequeNumber, m_accountRadios, *m_accountIndicator,
                          [this] { BlueSiRBChecked(); }},
                         {*m_face.facePanel(), *m_face.amountEdit(), [this] { m_stubBack->SauveDosCheque(); },
                          [this] { m_stubBack->back().AfficheDosCheque(); }});
    dialog.exec();
}

// Counts on from the printed draft, not from the panel, whose text is overwritten.
void FormatsArea::IncrementerChqMemory(const ChequeDraft &printed)
{
    m_chequeNumber->setText(ChequeNumber::advance(printed.chequeNumber));
}

// Hovering either the title or the number colours both, but only the number turns bold. Switching
// off restores the colours the builder gave them.
void FormatsArea::highlightPair(const char *title, const char *panel, bool on)
{
    setFontLook(m_frame.ctl<QWidget>(QString::fromLatin1(panel)), on ? kNavy : kNameColour, on);
    setFontLook(m_frame.ctl<QWidget>(QString::fromLatin1(title)), on ? kNavy : kSilver, false);
}

// Only observes: the event goes on to the base class in each case, so the widgets still receive
// it.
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
        // The account panel and its indicator match neither pair, so they answer clicks but not
        // hovering.
        if (name == QLatin1String("PanelNumeroChq") || name == QLatin1String("RbPanelNumeroChq"))
            highlightPair("PanelNumeroChq", "RbPanelNumeroChq", t == QEvent::Enter);
        else if (name == QLatin1String("PanelNumeroCpt") || name == QLatin1String("RbPanelNumeroCpt"))
            highlightPair("PanelNumeroCpt", "RbPanelNumeroCpt", t == QEvent::Enter);
    });
    return QObject::eventFilter(watched, event);
}

// With the back shown, its page is put in front and the rest is skipped. Otherwise moving the
// format's tabs forward can run their show handlers, which select the same format again; without a
// format the tabs stay as they are and the window still takes its open height.
void FormatsArea::MontrerVolet()
{
    PageControl *pages = m_shell.PageCtrlBase();
    if (!m_frame.faceShown()) {
        pages->setActivePage(m_shell.tab(MainShell::Tab::Back));
        return;
    }
    m_panel->GestionFlechesUpDown();
    m_shell.layoutSettingsItem()->setEnabled(false);
    if (const auto index = checkedFormat())
        bringTabsToFront(BankFormatTable::at(*index));
    m_frame.setOuterHeight(WindowFrame::kOpenHeight);
}
