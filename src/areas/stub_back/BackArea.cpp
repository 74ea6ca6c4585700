/*
 * Runs the cheque's back page: four text lines, a top and a bottom logo with positions and sizes,
 * and the print controls. Each bank format and account pair is a slot with its own keys in the
 * settings file. Turning to the back goes through AfficheDosCheque, which fills the fields from
 * the slot and remembers it in m_loadedSlot; leaving the back goes through SauveDosCheque, which
 * writes to that remembered slot and empties the page. Filling a field fires the same change
 * handlers as typing, so loading also moves logos, redraws them and toggles buttons. Unreadable
 * logos met during a load are gathered and reported once when it ends.
 */
#include "areas/stub_back/BackArea.h"

#include "areas/face/FaceArea.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "areas/stub_back/BackPrinter.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/printing/PrintPosition.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "core/stub_back/BackLogoScale.h"
#include "core/stub_back/LogoCopy.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "frame/WindowFrame.h"
#include "platform/ClickLabel.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/Cp1252Field.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/SoundCues.h"
#include "platform/SpinEdit.h"

#include <utility>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPixmap>
#include <QPushButton>
#include <QToolButton>

using Controls::make;

namespace {

// Settings file section for every key read or written here; the slot's key names separate the
// accounts inside it.
const QString kSection = QStringLiteral("DOS CHEQUE");

// Turns the plain ASCII fragments below into QString parts, from which control names and settings
// keys are assembled.
QString name(const char *s)
{
    return QString::fromLatin1(s);
}

// Indexed by Axis, and part of both control names and stored keys. Changing a letter or the order
// would break the control lookups and orphan the values users have already saved.
const char *const kAxis[2] = {"X", "Y"};
constexpr int kDefaultStep = 5;

// LinesDosChange puts these into the four lines while no format is chosen. They contain accented
// letters and are decoded there as UTF-8, unlike the fragments passed to name().
const char *const kNoFormatLines[4] = {
    "Veuillez déjà choisir un format bancaire.", "Ensuite les options de ce dos de chèque,",
    "seront toutes opérationnelles ; y compris", "la disposition de deux logos, haut et bas."};

// The error box of a stored logo key that holds no file name, per logo and axis.
QString emptyKeyText(BackArea::Logo logo, BackArea::Axis axis)
{
    const QString where = logo == BackArea::Top ? QStringLiteral("haut") : QStringLiteral("bas");
    const QString head = QStringLiteral("Le chemin du logo %1 est introuvable !\r\n\r\nAfin de neutraliser ce message "
                                        "d'erreur :\r\n")
                             .arg(where);
    // The top logo's X message has its own wording; the other three combinations share the text
    // below and differ only in the logo's name and the capital on "veuillez".
    if (logo == BackArea::Top && axis == BackArea::X)
        return head + QStringLiteral("veuillez affecter une image BMP en logo haut,suivant ce chemin :\r\nClic droit "
                                     "dans cette interface du dos > Logos > Ouvrir > Logo haut et enfin, de choisir "
                                     "une nouvelle image BMP...");
    return head + (axis == BackArea::X ? QStringLiteral("veuillez") : QStringLiteral("Veuillez")) +
           QStringLiteral(" affecter une image BMP en logo %1,\r\nsuivant ce chemin :\r\nClic droit dans cette "
                          "interface du dos > Logos > Ouvrir > Logo %1\r\net enfin, de choisir une nouvelle image "
                          "BMP...")
               .arg(where);
}

} // namespace

// The order matters: the panel and the tab are built first because buildMenus and connectHandlers
// look up controls by name and use members such as m_printButton and the lines. The handlers use
// m_settings only when they run, so it must be set before the user can trigger them.
BackArea::BackArea(WindowFrame &w, const Areas &areas, const WindowState &state, QWidget *panel, QCheckBox *fontBox)
    : QObject(w.client()->window()), m_w(w), m_areas(areas), m_state(state), m_panel(panel), m_fontBox(fontBox)
{
    buildPanel(areas.printing, areas.face.facePanel());
    buildTab(areas.shell.tab(MainShell::Tab::Back));
    buildMenus();
    connectHandlers();
}

