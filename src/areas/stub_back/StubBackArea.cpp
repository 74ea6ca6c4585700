/*
 * Runs the upper stub of the cheque: its settings tab, its place on screen, its values kept per
 * account slot, and its printing. ReadSoucheSup fills the controls from the settings file and
 * notes the slot in m_loadedSlot; WriteSoucheSup saves them under that noted slot, even when the
 * selection has moved on since. Controls are found by name, so the tables below and the layout
 * must agree on the names. A draft carries the texts and switches to the printer, while positions
 * are read from the tab. The area also makes the back and passes its commands on.
 */
#include "areas/stub_back/StubBackArea.h"

#include "areas/stub_back/BackArea.h"

#include "areas/face/FaceArea.h"
#include "areas/face/FaceControls.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "core/cheque/ChequeSession.h"
#include "core/cheque/ChequeDraft.h"
#include "core/formats/BankFormatTable.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "frame/WindowFrame.h"
#include "platform/Clock.h"
#include "platform/ColorPanel.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/PrinterDevice.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/SpinEdit.h"
#include "platform/StoredText.h"

#include <QAction>
#include <QCheckBox>
#include <QDate>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <tuple>

namespace {

// The section of the settings file that holds the stub's keys for the various slots.
const QString kSection = QStringLiteral("SOUCHESUP");

QString name(const char *s)
{
    return QString::fromLatin1(s);
}

// The per-slot keys of the stub in their load order, each with its control and read default.
enum class Kind { Text, Number, Bool };
// The suffix completes the key name of a slot, control is the name of the widget, and def is the
// text shown when the key is missing or there is no slot. For number keys, def is also what a save
// stores in place of a text that is no number.
struct StubKey {
    const char *suffix;
    const char *control;
    Kind kind;
    const char *def;
};
const StubKey kLines[] = {
    {"SoucheL1Text", "EditLigne1SoucheHaute", Kind::Text, ""},
    {"SoucheL2Text", "EditLigne2SoucheHaute", Kind::Text, ""},
    {"SoucheL3Text", "EditLigne3SoucheHaute", Kind::Text, ""},
};
// The height must stay first. Setting a line's vertical place compares it at once with the height
// on screen, so loading a place of 20 before its height of 25 could warn against the height of the
// previous slot. The defaults here are repeated in the reset of the three lines, and the two must
// be changed together.
const StubKey kLayout[] = {
    {"SoucheH.Text", "spedHauteurSouche", Kind::Number, "17"}, {"SoucheL1V", "seLine1VSouche", Kind::Number, "3"},
    {"SoucheL2V", "seLine2VSouche", Kind::Number, "8"},        {"SoucheL3V", "seLine3VSouche", Kind::Number, "13"},
    {"SoucheL1H", "seLine1HSouche", Kind::Number, "3"},        {"SoucheL2H", "seLine2HSouche", Kind::Number, "3"},
    {"SoucheL3H", "seLine3HSouche", Kind::Number, "3"},
};
const StubKey kChecks[] = {
    {"SoucheCheckedDate", "cbDateSouche", Kind::Bool, "0"},
    {"SoucheCheckedBen", "cbBenSouche", Kind::Bool, "0"},
    {"SoucheCheckedSom", "cbSomSouche", Kind::Bool, "0"},
};
// Pairs of field positions, written only while their switch is on.
struct FieldKeys {
    // The name of the checkbox that decides whether the two positions below are saved.
    const char *box;
    StubKey v, h;
};
// These defaults are the same as those of the date, payee and amount reset in connectHandlers, for
// example 140 across and 3 down for the date; keep both in step.
const FieldKeys kFields[] = {
    {"cbDateSouche",
     {"SoucheVDat", "seDateVSouche", Kind::Number, "3"},
     {"SoucheHDat", "seDateHSouche", Kind::Number, "140"}},
    {"cbBenSouche",
     {"SoucheVBen", "seBenVSouche", Kind::Number, "8"},
     {"SoucheHBen", "seBenHSouche", Kind::Number, "70"}},
    {"cbSomSouche",
     {"SoucheVSom", "seSomVSouche", Kind::Number, "3"},
     {"SoucheHSom", "seSomHSouche", Kind::Number, "70"}},
};

const char *const kLineWarnings[] = {"Cette ligne \"1\" passe hors zone de souche.",
                                     "Cette ligne \"2\" passe hors zone de souche.",
                                     "Cette ligne \"3\" passe hors zone de souche."};

const QString kAttention = QStringLiteral("Votre attention s'il vous plaît...");

void plainMessage(const QString &text)
{
    Prompter::Message m;
    m.text = text;
    Prompter::instance()->message(m);
}

} // namespace

