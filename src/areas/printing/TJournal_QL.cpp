/*
 * Shows the journal of the selected format, keeps the CSV choice in the settings and switches the
 * journal on or off. The constructor restores the CSV choice; the first show runs FormShow, which
 * calls DirectPrevisu to open the file. loadStep then feeds the viewer slice by slice, in a plain
 * loop for a small file or from the m_loader timer for a large one, until finishLoading. An open
 * m_file marks a running load, and stopLoading is the one place that undoes it, on success,
 * failure and closing alike.
 */
#include "areas/printing/TJournal_QL.h"

#include "areas/face/FaceArea.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/JournalCommands.h"
#include "areas/printing/PrintingArea.h"
#include "core/cheque/JournalSchema.h"
#include "core/printing/JournalCsvExport.h"
#include "core/printing/JournalFile.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "platform/Clock.h"
#include "platform/ColorPanel.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStatusBar>
#include <QTextCursor>
#include <QTimer>

#include <algorithm>

namespace {
// A journal up to this size is put into the viewer at once; a larger one by slices of the
// second size, between which the window keeps answering.
constexpr qsizetype kDirectBytes = 1 << 20;
// 256 KiB. A journal of exactly 1 MiB still loads at once, in four steps, while one of 3 MiB takes
// twelve turns of the timer.
constexpr qsizetype kSliceBytes = 1 << 18;
} // namespace

TJournal_QL::TJournal_QL(JournalCommands &commands, QWidget *parent)
    : QDialog(parent ? parent : &commands.context().window), m_commands(commands)
{
    const Buttons buttons = buildLayout();
    // loadStep has already stopped the timer, through stopLoading, by the time it returns false or
    // throws, so a read error is not raised again at each tick.
    connect(m_loader, &QTimer::timeout, this, guarded([this] {
                if (!loadStep())
                    m_loader->stop();
            }));
    // toggled comes from the button that goes off as well as from the one that goes on; testing on
    // stores the value once for each change.
    for (QRadioButton *rb : {m_semicolon, m_comma, m_tab})
        connect(rb, &QRadioButton::toggled, this, guarded([this](bool on) {
                    if (on)
                        storeFromControls();
                }));
    // clicked, unlike toggled, does not fire when code sets the box. That is why FormCreate has to
    // store the value itself at its end.
    connect(m_optional, &QCheckBox::clicked, this, guarded([this] { storeFromControls(); }));
    connect(buttons.exportCsv, &QPushButton::clicked, this, guarded([this] { m_commands.ExportCsvClick(); }));
    connect(buttons.warning, &QPushButton::clicked, this, guarded([] {
                Prompter::instance()->warning(
                    QStringLiteral("Gare aux doublons..."),
                    QStringLiteral("Si l'activation du journal des écritures est effectuée :\r\nTOUTES les écritures "
                                   "seront enregistrées, même si l'imprimante n'est pas branchée ; si elle manque de "
                                   "papier ou d'encre ; pour toute autre raison si elle refuse de démarrer, alors gare "
                                   "aux doublons ! "));
            }));
    connect(buttons.helpManage, &QPushButton::clicked, this, guarded([] {
                Prompter::instance()->information(
                    QStringLiteral("Gérer le journal des écritures..."),
                    QStringLiteral("Permettre directement de :\r\n\r\nConsulter, modifier, écrire, effacer, "
                                   "copier/coller, imprimer le journal des écritures, suivant ce chemin :\r\n\r\n") +
                        DonneFolderAppli() + QStringLiteral("Param/"));
            }));
    connect(buttons.helpSwitch, &QPushButton::clicked, this, guarded([] {
                Prompter::instance()->information(
                    QStringLiteral("Activation du journal des écritures..."),
                    QStringLiteral("Activer ou non la possibilité d'enregistrer dans le journal, toutes les écritures "
                                   "des chèques qui seront éditées au fur et à mesure."));
            }));
    HandlerGuard::run([this] { FormCreate(); });
}