void BackArea::buildMenus()
{
    QWidget *back = m_panel;
    auto *menu = make<QMenu>(m_w.client()->window(), QStringLiteral("PPMDosCheque"));
    connect(
        Controls::item(menu, QStringLiteral("ppmListProfEncais"), QStringLiteral("Liste des profils d'encaissement")),
        &QAction::triggered, this, guarded([this] { m_state.listProfiles(); }));
    QMenu *logos = menu->addMenu(QStringLiteral("Logos"));
    logos->setObjectName(QStringLiteral("Logohautouvrir1"));
    QMenu *open = logos->addMenu(QStringLiteral("Ouvrir..."));
    open->setObjectName(QStringLiteral("Logohaut1"));
    connect(Controls::item(open, QStringLiteral("Logohaut2"), QStringLiteral("Logo haut...")), &QAction::triggered,
            this, guarded([this] { ChargeLogoDosH(); }));
    connect(Controls::item(open, QStringLiteral("Logobas1"), QStringLiteral("Logo bas...")), &QAction::triggered, this,
            guarded([this] { ChargeLogoDosB(); }));
    QMenu *remove = logos->addMenu(QStringLiteral("Retirer logo"));
    remove->setObjectName(QStringLiteral("Retirerlogo1"));
    connect(Controls::item(remove, QStringLiteral("RetirerLogoHaut"), QStringLiteral("Haut")), &QAction::triggered,
            this, guarded([this] { RetirerLogoClick(Top); }));
    connect(Controls::item(remove, QStringLiteral("RetirerLogoBas"), QStringLiteral("Bas")), &QAction::triggered, this,
            guarded([this] { RetirerLogoClick(Bottom); }));
    connect(Controls::item(menu, QStringLiteral("ParamReglagesDos"),
                           QStringLiteral("Paramètres de réglages dos du chèque")),
            &QAction::triggered, this, guarded([this] { m_settings->GetOngletParamLogos(); }));
    // The text after the tab is only displayed in the menu's shortcut column; it does not bind the
    // key by itself.
    connect(Controls::item(menu, QStringLiteral("RetournerCheque"), QStringLiteral("Retourner le chèque\tF3")),
            &QAction::triggered, this, guarded([this] { RetournerChequeClick(); }));
    // Which entries are enabled depends on the format and the logos held at that moment, so it is
    // worked out afresh each time the menu opens.
    connect(menu, &QMenu::aboutToShow, this, guarded([this] { PPMDosChequePopup(); }));
    // The signal gives a point relative to the panel, while popup() expects screen coordinates.
    connect(back, &QWidget::customContextMenuRequested, this,
            guarded([menu, back](const QPoint &at) { menu->popup(back->mapToGlobal(at)); }));

    // The face's context menu: see the back.
    QMenu *context = m_areas.face.contextMenu();
    connect(Controls::item(context, QStringLiteral("ItemDosCheque"), QStringLiteral("Voir le dos du chèque\tF2")),
            &QAction::triggered, this, guarded([this] { MontrerDosChequeClick(); }));
    connect(Controls::item(context, QStringLiteral("ListPaieRecur"), QStringLiteral("Liste de paiements récurrents")),
            &QAction::triggered, this, guarded([this] { m_state.listRecurring(); }));
    connect(m_areas.shell.backItem(), &QAction::triggered, this, guarded([this] { DosChequeClick(); }));
}

void BackArea::connectHandlers()
{
    auto click = [this](const QString &button, auto handler) {
        connect(m_w.ctl<QToolButton>(button), &QToolButton::clicked, this, guarded(handler));
    };
    // The print button and the pictograms beside it offer the print positions.
    auto positionsMenu = [this](QWidget *w) {
        connect(w, &QWidget::customContextMenuRequested, this, guarded([this, w](const QPoint &at) {
                    m_areas.printing.ppmChoixOrientPrint()->popup(w->mapToGlobal(at));
                }));
    };
    // The cast is unchecked: the labels found by image() must have been created as ClickLabel for
    // onDoubleClick to exist.
    for (Logo k : {Top, Bottom})
        static_cast<ClickLabel *>(image(k))->onDoubleClick = guarded([this] { m_settings->GetOngletParamLogos(); });
    // n is captured by value, so each button keeps its own line number after the loop has ended.
    for (int n = 1; n <= 4; ++n)
        click(QStringLiteral("GommeDosChqL%1").arg(n), [this, n] { eraserClick(n); });
    connect(m_printButton, &QPushButton::clicked, this,
            guarded([this] { BackPrinter::BtnPrintDosChqClick(printJob()); }));
    positionsMenu(m_printButton);
    for (const PrintPosition &p : PrintPosition::all())
        positionsMenu(m_areas.printing.backPictogram(p.position));
    click(QStringLiteral("BtnAideGererDosChq"), [this] { BtnAideGererDosChqClick(); });
    click(QStringLiteral("BtnRevoirRectoChq"), [this] { RetournerChequeClick(); });
    click(QStringLiteral("btnVoirVersoChq"), [this] { MontrerDosChequeClick(); });
    click(QStringLiteral("BtnDeplacePictures"), [this] { resetClick(true); });
    click(QStringLiteral("BtnAmplitudePictures"), [this] { resetClick(false); });

    // The four lines share one handler because whether printing is offered depends on all of them
    // together.
    for (int n = 1; n <= 4; ++n)
        connect(line(n), &QLineEdit::textChanged, this, guarded([this] { LinesDosChange(); }));
    // These signals also fire when the code calls setText with a different text. AfficheDosCheque
    // relies on this to place and redraw logos, and resetClick must allow for it.
    for (Logo k : {Top, Bottom})
        for (Axis a : {X, Y}) {
            connect(position(k, a), &QLineEdit::textChanged, this, guarded([this, k, a] { positionChange(k, a); }));
            connect(step(k, a), &QLineEdit::textChanged, this, guarded([this, k, a] { stepChange(k, a); }));
        }
    connect(m_fontBox, &QCheckBox::toggled, this, guarded([this] { ChoixFontDosCustom(); }));
    m_areas.shell.PageCtrlBase()->setOnShow(m_areas.shell.tab(MainShell::Tab::Back), [this] { OngletDosChequeShow(); });
    // Key handling for the lines and the copies field is done in eventFilter, which recognises the
    // widget by comparing pointers.
    for (int n = 1; n <= 4; ++n)
        line(n)->installEventFilter(this);
    m_w.ctl<QWidget>(QStringLiteral("EditDosNbrCopies"))->installEventFilter(this);
}

// ---- controls

QLineEdit *BackArea::line(int n) const
{
    // Lines are numbered from 1 to 4 as in the control names; any other number gives null. Callers
    // here loop within that range and do not test the result.
    return n >= 1 && n <= 4 ? m_lines[std::size_t(n - 1)] : nullptr;
}

QLabel *BackArea::image(Logo logo) const
{
    return m_w.ctl<QLabel>(QStringLiteral("ImgLogoDos") + name(kLogoSuffix[logo]));
}