StubBackArea::StubBackArea(WindowFrame &w, MainShell &shell, FaceArea &face, FormatsArea &formats,
                           PrintingArea &printing, const WindowState &state)
    : QObject(w.client()->window()), m_w(w), m_shell(shell), m_face(face), m_session(printing.session()),
      m_formats(formats)
{
    // The layout comes first, because connectHandlers looks up its controls by name and the back
    // needs the panel and font switch made there.
    buildLayout({face, shell.tab(MainShell::Tab::Back), shell.tab(MainShell::Tab::UpperStub), w.client(), printing});
    connectHandlers();
    m_back = new BackArea(w, {shell, face, formats, printing, *this},
                          {state.chosenFontName, state.listProfiles, state.listRecurring}, m_backPanel, m_backFontBox);
    connect(shell.replacePrePrintPanelItem(), &QAction::triggered, this, guarded(state.replacePrePrintPanel));
}

// Has to run before the user can double-click a stub line, since that handler uses m_panel without
// testing it. The back receives the same panel.
void StubBackArea::wire(SettingsPanel &panel)
{
    m_panel = &panel;
    m_back->wire(panel);
}

// Moves the three captions and three lines to the places set in the tab, turning millimetres into
// screen pixels. A control whose position is missing or isn't a whole number stays where it is, so
// a half-typed value doesn't make it jump.
void StubBackArea::placeOnScreen() const
{
    // The tab's spins are made after the strip: until then the strip keeps its default places.
    auto number = [this](const char *spin) -> std::optional<int> {
        QObject *c = m_w.findControl(name(spin));
        if (!c)
            return std::nullopt;
        return FaceControls::strictWholeNumber(FaceControls::controlText(c));
    };
    const std::tuple<const char *, const char *, const char *, int> placed[] = {
        {"CaptionDateSouche", "seDateHSouche", "seDateVSouche", 1},
        {"CaptionBenSouche", "seBenHSouche", "seBenVSouche", 1},
        {"CaptionSomSouche", "seSomHSouche", "seSomVSouche", 1},
        {"EditLigne1SoucheHaute", "seLine1HSouche", "seLine1VSouche", 0},
        {"EditLigne2SoucheHaute", "seLine2HSouche", "seLine2VSouche", 0},
        {"EditLigne3SoucheHaute", "seLine3HSouche", "seLine3VSouche", 0},
    };
    for (const auto &[control, h, v, less] : placed) {
        const auto x = number(h), y = number(v);
        auto *c = qobject_cast<QWidget *>(m_w.findControl(name(control)));
        if (x && y && c)
            c->move(MillimetresToScreenX(*x), MillimetresToScreenY(*y - less));
    }
}