void TJournal_QL::FormCreate()
{
    const QString format = m_commands.context().formats.chosenFormatLabel()->text();
    setWindowTitle(kDesignCaption + QStringLiteral(" sur format ") + format);
    findChild<QGroupBox *>(QStringLiteral("GroupBox1"))
        ->setTitle(QStringLiteral(" Fichier CSV sur format ") + format + QLatin1Char(' '));
    // Has to follow the new title, whose width it measures.
    fitColumnToCaption();
    IniFile ini(SettingsFile::path());
    if (!ini.ValueExists(QStringLiteral("SHOW"), QStringLiteral("Csv")))
        return; // the design state: semicolon, no optional line
    const int stored = ini.ReadInteger(QStringLiteral("SHOW"), QStringLiteral("Csv"), 1);
    if (stored < 1 || stored > 6)
        return; // 77, 78 and others stay stored until a control is clicked
    // The values run in pairs, odd without and even with the optional line: 1 and 2 semicolon, 3
    // and 4 comma, 5 and 6 tab. For 4, (4 - 1) / 2 = 1 picks the comma and 4 % 2 == 0 ticks the
    // box.
    QRadioButton *radios[] = {m_semicolon, m_comma, m_tab};
    // Ticking the controls stores the value again, as the user's click would.
    radios[(stored - 1) / 2]->setChecked(true);
    m_optional->setChecked(stored % 2 == 0);
    // Needed to end on the right value: with 4 stored, ticking the comma writes 3 while the box is
    // still unticked, and this call writes 4 again.
    storeFromControls();
}

// Keeps the right edge of the column at 668 and lets it grow to the left, at the cost of the
// viewer. A title that needs 250 pixels gives left = 418 and a viewer 398 wide; the limits of 198
// and 420 keep the viewer between 450 and 228.
void TJournal_QL::fitColumnToCaption()
{
    constexpr int kRight = 668, kNarrowest = 198, kWidest = 420;
    auto *group = findChild<QGroupBox *>(QStringLiteral("GroupBox1"));
    const int needed = QFontMetrics(group->font()).horizontalAdvance(group->title()) + 16;
    const int width = std::clamp(needed, kNarrowest, kWidest);
    const int left = kRight - width;
    for (QWidget *c :
         {static_cast<QWidget *>(m_manage), static_cast<QWidget *>(m_switch), static_cast<QWidget *>(group)})
        c->setGeometry(left, c->y(), width, c->height());
    for (const char *help : {"BtnAideGererJournal", "BtnAideActiverJournal"}) {
        auto *b = findChild<QWidget *>(QString::fromLatin1(help));
        b->move(width - 32, b->y());
    }
    m_editor->resize(left - 20, m_editor->height());
    m_progress->resize(left - 20, m_progress->height());
}

void TJournal_QL::storeFromControls()
{
    // The reverse of the reading in FormCreate. With neither comma nor tab ticked the base is 1,
    // the semicolon.
    const int base = m_comma->isChecked() ? 3 : m_tab->isChecked() ? 5 : 1;
    storeCsv(base + (m_optional->isChecked() ? 1 : 0));
}

void TJournal_QL::storeCsv(int value)
{
    IniFile ini(SettingsFile::path());
    // A failed write is reported here and goes no further, so the callers carry on and the
    // controls keep their new state.
    try {
        ini.WriteInteger(QStringLiteral("SHOW"), QStringLiteral("Csv"), value);
    } catch (const FileWriteError &e) {
        m_commands.context().reportWriteFailure(e.text());
    }
}

void TJournal_QL::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Later show events, such as a return from the minimised state, must not read the whole
    // journal again.
    if (m_shown)
        return;
    m_shown = true;
    HandlerGuard::run([this] { FormShow(); });
}

void TJournal_QL::FormShow()
{
    m_commands.context().face.paintInFaceColour(m_panel1);
    // The light on the main window holds the on or off state. isHidden asks about the light
    // itself, whatever its parents do.
    setJournalState(!m_commands.context().printing.journalLed()->isHidden());
    DirectPrevisu();
}

void TJournal_QL::setJournalState(bool on)
{
    // The colour is more than display: BtnPanelActiveJournalClick reads the state back from it, so
    // both places have to use the same two constants.
    m_switch->setColor(on ? kLime : kRed);
    m_switchText->setText(on ? QStringLiteral("Journal activé") : QStringLiteral("Journal non activé"));
}