// This label's text serves as storage: it holds the path of the logo that belongs to the page, or
// nothing when there is none. Saving, printing and the menu's remove entries all depend on it.
QLabel *BackArea::memory(Logo logo) const
{
    return m_w.ctl<QLabel>(QStringLiteral("LabelMemoryPicture") + name(kLogoSuffix[logo]));
}

// The name is joined from prefix, axis and logo suffix: axis X gives "EditImgLogoX" followed by
// the suffix. The same axis-then-suffix order is used for the stored keys.
SpinEdit *BackArea::position(Logo logo, Axis axis) const
{
    return m_w.ctl<SpinEdit>(QStringLiteral("EditImgLogo") + name(kAxis[axis]) + name(kLogoSuffix[logo]));
}

SpinEdit *BackArea::step(Logo logo, Axis axis) const
{
    return m_w.ctl<SpinEdit>(QStringLiteral("EditDosAmplitude") + name(kAxis[axis]) + name(kLogoSuffix[logo]));
}

// Reads the format and account checked right now, which may differ from m_loadedSlot if the user
// has switched account since the page was filled.
std::optional<AccountSlot> BackArea::currentSlot() const
{
    return AccountSlot::fromSelection(m_areas.formats.checkedFormat(), m_areas.formats.checkedAccount());
}

// The key follows the current selection, not the loaded slot. Callers test for an empty key and
// then leave the settings file alone.
QString BackArea::logoKey(Logo logo) const
{
    return AccountSlot::SlotKeyName(currentSlot(), AccountSlot::Section::Back,
                                    QStringLiteral("Logo") + name(kLogoSuffix[logo]));
}

QString BackArea::logoFile(const QString &stored)
{
    // Only the part after the last slash is kept and looked up in the Param folder, so whatever
    // folder was stored is ignored. "Param/logo.bmp" has its last slash at index 5, leaving
    // "logo.bmp"; a bare name gives index -1, and mid(0) keeps it whole.
    const QString slashed = ProgramFolder::slashes(stored);
    return ProgramFolder::file(QStringLiteral("Param/") + slashed.mid(slashed.lastIndexOf(u'/') + 1));
}

// Built afresh at each click on the print button. The job refers to the live controls and its
// placement callback captures this object, so it must not outlive the BackArea.
BackPrinter::Job BackArea::printJob() const
{
    return {{memory(Top), memory(Bottom)},
            {{{position(Top, X), position(Top, Y)}, {position(Bottom, X), position(Bottom, Y)}}},
            {{{step(Top, X), step(Top, Y)}, {step(Bottom, X), step(Bottom, Y)}}},
            {line(1), line(2), line(3), line(4)},
            m_copiesEdit,
            m_fontBox,
            m_state.chosenFontName,
            &BackArea::logoFile,
            [this](PrinterDevice &device, PrintPlacement &placement) {
                return m_areas.printing.beginPositionedJob(device, placement);
            },
            &PrintingArea::currentCaps};
}

// The text is not trimmed, so a single space counts as content. The help text relies on this: a
// lone non-breaking space makes the print button appear for a cheque that carries only a logo.
bool BackArea::allLinesEmpty() const
{
    for (int n = 1; n <= 4; ++n)
        if (!line(n)->text().isEmpty())
            return false;
    return true;
}

void BackArea::setPrintControlsShown(bool shown, bool withFont)
{
    for (const char *c : {"BtnPrintDosChq", "LblDosNbrCopies", "EditDosNbrCopies"})
        m_w.ctl<QWidget>(name(c))->setVisible(shown);
    // GestionGommeDosBtnVisible passes false here so that the font box keeps its present state.
    if (withFont)
        m_fontBox->setVisible(shown);
    // When showing, the printing area decides which orientation pictograms appear; when hiding,
    // all of them go, whatever the chosen position.
    if (shown)
        m_areas.printing.VisuOrientChqDos();
    else
        for (const PrintPosition &p : PrintPosition::all())
            m_areas.printing.backPictogram(p.position)->hide();
}

void BackArea::setToolButtonsEnabled(bool on)
{
    QList<QWidget *> buttons{m_areas.shell.formatButton(), m_areas.shell.orientationButton()};
    for (int k = 1; k <= 7; ++k)
        buttons << m_areas.formats.shortcutButton(k);
    // Buttons may be null here and are then skipped.
    for (QWidget *b : buttons)
        if (b)
            b->setEnabled(on);
}

void BackArea::blankLogos()
{
    for (Logo k : {Top, Bottom}) {
        QLabel *img = image(k);
        // clearImage can leave a label at 0 by 0. A pixmap of that size would be null and could
        // not be filled, so each side is raised to at least 1.
        QPixmap white(img->size().expandedTo(QSize(1, 1)));
        white.fill(Qt::white);
        img->setPixmap(white);
    }
}

void BackArea::repaintLines()
{
    for (int n = 1; n <= 4; ++n)
        line(n)->update();
}

// ---- load and save

void BackArea::beginLoad()
{
    // Loads can nest, and only the outermost one resets the records. In turnToBack the depth goes
    // to 1, AfficheDosCheque takes it to 2 and back, RecalculeLogosDos does the same, and the
    // final endLoad reports for both. Every beginLoad needs its endLoad, or reports would stay
    // held back.
    if (m_loadDepth++ == 0) {
        m_unreadable = {};
        m_emptyTold = {};
    }
}