// Connects the controls made by the layout, which must therefore exist. The handlers are wrapped
// by guarded() or HandlerGuard, apart from the event filters, whose guard is inside eventFilter.
void StubBackArea::connectHandlers()
{
    auto click = [this](const char *button, auto handler) {
        connect(m_w.ctl<QAbstractButton>(name(button)), &QAbstractButton::clicked, this, guarded(handler));
    };
    // The two arrows and the menu item share one handler, which opens or closes the stub according
    // to its present state.
    click("BtnSoucheUp", [this] { SoucheHauteClick(); });
    click("BtnSoucheDown", [this] { SoucheHauteClick(); });
    connect(m_w.ctl<QAction>(QStringLiteral("ItemSoucheHaute")), &QAction::triggered, this,
            guarded([this] { SoucheHauteClick(); }));
    click("BtnAideSouche", [this] { BtnAideSoucheClick(); });
    click("CaptionDateSouche", [this] { CaptionDateSoucheClick(); });
    click("CaptionSomSouche", [this] { CaptionSomSoucheClick(); });
    click("CaptionBenSouche", [this] { CaptionBenSoucheClick(); });

    // The line number is set for the vertical places of the three lines, which spinChange checks
    // against the height of the stub; 0 means no such check. The button is the reset that a change
    // makes available.
    const struct {
        const char *spin, *button;
        int line;
    } spins[] = {
        {"seLine1HSouche", "btnRAZ_3LignesSouche", 0},   {"seLine2HSouche", "btnRAZ_3LignesSouche", 0},
        {"seLine3HSouche", "btnRAZ_3LignesSouche", 0},   {"seLine1VSouche", "btnRAZ_3LignesSouche", 1},
        {"seLine2VSouche", "btnRAZ_3LignesSouche", 2},   {"seLine3VSouche", "btnRAZ_3LignesSouche", 3},
        {"seDateHSouche", "btnRAZ_DateBenSomSouche", 0}, {"seDateVSouche", "btnRAZ_DateBenSomSouche", 0},
        {"seBenHSouche", "btnRAZ_DateBenSomSouche", 0},  {"seBenVSouche", "btnRAZ_DateBenSomSouche", 0},
        {"seSomHSouche", "btnRAZ_DateBenSomSouche", 0},  {"seSomVSouche", "btnRAZ_DateBenSomSouche", 0},
    };
    for (const auto &s : spins) {
        // The lambda takes copies, as the table and the loop reference are gone by the time a
        // signal arrives. The pointers remain valid because they point to string literals.
        const char *sp = s.spin, *b = s.button;
        const int l = s.line;
        connect(spin(sp), &QLineEdit::textChanged, this, guarded([this, sp, b, l] { spinChange(sp, b, l); }));
    }

    const struct {
        const char *box, *caption, *h, *v, *lblH, *lblV;
    } switches[] = {
        {"cbDateSouche", "CaptionDateSouche", "seDateHSouche", "seDateVSouche", "lblDateH", "lblDateV"},
        {"cbBenSouche", "CaptionBenSouche", "seBenHSouche", "seBenVSouche", "lblBenH", "lblBenV"},
        {"cbSomSouche", "CaptionSomSouche", "seSomHSouche", "seSomVSouche", "lblSomH", "lblSomV"},
    };
    for (const auto &s : switches) {
        const auto c = s;
        connect(m_w.ctl<QCheckBox>(name(s.box)), &QCheckBox::toggled, this,
                guarded([this, c] { switchClick(c.box, c.caption, c.h, c.v, c.lblH, c.lblV); }));
    }

    // The list of spins and the list of values go together by position, so an entry added to one
    // needs its partner at the same place in the other.
    click("btnRAZ_3LignesSouche", [this] {
        resetClick("btnRAZ_3LignesSouche",
                   QStringLiteral("Souhaitez-vous replacer la disposition des\r\n"
                                  "trois lignes en zone de souche supérieure ?"),
                   {"seLine1HSouche", "seLine1VSouche", "seLine2HSouche", "seLine2VSouche", "seLine3HSouche",
                    "seLine3VSouche"},
                   {"3", "3", "3", "8", "3", "13"});
    });
    click("btnRAZ_DateBenSomSouche", [this] {
        resetClick("btnRAZ_DateBenSomSouche",
                   QStringLiteral("Souhaitez-vous replacer la disposition des trois données suivantes :\r\n\r\n"
                                  "\"Date\" ; \"Bénéficiaire\" ; \"Montant\" en zone de souche supérieure ?"),
                   {"seDateHSouche", "seDateVSouche", "seBenHSouche", "seBenVSouche", "seSomHSouche", "seSomVSouche"},
                   {"140", "3", "70", "8", "70", "3"});
    });

    for (int k = 1; k <= kLibelCount; ++k) {
        auto *b = m_w.ctl<QPushButton>(QStringLiteral("btnLibel%1Souche").arg(k));
        auto *menu = m_w.ctl<QMenu>(QStringLiteral("ppmLibel%1Souche").arg(k));
        // The signal gives the point relative to the button, whereas popup() expects screen
        // coordinates.
        connect(b, &QWidget::customContextMenuRequested, this,
                guarded([b, menu](const QPoint &at) { menu->popup(b->mapToGlobal(at)); }));
        // Item j adds sentence k at the end of line j, after the text already there and without a
        // space between them.
        for (int j = 1; j <= 3; ++j)
            connect(m_w.ctl<QAction>(QStringLiteral("ppmLibel%1SoucheItem%2").arg(k).arg(j)), &QAction::triggered, this,
                    guarded([this, k, j] {
                        QLineEdit *l = line(j);
                        l->setText(l->text() + m_w.ctl<QLineEdit>(QStringLiteral("edtLibelle%1Souche").arg(k))->text());
                    }));
        // A left click edits the sentence. When the dialog returns no text the sentence stays as
        // it was, while an accepted empty text clears it.
        connect(b, &QPushButton::clicked, this, guarded([this, k] {
                    auto *sentence = m_w.ctl<QLineEdit>(QStringLiteral("edtLibelle%1Souche").arg(k));
                    const std::optional<QString> text =
                        Prompter::instance()->inputText(QStringLiteral("Modification de saisie"),
                                                        QStringLiteral("Libellé n°%1").arg(k), sentence->text());
                    if (text)
                        sentence->setText(*text);
                }));
        // The filter refreshes the button's tooltip when the mouse enters it.
        b->installEventFilter(this);
    }

    for (int n = 1; n <= 3; ++n)
        line(n)->installEventFilter(this);
    spin("spedHauteurSouche")->installEventFilter(this);

    // Saving before a change of tab: the stub of a format being left is saved before the new one loads.
    auto guard = [this] { HandlerGuard::run([this] { WriteSoucheSup(); }); };
    m_shell.PageCtrlBase()->setOnChanging(guard);
    // A page control that isn't found under its name is passed over.
    for (const char *pc : {"PageControlB", "PageControlC", "PageControlL", "PageControlS"})
        if (auto *pages = qobject_cast<PageControl *>(m_w.findControl(name(pc))))
            pages->setOnChanging(guard);

    // The stub follows the account and the face shown again.
    for (int n = 1; n <= 9; ++n)
        if (QRadioButton *radio = m_formats.accountRadio(n))
            connect(radio, &QRadioButton::toggled, this, guarded([this](bool on) {
                        if (on)
                            followSelection();
                    }));
    m_face.facePanel()->installEventFilter(this);
}