void TJournal_QL::DirectPrevisu()
{
    // Drops a load that is still running, so that two journals cannot mix in the viewer.
    stopLoading();
    m_editor->clear();
    m_editor->setStyleSheet(QStringLiteral("QPlainTextEdit { background: rgb(225, 234, 205); }"));
    const QString path = JournalFile::GetPathJournal(m_commands.selection());
    if (!QFileInfo::exists(path)) {
        SoundCues::JoueSon000();
        Prompter::instance()->information(QString(), JournalCommands::CommonMissingMessage);
        return;
    }
    if (const QString what = FileOps::notAFileMessage(path); !what.isEmpty())
        throw QuillaneError(what);
    // Set only after the early exits above, which do not go through stopLoading and would leave
    // the wait cursor on.
    setCursor(Qt::WaitCursor);
    // m_file is set before the open is tried, because stopLoading restores the cursor only when
    // there is a file to drop.
    m_file = std::make_unique<QFile>(path);
    if (!m_file->open(QIODevice::ReadOnly)) {
        stopLoading();
        throw QuillaneError(QStringLiteral("Impossible de lire le fichier %1").arg(QDir::toNativeSeparators(path)));
    }
    m_counter = std::make_unique<JournalCsvExport::EntryCounter>();
    m_bytes.clear();
    m_bytes.reserve(m_file->size());
    m_loaded = 0;
    m_pendingBreak = false;
    // Spares a repaint for each slice. stopLoading turns painting on again, so each way out of a
    // load has to pass through it.
    m_editor->setUpdatesEnabled(false);
    if (m_file->size() <= kDirectBytes) {
        while (loadStep()) {
        }
        return;
    }
    // A large journal is read, counted and put into the viewer by slices between which the
    // window keeps answering, under a progress bar; closing the window stops it.
    m_progress->setRange(0, int(m_file->size() / 1024));
    m_progress->setValue(0);
    m_progress->show();
    m_loader->start();
}

bool TJournal_QL::loadStep()
{
    const QByteArray more = m_file->read(kSliceBytes);
    if (more.isEmpty() && m_file->error() != QFileDevice::NoError) {
        // The name is copied first, as stopLoading destroys the file object.
        const QString name = m_file->fileName();
        stopLoading();
        throw QuillaneError(QStringLiteral("Impossible de lire le fichier %1").arg(QDir::toNativeSeparators(name)));
    }
    m_bytes += more;
    // An empty read without an error also counts as the end, so a file that became shorter while
    // being read cannot keep the load going for ever.
    const bool all = m_file->atEnd() || more.isEmpty();
    // Whole lines only, so that no CR LF is split between two slices.
    const qsizetype end = all ? m_bytes.size() : m_bytes.lastIndexOf('\n') + 1;
    // If 262144 bytes are read and the last LF is at index 262100, end is 262101 and the remaining
    // 43 bytes wait for the next slice. With no LF at all, lastIndexOf gives -1, end is 0 and
    // nothing is inserted yet.
    if (end > m_loaded) {
        // A view into m_bytes, not a copy; it holds only until the next step appends to m_bytes.
        const QByteArrayView slice = QByteArrayView(m_bytes).sliced(m_loaded, end - m_loaded);
        m_counter->add(slice);
        // Line 4 of the journal window's algorithm: the caption follows every entry found.
        if (m_counter->entries() > 0)
            m_count->setText(QStringLiteral("Ce format bancaire contient %1 écritures").arg(m_counter->entries()));
        // Each line in its own encoding; the line break that ends a slice is put in only when
        // more text follows it.
        QString text;
        // A slice "A\r\nB\r\n" is inserted as A and B with one break between them. If C follows,
        // it brings the missing break in front of it; if nothing follows, no empty last line
        // appears.
        if (m_pendingBreak)
            text += QLatin1Char('\n');
        bool first = true;
        JournalSchema::forEachLine(slice, [&](QByteArrayView line, qsizetype) {
            if (!first)
                text += QLatin1Char('\n');
            first = false;
            text += JournalSchema::text(line);
            return true;
        });
        m_pendingBreak = slice.endsWith('\n') || slice.endsWith('\r');
        // A cursor of its own on the document, always moved to the end. The viewer's visible
        // cursor is placed later by finishLoading.
        QTextCursor cursor(m_editor->document());
        cursor.movePosition(QTextCursor::End);
        cursor.insertText(text);
        m_loaded = end;
    }
    if (!all) {
        // Counted in KiB like the range: a 3 MiB journal runs from 0 to 3072 and stands at 256
        // after the first slice.
        m_progress->setValue(int(m_bytes.size() / 1024));
        return true;
    }
    finishLoading();
    return false;
}