void BackArea::endLoad()
{
    // An inner load leaves its findings for the outer one to report.
    if (--m_loadDepth > 0)
        return;
    QStringList lines;
    for (Logo k : {Top, Bottom})
        if (!m_unreadable[k].isEmpty())
            lines << QStringLiteral("Le logo %1 ne peut pas être lu :\r\n%2")
                         .arg(k == Top ? QStringLiteral("haut") : QStringLiteral("bas"), m_unreadable[k]);
    // The records are emptied before the box is shown; the text needed is already in lines.
    m_unreadable = {};
    if (lines.isEmpty())
        return;
    Prompter::Message m;
    m.caption = QStringLiteral("ERREUR FICHIER INTROUVABLE");
    m.icon = Prompter::Icon::Error;
    m.text = lines.join(QStringLiteral("\r\n\r\n")) +
             QStringLiteral("\r\n\r\nCe logo reste vide ; les autres réglages du dos de chèque sont chargés.");
    Prompter::instance()->message(m);
}

void BackArea::clearImage(Logo logo)
{
    QLabel *img = image(logo);
    img->clear();
    // The size goes to zero as well as the picture, because drawFrom takes the side it is not
    // computing from the label's current size.
    img->resize(0, 0);
}

void BackArea::logoUnreadable(Logo logo, const QString &path)
{
    clearImage(logo);
    // During a load the path is only noted. Otherwise a short load is opened and closed around
    // this one failure, so that the box comes at once with the same wording.
    if (m_loadDepth > 0) {
        m_unreadable[logo] = path;
        return;
    }
    beginLoad();
    m_unreadable[logo] = path;
    endLoad();
}

void BackArea::AfficheDosCheque()
{
    beginLoad();
    // The destructor closes the load on every way out, including the early return when no format
    // is chosen.
    struct End {
        BackArea *a;
        ~End() { a->endLoad(); }
    } end{this};

    ChoixFontDosCustom();
    // The lines take the focus only where the user sees them, never under the face.
    const bool onBack = !m_w.faceShown();
    for (int n = 4; n >= 1; --n) {
        if (onBack)
            line(n)->setFocus();
        line(n)->update();
    }
    // The stub's entry controls and the format buttons are put away only while the back is shown:
    // loaded from the settings tab under the face, the face keeps them.
    if (onBack && !m_areas.stubBack.stubPanel()->isHidden())
        m_areas.stubBack.setStubLinesShown(false);
    if (onBack)
        setToolButtonsEnabled(false);
    if (onBack)
        line(1)->setFocus();
    m_settings->WarningParamLogosHB();
    // This pass draws with the sizes the fields hold now, before the slot's own are read. Sizes
    // that differ are redrawn through stepChange when they are set below, and turnToBack redraws
    // everything afterwards.
    for (Logo k : {Top, Bottom})
        for (Axis a : {X, Y})
            redrawStored(k, a);
    if (allLinesEmpty())
        setPrintControlsShown(false, true);
    if (m_areas.formats.noFormat()) {
        m_w.ctl<QLabel>(QStringLiteral("lblDosChq"))->setText(QStringLiteral("Format en cours : <non affecté>"));
        // Without a format the page belongs to no slot, so a later SauveDosCheque clears it
        // without writing anything.
        m_loadedSlot.reset();
        return;
    }
    const std::optional<AccountSlot> slot = currentSlot();
    if (slot) {
        const IniFile ini(SettingsFile::path());
        auto key = [&](const QString &item) { return slot->keyName(AccountSlot::Section::Back, item); };
        // A missing key gives an empty text, which marks the slot as having no logo.
        for (Logo k : {Top, Bottom})
            memory(k)->setText(ini.ReadString(kSection, key(QStringLiteral("Logo") + name(kLogoSuffix[k])), QString()));
        // A line without a key keeps what the page holds, unless the page holds another slot's lines
        // (loaded under the face and never saved) or the instructions shown without a format.
        const bool foreign = m_loadedSlot ? *m_loadedSlot != *slot : !allLinesEmpty();
        for (int n = 1; n <= 4; ++n) {
            const QString item = key(QStringLiteral("DosChqL%1").arg(n));
            if (ini.ValueExists(kSection, item))
                line(n)->setText(ini.ReadString(kSection, item, QString()));
            else if (foreign)
                line(n)->clear();
        }
        // A text that differs from the field's goes through positionChange, which moves the logo
        // and enables the reset button; the check at the end of this method may disable it again.
        for (Logo k : {Top, Bottom})
            for (Axis a : {X, Y})
                position(k, a)->setText(
                    ini.ReadString(kSection, key(QStringLiteral("Logo") + name(kAxis[a]) + name(kLogoSuffix[k])),
                                   QString::number(kDefaultPos[k][a])));
        for (Logo k : {Top, Bottom})
            for (Axis a : {X, Y})
                step(k, a)->setText(
                    ini.ReadString(kSection, key(QStringLiteral("LogoAmp") + name(kAxis[a]) + name(kLogoSuffix[k])),
                                   QString::number(kDefaultStep)));
    }
    // Set only now, because the foreign test above needs the previous value. SauveDosCheque writes
    // to this slot, and an empty one means there is nowhere to write.
    m_loadedSlot = slot;
    // Positions equal to what the fields held raise no change: the logos are placed here too.
    moveLogo(Top);
    moveLogo(Bottom);
    m_w.ctl<QLabel>(QStringLiteral("lblDosChq"))
        ->setText(QStringLiteral("Format en cours : ") + m_areas.formats.chosenFormatLabel()->text());
    // Filling or clearing lines above goes through LinesDosChange and sets the flag. With no text
    // and no logo there is nothing worth saving, so it is reset.
    if (allLinesEmpty() && memory(Top)->text().isEmpty() && memory(Bottom)->text().isEmpty())
        m_modified = false;
    // A reset button is useful only if some value differs from its default. The comparison is on
    // text, so "05" does not count as the default 5. The buttons are only disabled here; enabling
    // them is left to the change handlers.
    bool positionsAtDefault = true, stepsAtDefault = true;
    for (Logo k : {Top, Bottom})
        for (Axis a : {X, Y}) {
            positionsAtDefault = positionsAtDefault && position(k, a)->text() == QString::number(kDefaultPos[k][a]);
            stepsAtDefault = stepsAtDefault && step(k, a)->text() == QString::number(kDefaultStep);
        }
    if (positionsAtDefault)
        m_w.ctl<QWidget>(QStringLiteral("BtnDeplacePictures"))->setEnabled(false);
    if (stepsAtDefault)
        m_w.ctl<QWidget>(QStringLiteral("BtnAmplitudePictures"))->setEnabled(false);
}