// A number outside 1 to 3 gives null, so callers that use the result directly must keep to that
// range.
QLineEdit *StubBackArea::line(int n) const
{
    return n >= 1 && n <= 3 ? m_lines[std::size_t(n - 1)] : nullptr;
}

SpinEdit *StubBackArea::spin(const char *spinName) const
{
    return m_w.ctl<SpinEdit>(name(spinName));
}

// Works out the slot from the menu and the account as they stand now, which can differ from
// m_loadedSlot. It is empty when "no format" is checked; otherwise the first checked item in the
// order of the format table gives the format, and fromSelection also receives the case where none
// was found.
std::optional<AccountSlot> StubBackArea::currentSlot() const
{
    if (m_formats.noFormatItem()->isChecked())
        return std::nullopt;
    std::optional<int> format;
    for (const BankFormat &f : BankFormatTable::rows()) {
        auto *item = qobject_cast<QAction *>(m_w.findControl(f.MenuItem));
        if (item && item->isChecked()) {
            format = f.BankFormatIndex;
            break;
        }
    }
    return AccountSlot::fromSelection(format, m_formats.checkedAccount());
}

// isHidden() tells whether the panel itself was hidden. isVisible() would also be false while a
// parent is hidden, and saving would then stop for a stub that is still open.
bool StubBackArea::stubActive() const
{
    return !m_formats.noFormatItem()->isChecked() && !m_stubPanel->isHidden();
}

// Loads the current slot into the controls. It first saves what they hold when that belongs to
// another slot, because the loading below overwrites it. Without a slot the controls get their
// defaults. It does nothing while the stub is closed or no format is chosen.
void StubBackArea::ReadSoucheSup()
{
    if (!stubActive())
        return;
    const std::optional<AccountSlot> slot = currentSlot();
    // The values on screen belong to the slot they were loaded for: saved there, never under the new slot.
    if (m_loadedSlot && m_loadedSlot != slot)
        writeSlot(*m_loadedSlot);

    const IniFile ini(SettingsFile::path());
    auto read = [&](const StubKey &k) {
        if (!slot)
            return name(k.def);
        return ini.ReadString(kSection, AccountSlot::SlotKeyName(slot, AccountSlot::Section::Stub, name(k.suffix)),
                              name(k.def));
    };
    for (const StubKey &k : kLines)
        m_w.ctl<QLineEdit>(name(k.control))->setText(read(k));
    // Each text that differs from the one shown runs spinChange, so loading also moves the lines
    // on screen and, once the form is up, enables the reset buttons.
    for (const StubKey &k : kLayout)
        m_w.ctl<QLineEdit>(name(k.control))->setText(read(k));
    // A box that changes here runs switchClick, which shows or hides its caption and enables or
    // disables its position fields before they are filled below.
    for (const StubKey &k : kChecks) {
        const bool on =
            slot ? ini.ReadBool(kSection, AccountSlot::SlotKeyName(slot, AccountSlot::Section::Stub, name(k.suffix)),
                                false)
                 : false;
        m_w.ctl<QCheckBox>(name(k.control))->setChecked(on);
    }
    for (const FieldKeys &f : kFields) {
        m_w.ctl<QLineEdit>(name(f.v.control))->setText(read(f.v));
        m_w.ctl<QLineEdit>(name(f.h.control))->setText(read(f.h));
    }
    // From here on a save goes under this slot. It stays empty when the defaults were loaded
    // without one.
    m_loadedSlot = slot;
}