void TJournal_QL::finishLoading()
{
    // First, so that the viewer paints again before it is scrolled.
    stopLoading();
    if (!m_commands.context().printing.invertedJournalBox()->isChecked()) {
        m_editor->moveCursor(QTextCursor::End);
        m_editor->ensureCursorVisible();
    } else {
        m_editor->moveCursor(QTextCursor::Start);
    }
}

// May be called at any time and more than once: without an open file it only stops the timer. The
// text already in the viewer stays.
void TJournal_QL::stopLoading()
{
    m_loader->stop();
    if (!m_file)
        return;
    m_file.reset();
    m_counter.reset();
    m_bytes = QByteArray();
    m_editor->setUpdatesEnabled(true);
    m_progress->hide();
    unsetCursor();
}

void TJournal_QL::BtnPanelActiveJournalClick()
{
    bool on;
    if (m_switch->color() == kLime)
        on = false;
    else if (m_switch->color() == kRed)
        on = true;
    else
        return;
    setJournalState(on);
    // The light is what FormShow reads, so the new state is found again the next time this window
    // opens.
    m_commands.context().printing.journalLed()->setVisible(on);
    m_commands.context().printing.journalStateLabel()->setText(m_switchText->text());
}

void TJournal_QL::RbPanel2Click()
{
    const QString path = JournalFile::GetPathJournal(m_commands.selection());
    if (QFileInfo::exists(path)) {
        Shell::instance()->openPathOrTell(path);
        return;
    }
    SoundCues::JoueSon000();
    Prompter::instance()->information(QString(), QStringLiteral("Ce journal n'est pas encore créé !"));
}

bool TJournal_QL::eventFilter(QObject *watched, QEvent *event)
{
    // Shows the status tip of the watched control under the mouse and lets the event go on to that
    // control.
    if (event->type() == QEvent::Enter) {
        if (auto *c = qobject_cast<QWidget *>(watched); c && !c->statusTip().isEmpty())
            findChild<QStatusBar *>(QStringLiteral("StatusBarJE"))->showMessage(c->statusTip());
        return false;
    }
    if (event->type() == QEvent::MouseButtonDblClick) {
        if (watched == m_panel2 || watched == m_count) {
            HandlerGuard::run([this, watched] {
                SoundCues::JoueSon000();
                // 77 and 78 lie outside 1 to 6, so FormCreate leaves them stored and the controls
                // in their design state. The next click on a CSV control overwrites them.
                storeCsv(watched == m_panel2 ? 77 : 78);
            });
            return true;
        }
    } else if (event->type() == QEvent::MouseButtonPress) {
        const QString name = watched->objectName();
        // A quick second click arrives as a double click and not as a press, so it does not switch
        // the journal back.
        if (watched == m_switch) {
            HandlerGuard::run([this] { BtnPanelActiveJournalClick(); });
            return true;
        }
        if (name == QLatin1String("RbPanel2") || name == QLatin1String("Image1")) {
            HandlerGuard::run([this] { RbPanel2Click(); });
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TJournal_QL::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        reject();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TJournal_QL::done(int result)
{
    // Without this the timer would go on filling a closed window. Escape comes through here too,
    // by way of reject().
    stopLoading();
    QDialog::done(result);
    HandlerGuard::run([this] {
        // The focus goes back to the amount only while the face of the cheque is shown.
        if (m_commands.context().faceShown())
            m_commands.context().face.amountEdit()->setFocus();
    });
}