void BackArea::SauveDosCheque()
{
    if (!m_w.formShowDone())
        return;
    // A page with neither a logo nor a change is left as it is: nothing is written and no field is
    // cleared.
    if (memory(Top)->text().isEmpty() && memory(Bottom)->text().isEmpty() && !m_modified)
        return;
    // From here the page is being left, so the buttons put away by AfficheDosCheque come back. The
    // logo keys are not written below, since chargeLogo and RetirerLogoClick store their changes
    // at once.
    setToolButtonsEnabled(true);
    memory(Top)->clear();
    memory(Bottom)->clear();
    // The page is saved under the slot it was loaded for, even when the account changed since.
    const std::optional<AccountSlot> slot = m_loadedSlot;
    // Forgotten as soon as it is copied, so that a second call cannot write the emptied fields
    // over the slot.
    m_loadedSlot.reset();
    if (slot) {
        // The values are collected and written together by save(), whose failure is raised as an
        // error.
        IniFile batch(SettingsFile::path(), IniFile::Mode::Batch);
        auto key = [&](const QString &item) { return slot->keyName(AccountSlot::Section::Back, item); };
        for (int n = 1; n <= 4; ++n)
            batch.WriteString(kSection, key(QStringLiteral("DosChqL%1").arg(n)), line(n)->text());
        QString bad;
        // The first text that is not a whole number stops all later numbers. If the bottom X
        // position is bad, the lines and both top positions are still saved, while the bottom
        // positions and all sizes keep their stored values; the error is raised after the save.
        auto number = [&](SpinEdit *s, const QString &item) {
            if (!bad.isEmpty())
                return;
            bool ok = false;
            const int v = s->text().trimmed().toInt(&ok);
            if (!ok) {
                bad = s->text();
                return;
            }
            batch.WriteInteger(kSection, key(item), v);
        };
        for (Logo k : {Top, Bottom})
            for (Axis a : {X, Y})
                number(position(k, a), QStringLiteral("Logo") + name(kAxis[a]) + name(kLogoSuffix[k]));
        for (Logo k : {Top, Bottom})
            for (Axis a : {X, Y})
                number(step(k, a), QStringLiteral("LogoAmp") + name(kAxis[a]) + name(kLogoSuffix[k]));
        if (!batch.save())
            throw FileWriteError(SettingsFile::path());
        // Raised before the fields are cleared, so the wrong value stays on the page for the user
        // to see.
        if (!bad.isEmpty())
            throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(bad));
    }
    m_modified = false;
    for (int n = 1; n <= 4; ++n)
        line(n)->clear();
    // The white pictures take the place of the logos without changing the labels' sizes, unless a
    // size was zero.
    blankLogos();
}

// ---- logos