void StubBackArea::WriteSoucheSup()
{
    if (!stubActive())
        return;
    // The noted slot comes before the selected one: after a change of account the screen may still
    // show the former account's values, and these must not be stored under the new one.
    const std::optional<AccountSlot> slot = m_loadedSlot ? m_loadedSlot : currentSlot();
    // With neither a noted nor a selected slot there is no key to write under, so the user gets a
    // message and nothing is stored.
    if (!slot) {
        plainMessage(QStringLiteral("GetNameKeyIniLineSouche1 no string "));
        return;
    }
    writeSlot(*slot);
}

// Gathers the values in one batch and writes them with a single save() at the end; a failed write
// is thrown to the caller. The slot is a parameter because ReadSoucheSup saves the slot being left
// after the selection has already changed.
void StubBackArea::writeSlot(const AccountSlot &slot)
{
    IniFile batch(SettingsFile::path(), IniFile::Mode::Batch);
    auto key = [&](const StubKey &k) { return slot.keyName(AccountSlot::Section::Stub, name(k.suffix)); };
    auto text = [this](const StubKey &k) { return m_w.ctl<QLineEdit>(name(k.control))->text(); };
    // A text that is not a whole number (a series may put one there) stores the key's default.
    auto number = [&](const StubKey &k) {
        batch.WriteInteger(kSection, key(k), StoredText::numberOf(text(k), QString::fromLatin1(k.def).toInt()));
    };
    for (const StubKey &k : kLines)
        batch.WriteString(kSection, key(k), text(k));
    for (const StubKey &k : kLayout)
        number(k);
    for (const StubKey &k : kChecks)
        batch.WriteBool(kSection, key(k), m_w.ctl<QCheckBox>(name(k.control))->isChecked());
    // A field that is switched off leaves its two positions out of the batch, though its switch is
    // still saved as off by the loop above.
    for (const FieldKeys &f : kFields)
        if (m_w.ctl<QCheckBox>(name(f.box))->isChecked()) {
            number(f.v);
            number(f.h);
        }
    if (!batch.save())
        throw FileWriteError(SettingsFile::path());
}

// Reloads when the selected slot is no longer the one on screen. When it is still the same, for
// instance when the face is shown again, nothing is read, so edits that aren't saved yet remain. A
// selection that gives no slot also leaves the controls alone.
void StubBackArea::followSelection()
{
    if (!m_w.formShowDone() || !m_w.faceShown() || !stubActive())
        return;
    const std::optional<AccountSlot> slot = currentSlot();
    if (slot && slot != m_loadedSlot)
        ReadSoucheSup();
}

// Hides or shows the contents of the panel without touching the panel itself, so stubActive()
// still counts the stub as open.
void StubBackArea::setStubLinesShown(bool shown)
{
    for (int n = 1; n <= 3; ++n)
        line(n)->setVisible(shown);
    m_w.ctl<QWidget>(QStringLiteral("BtnAideSouche"))->setVisible(shown);
    spin("spedHauteurSouche")->setVisible(shown);
}

void StubBackArea::placeForStub(bool shown)
{
    // Guards against a second call with the same state, which would shift the window's contents by
    // another band.
    if (shown == m_roomForStub)
        return;
    m_roomForStub = shown;
    QWidget *base = m_face.basePanel();
    auto *stub = m_stubPanel;
    // The band starts where the face stands with the stub hidden, right under the format name.
    const int bandTop = m_face.facePanel()->y();
    const int band = stub->height();
    if (shown) {
        // The widgets to move are noted when the stub opens, and the same list is moved back when
        // it closes. Looking for them again by position at closing could pick others, because
        // their places have changed in between.
        m_movedForStub.clear();
        auto below = [this](QWidget *parent, int top, const QWidget *except) {
            // Direct children are enough, because their own children move along with them and
            // would otherwise be shifted twice.
            for (QWidget *c : parent->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
                if (c != except && c->y() >= top)
                    m_movedForStub << c;
        };
        below(base, bandTop, stub);
        // bottom() is the last row inside the base panel, so adding 1 starts the search on the
        // first row beneath it. It must be read before the panel is resized below.
        below(m_w.client(), base->geometry().bottom() + 1, base);
        m_stubHiddenTop = stub->y();
        stub->move(stub->x(), bandTop);
    } else {
        stub->move(stub->x(), m_stubHiddenTop);
    }
    // A stub 80 pixels high pushes the widgets down by 80 when it opens and back up by 80 when it
    // closes; the base panel grows and shrinks by the same amount.
    const int by = shown ? band : -band;
    for (QWidget *c : std::as_const(m_movedForStub))
        if (c)
            c->move(c->x(), c->y() + by);
    if (!shown)
        m_movedForStub.clear();
    base->resize(base->width(), base->height() + by);
    // The frame is told the height of the band, or 0 once the stub is closed.
    m_w.setStubBand(shown ? band : 0);
}

// Opens the stub when it is closed and closes it when it is open, keeping the menu item and the
// two arrows in step. setChecked() doesn't emit triggered(), so updating the item doesn't call
// this handler again.
void StubBackArea::SoucheHauteClick()
{
    auto *stub = m_stubPanel;
    auto *item = m_w.ctl<QAction>(QStringLiteral("ItemSoucheHaute"));
    QWidget *up = m_stubUpButton;
    QWidget *down = m_stubDownButton;
    if (!stub->isHidden()) {
        // The save has to come before the reset and the hide, since it needs both the noted slot
        // and an open panel.
        WriteSoucheSup();
        m_loadedSlot.reset(); // what the tab holds while hidden is never saved
        placeForStub(false);
        stub->hide();
        item->setChecked(false);
        up->show();
        down->hide();
        if (m_w.faceShown())
            setStubLinesShown(true);
    } else {
        // The panel has to be shown before ReadSoucheSup, which returns at once while it is
        // hidden.
        placeForStub(true);
        stub->show();
        item->setChecked(true);
        up->hide();
        down->show();
        if (m_w.faceShown()) {
            setStubLinesShown(true); // hidden while the back showed, they stayed hidden
            line(1)->setFocus();
            ReadSoucheSup();
        } else {
            // With the back on view nothing is loaded yet. m_loadedSlot was emptied at closing, so
            // followSelection finds a different slot when the face panel is shown again and loads
            // it.
            setStubLinesShown(false);
        }
    }
}

void StubBackArea::spinChange(const char *spinName, const char *button, int lineNumber)
{
    SpinEdit *s = spin(spinName);
    // Setting "0" changes the text and so calls this handler again, and that inner call does the
    // rest of the work. This one has nothing left to do.
    if (s->text().isEmpty()) {
        s->setText(QStringLiteral("0"));
        return;
    }
    // The screen is redrawn even while the form is still starting; enabling the reset button and
    // warning about the height wait until it has been shown.
    m_face.SeeScreenLines();
    if (!m_w.formShowDone())
        return;
    m_w.ctl<QWidget>(name(button))->setEnabled(true);
    // With a height of 17, a line at 17 passes and a line at 18 brings up the warning. The value
    // isn't corrected. lineNumber must be 0 to 3, as it picks the message.
    if (lineNumber && s->value() > spin("spedHauteurSouche")->value())
        plainMessage(QString::fromLatin1(kLineWarnings[lineNumber - 1]));
}

// The caption on the stub appears and disappears with the box, whereas the two position fields and
// their labels stay in view and are merely enabled or disabled.
void StubBackArea::switchClick(const char *box, const char *caption, const char *h, const char *v, const char *lblH,
                               const char *lblV)
{
    const bool on = m_w.ctl<QCheckBox>(name(box))->isChecked();
    m_w.ctl<QWidget>(name(caption))->setVisible(on);
    for (const char *c : {h, v, lblH, lblV})
        m_w.ctl<QWidget>(name(c))->setEnabled(on);
}

// Puts the listed fields back to the given values after a Yes; No is the default button. Both
// lists must be equally long, since the index runs over the spins and is used for the values as
// well.
void StubBackArea::resetClick(const char *button, const QString &text, const QStringList &spins,
                              const QStringList &values)
{
    Prompter::Message m;
    m.caption = kAttention;
    m.text = text;
    m.icon = Prompter::Icon::Warning;
    m.buttons = {Prompter::Button::Yes, Prompter::Button::No};
    m.defaultButton = Prompter::Button::No;
    if (Prompter::instance()->message(m) == Prompter::Button::Yes) {
        for (qsizetype i = 0; i < spins.size(); ++i)
            m_w.ctl<QLineEdit>(spins[i])->setText(values[i]);
        // This has to follow the loop: the new texts run spinChange, which enables this very
        // button again.
        m_w.ctl<QWidget>(name(button))->setEnabled(false);
    }
    m_face.SeeScreenLines();
}

void StubBackArea::BtnAideSoucheClick()
{
    SoundCues::JoueRing06();
    Prompter::Message m;
    m.icon = Prompter::Icon::Information;
    // The empty strings become blank lines once the list is joined.
    m.text =
        QStringList{
            QStringLiteral("POUR  CHAQUE  FORMAT  BANCAIRE  POUVOIR  EN  CETTE  SOUCHE"),
            QString(),
            QStringLiteral("- Régler la hauteur entre 14 et 30 millimètres."),
            QString(),
            QStringLiteral("- Décaler en longueur et en hauteur les trois champs d'impression."),
            QString(),
            QStringLiteral("- Possibilité d'éditer ou coller trois lignes de texte, ou d'insérer les trois variables "
                           "ci-dessous :"),
            QString(),
            QStringLiteral("          $som$ pour la somme"),
            QStringLiteral("          $ben$  pour le bénéficiaire"),
            QStringLiteral("          $date$ pour la date"),
            QString(),
            QString(),
            QStringLiteral("NOTA : un double-clic sur l'une des lignes ; ouvrira l'onglet de réglage de cette souche."),
        }
            .join(QStringLiteral("\r\n"));
    Prompter::instance()->message(m);
}

void StubBackArea::CaptionDateSoucheClick()
{
    // Uses the same date format as the printed stub, worked out at the moment of the click.
    plainMessage(StubPrinting::ShortDate(Clock::now().date()));
}

void StubBackArea::CaptionSomSoucheClick()
{
    const ChequeDraft cheque = m_session.inHand();
    // Despite its name, this holds the amount in figures. The amount "0" is kept away from the
    // plural test and takes the singular.
    const QString &currency = cheque.amountFigures;
    const bool plural = currency != QLatin1String("0") && StubPrinting::DetectPluriel(currency);
    plainMessage(currency + u' ' + (plural ? cheque.currencyPlural : cheque.currencySingular));
}

void StubBackArea::CaptionBenSoucheClick()
{
    // Shows the same payee field of the cheque that stubContent prints.
    plainMessage(m_session.inHand().payeeCopy);
}

bool StubBackArea::lineKey(QObject *watched, int key)
{
    auto focus = [this](QWidget *w) {
        w->setFocus();
        return true;
    };
    auto amount = [this] { return m_face.amountEdit(); };
    // Walks the focus chain to the first visible, enabled widget that takes the focus by Tab, and
    // stops when it comes round to its start. It returns true even if it found none, so Enter is
    // used up either way.
    auto next = [](QWidget *from) {
        for (QWidget *w = from->nextInFocusChain(); w && w != from; w = w->nextInFocusChain())
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                w->setFocus(Qt::TabFocusReason);
                break;
            }
        return true;
    };
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    // Keys other than Enter return false here, which leaves the arrows and digits to the height
    // field itself.
    if (watched == spin("spedHauteurSouche"))
        return enter && focus(amount());
    if (watched == line(1)) {
        if (enter || key == Qt::Key_Down)
            return focus(line(2));
        if (key == Qt::Key_Up)
            return focus(amount());
    } else if (watched == line(2)) {
        if (enter)
            return next(line(2));
        if (key == Qt::Key_Up)
            return focus(line(1));
        if (key == Qt::Key_Down)
            return focus(line(3));
    } else if (watched == line(3)) {
        if (enter)
            return next(line(3));
        if (key == Qt::Key_Up)
            return focus(line(2));
        if (key == Qt::Key_Down)
            return focus(amount());
    }
    return false;
}