bool BackArea::drawFrom(Logo logo, Axis axis, const QString &path)
{
    // Loaded before anything is touched, so a file that cannot be read leaves the label unchanged
    // and the caller decides what to show.
    QImage picture(path);
    if (picture.isNull())
        return false;
    QLabel *img = image(logo);
    // A field that is not a number counts as 0 here.
    const int percent = BackLogoScale::LogoScalePercent(step(logo, axis)->text().toInt());
    QSize size = img->size();
    // Each call sets one side and keeps the other, so a full redraw takes an X call and a Y call.
    // The division drops the fraction: 301 pixels at 50 percent give 15050 / 100 = 150.
    if (axis == X)
        size.setWidth(picture.width() * percent / 100);
    else
        size.setHeight(picture.height() * percent / 100);
    // Starting from a cleared label, a 200 by 100 picture at 50 percent first becomes 100 by 0 and
    // shows nothing; the Y call then makes it 100 by 50 and draws it. The size must therefore be
    // kept even when the picture is cleared.
    if (size.isEmpty()) {
        img->clear();
    } else {
        img->setPixmap(QPixmap::fromImage(picture.convertToFormat(QImage::Format_RGB888)
                                              .scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    }
    img->resize(size);
    return true;
}

// Takes the picture from the settings file for the current selection, not from the memory label,
// and redraws one side only.
void BackArea::redrawStored(Logo logo, Axis axis)
{
    if (m_loadDepth > 0 && !m_unreadable[logo].isEmpty())
        return; // told once at the end of the load
    const QString key = logoKey(logo);
    const IniFile ini(SettingsFile::path());
    if (key.isEmpty() || !ini.ValueExists(kSection, key)) {
        // The slot has no logo: a picture drawn for another slot must not stay on show, since only
        // the logo the page holds prints.
        if (memory(logo)->text().isEmpty())
            clearImage(logo);
        return;
    }
    const QString value = ini.ReadString(kSection, key, QString());
    // The key exists but names no file. std::exchange returns the old flag and sets it, so the
    // first axis shows the box and later ones in the same load stay quiet; outside a load every
    // call shows it.
    if (value.isEmpty()) {
        // Within one turn or load the box comes once per logo.
        if (m_loadDepth > 0 && std::exchange(m_emptyTold[logo], true))
            return;
        Prompter::Message m;
        m.caption = QStringLiteral("ERREUR FICHIER INTROUVABLE");
        m.icon = Prompter::Icon::Error;
        m.text = emptyKeyText(logo, axis);
        Prompter::instance()->message(m);
        return;
    }
    // The stored value is always resolved to the Param folder, wherever it was written to point.
    const QString path = logoFile(value);
    if (!drawFrom(logo, axis, path))
        logoUnreadable(logo, path);
}

// The surrounding load merges the failures of the four passes, so two unreadable logos give one
// box rather than several.
void BackArea::RecalculeLogosDos()
{
    beginLoad();
    redrawStored(Top, X);
    redrawStored(Top, Y);
    redrawStored(Bottom, X);
    redrawStored(Bottom, Y);
    endLoad();
}

void BackArea::chargeLogo(Logo logo)
{
    // A logo is stored per slot, so it cannot be chosen before a format is.
    if (!m_w.formShowDone() || m_areas.formats.noFormat())
        return;
    const bool top = logo == Top;
    Prompter::FileChoice choice;
    choice.caption = top ? QStringLiteral("Ouvrir le fichier image .BMP du logo haut...")
                         : QStringLiteral("Ouvrir le fichier image .BMP du logo bas...");
    choice.filters = QStringLiteral("Fichiers images (*.BMP) (*.bmp *.BMP)");
    choice.defaultSuffix = QStringLiteral("BMP");
    choice.folder = SpecialFolder(0);
    const std::optional<QString> chosen = Prompter::instance()->openFile(choice);
    if (!chosen)
        return;
    // A picture that cannot be read is refused before anything is copied or stored.
    if (QImage(*chosen).isNull())
        throw QuillaneError(QStringLiteral("Le fichier %1 n'est pas une image lisible.").arg(*chosen));
    QString error;
    const QString copy = LogoCopy::intoFolder(*chosen, DonneFolderAppli() + QStringLiteral("Param/"), &error);
    if (copy.isEmpty())
        throw QuillaneError(QStringLiteral("L'image du logo n'a pas pu être copiée dans le dossier Param.\r\n\r\n") +
                            error);
    // The label now holds the copy's path, while after a load it holds the short stored form. Both
    // work for printing because logoFile keeps only the file name.
    memory(logo)->setText(copy);
    // Both sides are needed: the first call alone would keep the height of the previous logo.
    drawFrom(logo, X, copy);
    drawFrom(logo, Y, copy);
    Prompter::Message m;
    m.caption = QStringLiteral("Ouverture image logo...");
    m.icon = Prompter::Icon::Information;
    m.text =
        QStringLiteral("Une copie de l'image de ce logo %1, a été automatiquement déposée, dans votre dossier "
                       "nommé Param de Quillane Portable, suivant ce chemin : \r\n\r\n%2")
            .arg(top ? QStringLiteral("haut") : QStringLiteral("bas"), DonneFolderAppli() + QStringLiteral("Param/")) +
        QStringLiteral("\r\n\r\nCette image sera précieusement conservée exactement au même endroit.");
    Prompter::instance()->message(m);
    // Only the folder name and file name are stored: a copy called "logo.bmp" becomes
    // "Param\logo.bmp". With an empty key the logo stays on the page without being recorded.
    const QString key = logoKey(logo);
    if (!key.isEmpty())
        IniFile(SettingsFile::path())
            .WriteString(kSection, key, QStringLiteral("Param\\") + QFileInfo(copy).fileName());
}

void BackArea::RetirerLogoClick(Logo logo)
{
    // Emptying the label is what takes the logo out of printing and out of the save test. The
    // picture file in the Param folder is kept; only the slot's key is deleted below.
    memory(logo)->clear();
    QLabel *img = image(logo);
    QPixmap white(img->size().expandedTo(QSize(1, 1)));
    white.fill(Qt::white);
    img->setPixmap(white);
    // PPMDosChequePopup sets this entry again from the memory label the next time the menu opens.
    m_w.ctl<QAction>(logo == Top ? QStringLiteral("RetirerLogoHaut") : QStringLiteral("RetirerLogoBas"))
        ->setEnabled(false);
    repaintLines();
    const QString key = logoKey(logo);
    if (!key.isEmpty())
        IniFile(SettingsFile::path()).DeleteKey(kSection, key);
}

void BackArea::moveLogo(Logo logo)
{
    // The fields hold millimetres, converted here to screen pixels for each direction. A text that
    // is not a number places the logo at 0 on that axis.
    image(logo)->move(MillimetresToScreenX(position(logo, X)->text().toInt()),
                      MillimetresToScreenY(position(logo, Y)->text().toInt()));
    repaintLines();
}

void BackArea::positionChange(Logo logo, Axis axis)
{
    SpinEdit *s = position(logo, axis);
    // Writing "0" fires this handler again, and that second call moves the logo, so the first one
    // stops here.
    if (s->text().isEmpty()) {
        s->setText(QStringLiteral("0"));
        return;
    }
    moveLogo(logo);
    m_w.ctl<QWidget>(QStringLiteral("BtnDeplacePictures"))->setEnabled(true);
}

void BackArea::stepChange(Logo logo, Axis axis)
{
    // Fields filled before the window has finished showing cause no redraw.
    if (!m_w.formShowDone())
        return;
    SpinEdit *s = step(logo, axis);
    // As in positionChange, the handler runs again for the "0" and does the work then.
    if (s->text().isEmpty()) {
        s->setText(QStringLiteral("0"));
        return;
    }
    // The focus goes to line 1 only on the back and when the field itself does not hold it.
    for (int n = 4; n >= 1; --n)
        line(n)->update();
    if (!m_w.faceShown() && QApplication::focusWidget() != s)
        line(1)->setFocus();
    // Only the axis that changed is rescaled; the other side keeps its size.
    redrawStored(logo, axis);
    m_w.ctl<QWidget>(QStringLiteral("BtnAmplitudePictures"))->setEnabled(true);
}

void BackArea::resetClick(bool positions)
{
    QStringList text{QStringLiteral("VOTRE ATENTION S'IL VOUS PLAÎT"),
                     QString(),
                     positions ? QStringLiteral("Avant toute modification : il est recommandé d'effectuer une")
                               : QStringLiteral("Avant toute modification : il est recommandé  d'effectuer une"),
                     QStringLiteral("sauvegarde de votre fichier personnel d'initialisation, mémorisant"),
                     QStringLiteral("également les données de ces réglages de disposition de logos."),
                     QStringLiteral("Option en menu : \"Sauvegarde fichier des paramètres de réglage\"."),
                     QString(),
                     positions ? QStringLiteral("SOUHAITEZ-VOUS REMETTRE LES VALEURS D'ORIGINES DES RÉGLAGES "
                                                "HORIZONTAUX ET VERTICAUX ?")
                               : QStringLiteral("SOUHAITEZ-VOUS REMETTRE LES VALEURS D'ORIGINES DES AMPLITUDES DE "
                                                "LOGOS ?"),
                     QStringLiteral("(Non conseillé)")};
    Prompter::Message m;
    m.caption = QStringLiteral("Format de chèques en cours : ") + m_areas.formats.chosenFormatLabel()->text();
    m.text = text.join(QStringLiteral("\r\n"));
    m.icon = Prompter::Icon::Warning;
    m.buttons = {Prompter::Button::Yes, Prompter::Button::No};
    m.defaultButton = Prompter::Button::No;
    // Anything but an explicit yes leaves all values alone, and No is the default button.
    if (Prompter::instance()->message(m) != Prompter::Button::Yes)
        return;
    // Only the fields change here, and their handlers move or redraw the logos. The values reach
    // the settings file when SauveDosCheque next writes the page.
    for (Logo k : {Top, Bottom})
        for (Axis a : {X, Y}) {
            if (positions)
                position(k, a)->setText(QString::number(kDefaultPos[k][a]));
            else
                step(k, a)->setText(QString::number(kDefaultStep));
        }
    // This must come after the loop, because each changed field enables the button again.
    m_w.ctl<QWidget>(positions ? QStringLiteral("BtnDeplacePictures") : QStringLiteral("BtnAmplitudePictures"))
        ->setEnabled(false);
}

// ---- turning over

void BackArea::turnToBack()
{
    // The face is hidden first because AfficheDosCheque asks faceShown() whether it may take the
    // focus and put the entry controls away.
    m_areas.face.facePanel()->hide();
    beginLoad();
    struct End {
        BackArea *a;
        ~End() { a->endLoad(); }
    } end{this};
    AfficheDosCheque();
    // Comes second on purpose: the slot's sizes and memory labels are now filled, so this pass
    // draws with the loaded values and clears a logo the slot does not have.
    RecalculeLogosDos();
}

void BackArea::MontrerDosChequeClick()
{
    // If the back is already on show, reloading it would replace unsaved typing with the stored
    // lines.
    if (!m_w.formShowDone() || !m_w.faceShown())
        return;
    turnToBack();
}

void BackArea::DosChequeClick()
{
    if (!m_w.formShowDone())
        return;
    // Works as a switch: from the face it loads the back, from the back it saves the page and then
    // restores the face.
    if (m_w.faceShown()) {
        turnToBack();
    } else {
        SauveDosCheque();
        m_areas.face.facePanel()->show();
        m_areas.face.amountEdit()->setFocus();
        if (!m_areas.stubBack.stubPanel()->isHidden())
            m_areas.stubBack.setStubLinesShown(true);
        setToolButtonsEnabled(true);
    }
    m_settings->WarningParamSignature();
    m_settings->WarningParamLogosHB();
}

// Does nothing when the face is already shown. The logos and buttons are restored here as well as
// in SauveDosCheque, because that method returns early when there is nothing to save.
void BackArea::RetournerChequeClick()
{
    if (m_w.faceShown())
        return;
    m_areas.face.facePanel()->show();
    m_areas.face.amountEdit()->setFocus();
    blankLogos();
    if (!m_areas.stubBack.stubPanel()->isHidden())
        m_areas.stubBack.setStubLinesShown(true);
    setToolButtonsEnabled(true);
    m_settings->WarningParamSignature();
    SauveDosCheque();
}

void BackArea::OngletDosChequeShow()
{
    // The page is loaded under the face only. When the back is on show it is already filled, and a
    // reload could overwrite lines not yet saved.
    if (m_w.faceShown())
        AfficheDosCheque();
}

// ---- lines

void BackArea::LinesDosChange()
{
    // Typing is replaced by the instructions while no format is chosen. Each setText may call this
    // handler again, but an unchanged text sends no signal, so the calls stop once all four lines
    // hold their text. The instructions do not count as a change to save.
    if (m_areas.formats.noFormat()) {
        for (int n = 1; n <= 4; ++n)
            line(n)->setText(QString::fromUtf8(kNoFormatLines[n - 1]));
        m_modified = false;
        return;
    }
    // Set for every change, including the ones made while loading; AfficheDosCheque resets it when
    // the page turns out to be empty.
    m_modified = true;
    setPrintControlsShown(!allLinesEmpty(), true);
}

void BackArea::eraserClick(int n)
{
    if (!line(n)->text().isEmpty())
        SoundCues::JoueSon003();
    line(n)->clear();
    line(n)->setFocus();
    // Clearing a line that was already empty sends no signal, so the print controls are brought up
    // to date here in either case.
    GestionGommeDosBtnVisible();
}

void BackArea::GestionGommeDosBtnVisible()
{
    setPrintControlsShown(!allLinesEmpty(), false);
}

void BackArea::PPMDosChequePopup()
{
    // The Logos submenu is switched off as a whole without a format, which covers opening and
    // removing alike. The two remove entries also need a logo in the memory label.
    const bool format = !m_areas.formats.noFormat();
    m_w.ctl<QAction>(QStringLiteral("ppmListProfEncais"))->setEnabled(format);
    m_w.ctl<QMenu>(QStringLiteral("Logohautouvrir1"))->menuAction()->setEnabled(format);
    m_w.ctl<QAction>(QStringLiteral("RetournerCheque"))->setEnabled(format);
    m_w.ctl<QAction>(QStringLiteral("RetirerLogoHaut"))->setEnabled(!memory(Top)->text().isEmpty());
    m_w.ctl<QAction>(QStringLiteral("RetirerLogoBas"))->setEnabled(!memory(Bottom)->text().isEmpty());
}

void BackArea::ChoixFontDosCustom()
{
    const QString family = m_fontBox->isChecked() ? m_state.chosenFontName : QStringLiteral("Courier New");
    for (int n = 1; n <= 4; ++n) {
        // Starting from the line's own font changes the family only and keeps its size and style.
        // The same check box and font name are handed to the print job.
        QFont f = line(n)->font();
        f.setFamily(family);
        line(n)->setFont(f);
    }
}

void BackArea::BtnAideGererDosChqClick()
{
    SoundCues::JoueRing06();
    const QString print = QStringLiteral("\"Imprimer\"");
    Prompter::Message m;
    m.icon = Prompter::Icon::Information;
    m.text =
        QStringList{
            QStringLiteral("INFORMATIONS DOS DE CHÈQUE"),
            QString(),
            QStringLiteral("Si vous tapez au moins un caractère, le bouton ") + print + QStringLiteral(" apparaîtra."),
            QString(),
            QStringLiteral("N'oubliez pas le menu contextuel (clic droit souris), afin de découvrir les diverses "
                           "possibilités de réglage de cette interface du dos de chèques."),
            QString(),
            QStringLiteral("Tous les formats bancaires et tous les comptes disposent de leurs propres mémoires des "
                           "quatre lignes de libellés du dos de chèques, mais également valable pour le logo haut et "
                           "le logo bas."),
            QString(),
            QStringLiteral("Vous avez réalisé un logo en image BMP, auquel figure également le numéro de votre compte "
                           "bancaire ?"),
            QStringLiteral("Et vous souhaitez tout de même, ne rien inscrire sur les lignes, mais que le bouton ") +
                print + QStringLiteral(" soit visible ?"),
            QString(),
            QStringLiteral("Il vous suffit tout simplement d'ajouter un signe \"espace\" sur une seule des trois "
                           "lignes en tapant  : Alt + 0160."),
            QStringLiteral("Ce sera mémorisé lors du prochain lancement de ce programme, et le bouton ") + print +
                QStringLiteral(" deviendra visible."),
        }
            .join(QStringLiteral("\r\n"));
    Prompter::instance()->message(m);
}

// ---- keys

bool BackArea::lineKey(int n, QKeyEvent *event)
{
    const int next = n % 4 + 1;
    const int previous = (n + 2) % 4 + 1;
    const int key = event->key();
    if (event->type() == QEvent::KeyPress) {
        const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
        // The sound comes for Enter and printable characters only, so arrows, Backspace and the
        // like are silent.
        if (enter || (!event->text().isEmpty() && event->text().at(0).isPrint()))
            SoundCues::JoueSon007();
        if (enter) {
            // Enter is reported as handled, so the line edit never sees it. Other key presses go
            // on to the edit and type as usual.
            line(next)->setFocus();
            return true;
        }
        return false;
    }
    // Reached only for key releases: the arrows move when let go, whereas Enter moves when
    // pressed. The event is still passed on.
    if (key == Qt::Key_Down)
        line(next)->setFocus();
    else if (key == Qt::Key_Up)
        line(previous)->setFocus();
    return false;
}

bool BackArea::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type t = event->type();
    // Other events take the default path at once, since this filter sees everything sent to the
    // watched fields.
    if (t != QEvent::KeyPress && t != QEvent::KeyRelease)
        return QObject::eventFilter(watched, event);
    bool handled = false;
    HandlerGuard::run([&] {
        auto *ke = static_cast<QKeyEvent *>(event);
        for (int n = 1; n <= 4; ++n)
            if (watched == line(n)) {
                handled = lineKey(n, ke);
                return;
            }
        // Tested on release, once the edit has applied the key. Deleting the last digit therefore
        // puts "1" back at once, and the number of copies is not left empty by typing.
        if (t == QEvent::KeyRelease && watched == m_w.findControl(QStringLiteral("EditDosNbrCopies")) &&
            static_cast<QLineEdit *>(watched)->text().isEmpty())
            static_cast<QLineEdit *>(watched)->setText(QStringLiteral("1"));
    });
    // A handled key stops here; anything else is left to the default filter, which lets it through
    // to the field.
    return handled || QObject::eventFilter(watched, event);
}