bool StubBackArea::eventFilter(QObject *watched, QEvent *event)
{
    // Declared outside the guarded block so that it keeps its value when a handler fails. If the
    // failure comes before it is set, the event goes on as if it had not been handled.
    bool handled = false;
    HandlerGuard::run([&] {
        switch (event->type()) {
        case QEvent::KeyPress: {
            auto *ke = static_cast<QKeyEvent *>(event);
            const bool isLine = watched == line(1) || watched == line(2) || watched == line(3);
            // Arrow keys carry no text, and Enter carries a control character, so neither plays
            // the typing sound.
            if (isLine && !ke->text().isEmpty() && ke->text().at(0).isPrint())
                SoundCues::JoueSon007();
            if (isLine || watched == spin("spedHauteurSouche"))
                handled = lineKey(watched, ke->key());
            break;
        }
        case QEvent::MouseButtonDblClick:
            if (watched == line(1) || watched == line(2)) {
                m_panel->GetOngletSoucheSup();
                handled = true;
            } else if (watched == line(3)) {
                m_panel->EditLigne3SoucheHauteDblClick();
                handled = true;
            }
            break;
        case QEvent::Enter:
            // The tooltip is put together each time the mouse enters, so it shows the sentence as
            // it reads now, even after an edit.
            for (int k = 1; k <= kLibelCount; ++k)
                if (watched == m_w.findControl(QStringLiteral("btnLibel%1Souche").arg(k)))
                    static_cast<QWidget *>(watched)->setToolTip(
                        m_w.ctl<QLineEdit>(QStringLiteral("edtLibelle%1Souche").arg(k))->text() +
                        QStringLiteral("   [Clic droit pour placer sur la ligne souhaitée]"));
            break;
        case QEvent::Show:
            // The account or format may have changed while the face was hidden, so the slot is
            // compared again here.
            if (watched == m_face.facePanel())
                followSelection();
            break;
        default:
            break;
        }
    });
    return handled || QObject::eventFilter(watched, event);
}

// Copies the state of the stub, its three switches and its line texts into the draft. The
// positions and the height aren't copied; stubContent takes them from the tab when it prints.
void StubBackArea::fillDraft(ChequeDraft &draft) const
{
    draft.stub.shown = !m_stubPanel->isHidden();
    draft.stub.date = dateBox()->isChecked();
    draft.stub.payee = payeeBox()->isChecked();
    draft.stub.amount = amountBox()->isChecked();
    for (int i = 0; i < 3; ++i)
        draft.stub.lines[std::size_t(i)] = line(i + 1)->text();
}

// Changes the fields alone. m_loadedSlot stays as it is, so the next save stores these texts under
// the loaded slot; the same goes for clearLines.
void StubBackArea::showLines(const std::array<QString, 3> &lines)
{
    for (int n = 1; n <= 3; ++n)
        line(n)->setText(lines[std::size_t(n - 1)]);
}

bool StubBackArea::linesEmpty() const
{
    // A line that holds just spaces counts as filled, because the text isn't trimmed.
    for (int n = 1; n <= 3; ++n)
        if (!line(n)->text().isEmpty())
            return false;
    return true;
}

void StubBackArea::clearLines()
{
    for (int n = 1; n <= 3; ++n)
        line(n)->clear();
}

// Joins two sources: texts, switches, payee and amount come from the draft, while the positions
// and the height are those in the tab at this moment. Changing the tab between two prints of one
// draft therefore moves its stub.
StubContent StubBackArea::stubContent(const ChequeDraft &draft) const
{
    StubContent s;
    auto value = [this](const char *n) { return m_w.ctl<SpinEdit>(name(n))->value(); };
    for (int i = 0; i < 3; ++i) {
        s.lines[i] = draft.stub.lines[std::size_t(i)];
        s.lineH[i] = m_w.ctl<SpinEdit>(QStringLiteral("seLine%1HSouche").arg(i + 1))->value();
        s.lineV[i] = m_w.ctl<SpinEdit>(QStringLiteral("seLine%1VSouche").arg(i + 1))->value();
    }
    s.date = draft.stub.date;
    s.ben = draft.stub.payee;
    s.som = draft.stub.amount;
    s.dateH = value("seDateHSouche");
    s.dateV = value("seDateVSouche");
    s.benH = value("seBenHSouche");
    s.benV = value("seBenVSouche");
    s.somH = value("seSomHSouche");
    s.somV = value("seSomVSouche");
    s.height = value("spedHauteurSouche");
    // The stub carries the day of printing from the clock, not a date taken from the draft.
    s.today = StubPrinting::ShortDate(Clock::now().date());
    s.payee = draft.payeeCopy;
    s.amount = StubPrinting::StubAmountText(draft.amountFigures, draft.currencySingular, draft.currencyPlural);
    return s;
}

void StubBackArea::PrintSoucheHaute(QPainter &canvas, const PrinterCaps &caps, const ChequeDraft &draft)
{
    // The draft decides here, not the panel: a draft filled while the stub was closed prints no
    // stub, even if the panel has been opened since.
    if (!draft.stub.shown)
        return;
    StubPrinting::Draw(canvas, StubPrinting::Elements(stubContent(draft), caps, draft.placement));
}

void StubBackArea::SauveDosCheque()
{
    // This and the next three methods pass the command straight on, so their callers need not know
    // the back.
    m_back->SauveDosCheque();
}

void StubBackArea::MontrerDosChequeClick()
{
    m_back->MontrerDosChequeClick();
}

void StubBackArea::RetournerChequeClick()
{
    m_back->RetournerChequeClick();
}

void StubBackArea::DosChequeClick()
{
    m_back->DosChequeClick();
}

void StubBackArea::BtnPrintDosChqClick()
{
    // The job is put together anew for each click. It holds pointers to the controls, so the
    // printing code reads what they contain after the question has been answered.
    BackPrinter::BtnPrintDosChqClick(m_back->printJob());
}
