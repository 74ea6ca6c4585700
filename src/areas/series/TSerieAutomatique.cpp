/*
 * Runs a series file through the main window's areas, one cheque per tick of m_loop, either as a
 * debug pass (converted only) or as a direct pass (converted and printed). A pass goes from a
 * start handler through LancePrintChq_Auto_2, which loads the file, to CaptureBalises_5, which
 * shows the next cheque and arms the timer; TimerBoucleTimer then handles that cheque and calls
 * CaptureBalises_5 again. The handlers share m_lineCursor, the line before the one in hand, and
 * m_stopped, which has to be rechecked after anything that may run the event loop. The account's
 * stub lines are saved when a pass starts and put back when it ends, halts, is stopped or the
 * dialog closes.
 */
#include "areas/series/TSerieAutomatique.h"

#include "areas/face/FaceArea.h"
#include "areas/printing/ChequeFacePrinter.h"
#include "areas/printing/HeaderPrinting.h"
#include "areas/printing/PrintingArea.h"
#include "areas/series/TExpertSA.h"
#include "areas/series/TLancerSerieAuto.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/cheque/ChequeDraft.h"
#include "core/cheque/ChequeSession.h"
#include "core/program/PublisherSite.h"
#include "frame/MainShell.h"
#include "platform/Clock.h"
#include "platform/Controls.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/ReentryGuard.h"
#include "platform/SoundCues.h"

#include <QApplication>
#include <QEvent>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStatusTipEvent>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

using Controls::make;

namespace {

const QString kOups = QStringLiteral("Oupsssss");

// A range of 0 to 0 makes Qt draw a busy bar: a gauge with nothing to count stays empty instead.
void setGaugeMaximum(QProgressBar *gauge, int maximum)
{
    gauge->setRange(0, std::max(maximum, 1));
}

// Changes a copy of the label's palette and sets it back, because palette() gives read-only
// access. WindowText is the role a QLabel draws its text with.
void colour(QLabel *label, const QColor &c)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, c);
    label->setPalette(p);
}

// The status bar shows the hint of the control under the mouse.
class StatusHints : public QObject
{
public:
    // The dialog owns the filter as its parent, so the new in connectHandlers needs no matching
    // delete. The status bar is a child of the same dialog.
    StatusHints(QDialog *dialog, QStatusBar *bar) : QObject(dialog), m_bar(bar) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Returning true ends the event here, so the tip goes to this dialog's own bar and not
        // further up. Qt sends an empty tip when the mouse leaves a control, which clears the
        // message.
        if (event->type() == QEvent::StatusTip) {
            m_bar->showMessage(static_cast<QStatusTipEvent *>(event)->tip());
            return true;
        }
        return false;
    }

private:
    QStatusBar *m_bar;
};

} // namespace

TSerieAutomatique::TSerieAutomatique(SeriesAreas areas, QWidget *parent) : QDialog(parent), m_areas(std::move(areas))
{
    // The controls must exist before any line below touches them. The face is taken from m_areas
    // because the areas parameter has already been moved from.
    connectHandlers(buildLayout(m_areas.face));

    // At the bottom right of the screen, inside the part that panels leave free (its frame, once
    // known, is fitted in at the first show).
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        const QRect s = screen->availableGeometry();
        // With the fixed size of 520 by 330 and a free area of 1920 by 1040 at the origin, the
        // window goes to x = 1920 - 520 - 10 = 1390 and y = 1040 - 330 = 710.
        move(s.x() + s.width() - width() - 10, s.y() + s.height() - height());
    }

    const QString path = m_areas.shell.seriesPathEdit()->text();
    if (!path.isEmpty() && QFileInfo(path).isFile()) {
        m_path->setText(path);
        readyForFile();
    } else {
        m_editer->setEnabled(false);
    }
    // No pass is running yet, so the first tick merely shows the empty gauge and stops the timer.
    // The 5000 ms remain as the interval, which the first cheque of a direct pass waits unless an
    // earlier pass has set another one.
    m_loop->start(5000);
}

// The override cursor belongs to the whole application, so a dialog destroyed while the hourglass
// is up has to take it down or it would outlive the window.
TSerieAutomatique::~TSerieAutomatique()
{
    normalCursor();
}

// Qt stacks override cursors, and each one set needs its own restore. The flag keeps this dialog
// to a single entry, even when a direct pass is started over a debug pass whose hourglass is still
// up.
void TSerieAutomatique::hourglass()
{
    if (!m_hourglass)
        QApplication::setOverrideCursor(Qt::WaitCursor);
    m_hourglass = true;
}

// Pops the cursor only if hourglass() pushed one, so every way out of a pass may call it without
// removing an override set elsewhere.
void TSerieAutomatique::normalCursor()
{
    if (m_hourglass)
        QApplication::restoreOverrideCursor();
    m_hourglass = false;
}

void TSerieAutomatique::connectHandlers(QToolButton *help)
{
    new StatusHints(this, m_status);
    connect(m_chercher, &QPushButton::clicked, this, guarded([this] { BtnChercherFichierClick(); }));
    connect(m_editer, &QPushButton::clicked, this, guarded([this] { BtnEditerFichierClick(); }));
    connect(m_new, &QPushButton::clicked, this, guarded([this] { BtnNewClick(); }));
    connect(m_debug, &QPushButton::clicked, this, guarded([this] { Boite_Print_DEBUG(); }));
    connect(m_direct, &QPushButton::clicked, this, guarded([this] { Boite_Print_DIRECT(); }));
    connect(m_pause, &QPushButton::clicked, this, guarded([this] { BtnPauseClick(); }));
    connect(m_stop, &QToolButton::clicked, this, guarded([this] { BtnStop_PrintClick(); }));
    connect(help, &QToolButton::clicked, this, guarded([this] { BtnAideInterfacePrintAuto(); }));
    connect(m_loop, &QTimer::timeout, this, guarded([this] { TimerBoucleTimer(); }));
    connect(m_blink, &QTimer::timeout, this, guarded([this] { TimerClignoTimer(); }));
}

// Read from the label, so it follows what CaptureBalises_5 last showed: empty after a file is
// chosen or a pass completes, but still the last payee after a halt or a stop.
QString TSerieAutomatique::payee() const
{
    return m_ben->text();
}

void TSerieAutomatique::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A window manager's frame is known only once shown: keep the whole frame on the screen.
    QTimer::singleShot(0, this, [this] {
        QScreen *screen = this->screen();
        if (!screen)
            return;
        const QRect s = screen->availableGeometry();
        const QRect f = frameGeometry();
        // pos() counts the frame, so a window placed at y = 710 with a frame 368 high has its
        // bottom at 1077; against a screen bottom of 1039, dy is 38 and the window moves up to
        // 672. The max with 0 means it is only ever shifted left or up.
        const int dx = std::max(0, f.right() - s.right());
        const int dy = std::max(0, f.bottom() - s.bottom());
        if (dx || dy)
            move(pos() - QPoint(dx, dy));
    });
}

void TSerieAutomatique::showRunButtons(bool debug, bool direct)
{
    m_pnlDebug->setVisible(debug);
    m_pnlPrint->setVisible(direct);
}

// ---- file choice and editor

void TSerieAutomatique::BtnChercherFichierClick()
{
    m_handledCount = 0;
    const QString current = m_areas.shell.seriesPathEdit()->text();
    const QString demo = ProgramFolder::file(QStringLiteral("Doc/Serie_Auto.txt"));
    Prompter::FileChoice choice;
    choice.filters = QStringLiteral("Fichier texte (*.txt)");
    choice.defaultSuffix = QStringLiteral("TXT");
    // Three starting points for the file box: the folder of the path in the shell's edit if that
    // file exists, the program folder after a warning if it doesn't, and the demonstration file
    // when the edit is empty, again with a warning and the program folder if that file is absent.
    if (!current.isEmpty()) {
        if (QFileInfo(current).isFile()) {
            choice.folder = QFileInfo(current).absolutePath();
            choice.fileName = current;
        } else {
            SoundCues::JoueSon001();
            Prompter::instance()->information(
                kOups, QStringLiteral("le fichier de Séries Automatiques suivant ce chemin : \r\n") +
                           ProgramFolder::path() + QStringLiteral("Doc/") +
                           QStringLiteral("\r\n\r\n est introuvable.\r\n\r\nMais vous pouvez chercher et ouvrir "
                                          "celui de votre choix..."));
            choice.folder = ProgramFolder::path();
        }
    } else if (!QFileInfo(demo).isFile()) {
        SoundCues::JoueSon001();
        Prompter::instance()->information(
            kOups, QStringLiteral("Le fichier Serie_Auto.txt de démonstration situé en dossier Doc est introuvable. "
                                  "\r\n\r\nMais vous pouvez chercher et ouvrir celui de votre choix..."));
        choice.folder = ProgramFolder::path();
    } else {
        choice.folder = QFileInfo(demo).absolutePath();
        choice.fileName = demo;
    }
    if (const std::optional<QString> picked = Prompter::instance()->openFile(choice))
        fileChosen(*picked);
    // Runs whether or not a file was picked. After a cancel m_path is unchanged, so the shell's
    // edit gets the path this dialog already shows.
    m_areas.shell.seriesPathEdit()->setText(m_path->text());
}

void TSerieAutomatique::fileChosen(const QString &path)
{
    m_path->setText(path);
    m_lineCursor = 0;
    SoundCues::JoueSon000();
    readyForFile();
}

// A file taken as the series: both passes offered, the counters and the title at rest.
void TSerieAutomatique::readyForFile()
{
    // Nothing else in this class shows these panels again. Once a halt or a stop has hidden them,
    // a new pass can be started only after a file has been chosen again.
    showRunButtons(true, true);
    m_ben->clear();
    m_som->clear();
    m_count->setText(QStringLiteral("0"));
    m_total->setText(QStringLiteral("0"));
    setGaugeMaximum(m_gauge, 0);
    m_title->setText(kRestTitle);
    m_blink->stop();
    m_cligno->hide();
    m_editer->setEnabled(true);
}

void TSerieAutomatique::BtnEditerFichierClick()
{
    if (!m_path->text().isEmpty())
        setEditor(QStringLiteral("EDIT"));
}

void TSerieAutomatique::BtnNewClick()
{
    setEditor(QStringLiteral("NEW"));
}

void TSerieAutomatique::setEditor(const QString &mode)
{
    // The mode travels through the shell's edit, so it is written before the editor is made.
    m_areas.shell.seriesModeEdit()->setText(mode);
    TExpertSA editor(m_areas.shell, m_areas.face, m_areas.startupDone, this);
    // The editor lives on the stack and exec() blocks until it closes, so the connection lasts
    // just as long as the editor. Saving under another name makes the new file the one the next
    // pass will load.
    connect(&editor, &TExpertSA::savedAs, this, [this](const QString &path) { m_path->setText(path); });
    editor.exec();
}

// ---- starting a pass

void TSerieAutomatique::Boite_Print_DEBUG()
{
    m_printDisplay = false;
    m_messageShown = false;
    m_cligno->clear();
    m_endLineIndex = 0;
    m_debugMode = true;
    // The question below runs the event loop, so the timer is stopped first; otherwise a tick
    // could handle a cheque while the user is still deciding.
    m_loop->stop();
    // Has to be cleared before LancePrintChq_Auto_2, because CaptureBalises_5 returns at once on a
    // stopped run. Clearing it afterwards would also undo the stop that a failed start sets.
    m_stopped = false;
    SoundCues::JoueSon001();
    if (!Prompter::instance()->question(QStringLiteral("MODE DEBUG"),
                                        QStringLiteral("Lancer le mode de débuggage rapide ?"),
                                        Prompter::Button::Yes)) {
        m_stop->hide();
        m_stopped = true;
        return;
    }
    // One second between cheques. The timer is stopped here, so this only stores the interval that
    // start() in CaptureBalises_5 will use.
    m_loop->setInterval(1000);
    hourglass();
    Patientez();
    m_chercher->setEnabled(false);
    m_editer->setEnabled(false);
    m_pnlDebug->hide();
    m_pause->setEnabled(true);
    LancePrintChq_Auto_2();
    // Set after LancePrintChq_Auto_2, which fills m_total with the number of cheques in the file.
    m_title->setText(QStringLiteral("Débuggage rapide d'une série de %1 chèques").arg(m_total->text()));
    m_cligno->show();
}

// Only prepares the state and opens the prompt, which is handed this dialog. The pass itself
// begins in directStart(), which relies on m_debugMode and m_stopped having been set here, and
// directRefused() marks the run as stopped again.
void TSerieAutomatique::Boite_Print_DIRECT()
{
    m_endLineIndex = 0;
    m_debugMode = false;
    m_loop->stop();
    m_stopped = false;
    SoundCues::JoueSon005();
    TLancerSerieAuto prompt(m_areas.formats, m_areas.stubBack, m_areas.printing, *this);
    prompt.exec();
}

void TSerieAutomatique::directStart()
{
    m_messageShown = false;
    m_cligno->clear();
    hourglass();
    Patientez();
    m_chercher->setEnabled(false);
    m_editer->setEnabled(false);
    showRunButtons(false, false);
    m_pause->setEnabled(true);
    LancePrintChq_Auto_2();
    m_title->setText(QStringLiteral("Imprimer automatiquement une série de %1 chèques").arg(m_total->text()));
    m_blink->start();
    m_cligno->show();
    m_printDisplay = true;
}

void TSerieAutomatique::directRefused()
{
    m_stop->hide();
    m_stopped = true;
    m_printDisplay = false;
}

// A short wait window shown before the file is loaded. The loop makes 71 calls to
// sleepProcessing(10) while the bar is full from i = 17 on, so it stands full for most of the
// wait.
void TSerieAutomatique::Patientez()
{
    QDialog wait(this, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    wait.setObjectName(QStringLiteral("Patientez"));
    wait.setFixedSize(260, 70);
    make<QLabel>(&wait, QStringLiteral("lblPatientez"), 0, 8, 260, 20)
        ->setText(QStringLiteral("Veuillez patienter..."));
    wait.findChild<QLabel *>()->setAlignment(Qt::AlignCenter);
    auto *bar = make<QProgressBar>(&wait, QStringLiteral("pbPatientez"), 26, 36, 208, 16);
    bar->setRange(0, 17);
    bar->setTextVisible(false);
    wait.show();
    for (int i = 0; i <= 70; ++i) {
        bar->setValue(std::min(i, 17));
        Clock::sleepProcessing(10);
    }
    wait.hide();
    // The debug pass has no other start for its blinking text, as Boite_Print_DEBUG relies on this
    // one.
    m_blink->start();
}

void TSerieAutomatique::LancePrintChq_Auto_2()
{
    // A pause asked for in a pass that was stopped or halted since belongs to that pass.
    m_pauseRequested = false;
    if (!ChargeTexte_3())
        return;
    // Saved once only. A direct pass can be started while a debug pass is unfinished, and the stub
    // may then already show a series cheque; saving again would lose the account's own lines.
    if (!m_savedStub)
        m_savedStub = m_areas.printing.session().inHand().stub.lines;
    const SeriesStart start = m_file->start();
    for (const SeriesDiagnostic &fault : start.faults)
        report(fault);
    // A refused start stops the run here even if it came with no fault to report. Where faults
    // were reported, halt() has already done these steps, and repeating them changes nothing.
    if (!start.ok) {
        m_stop->hide();
        m_stopped = true;
        m_loop->stop();
        restoreStub();
        return;
    }
    m_lineCursor = start.startLine;
    m_firstChequeLine = start.firstCheque;
    m_endLineIndex = start.endLine;
    m_chequeCount = start.chequeCount;
    m_total->setText(QString::number(m_chequeCount));
    CaptureBalises_5();
}

bool TSerieAutomatique::ChargeTexte_3()
{
    const QString path = m_path->text();
    QByteArray bytes;
    if (!QFileInfo(path).isFile() || !FileOps::read(path, &bytes)) {
        normalCursor();
        Prompter::Message m;
        m.caption = QStringLiteral("ERREUR DE CHEMIN...");
        m.text = QStringLiteral("Ce fichier n'existe plus ou a été déplacé !");
        m.icon = Prompter::Icon::Error;
        Prompter::instance()->message(m);
        showRunButtons(false, false);
        m_stop->hide();
        m_editer->setEnabled(true);
        m_chercher->setEnabled(true);
        m_stopped = true;
        m_loop->stop();
        m_blink->stop();
        m_pause->setEnabled(false);
        return false;
    }
    m_stop->show();
    // The whole file and the rules are taken at this moment, so an edit to the file or a change of
    // format during the pass doesn't affect the lines still to come.
    m_file.emplace(SeriesFile::linesOf(bytes), rules());
    return true;
}

SeriesRules TSerieAutomatique::rules() const
{
    SeriesRules r;
    FaceArea &face = m_areas.face;
    r.decimals = face.decimals();
    r.payeeMaxLength = face.payeeMaxLength();
    // The payee's line and the fonts of the cheque in hand, as its print holds the payee to them.
    const ChequeDraft cheque = m_areas.printing.session().inHand();
    // Without a format, or without a usable line length below, the rules carry just the decimals
    // and the field's maximum length, and the payee isn't measured in millimetres.
    if (!cheque.format)
        return r;
    const std::optional<int> length = cheque.layout.millimetres(16);
    // A negative length has to be turned away before the cast to quint16, where -1 would become
    // 65535 and let any payee through.
    if (!length || *length < 0)
        return r;
    r.payeeLineLength = static_cast<quint16>(*length);
    // The fonts are copied into the function because it is kept in the rules and called long after
    // the local cheque is gone.
    r.payeeLength = [fonts = cheque.fonts](const QString &text) {
        return ChequeFacePrinter::payeeMillimetres(fonts, text);
    };
    return r;
}

// ---- the cheques

void TSerieAutomatique::CaptureBalises_5()
{
    m_count->setText(QString::number(m_handledCount));
    if (m_stopped || !m_file)
        return;
    // Passes over lines that print nothing within a single call, and leaves the loop at the first
    // cheque, refused line or end line. The cursor doesn't move for a cheque: TimerBoucleTimer
    // advances it once the cheque has been handled.
    for (;;) {
        const int index = m_lineCursor + 1;
        m_ligne->setText(m_file->lineAt(index));
        // Tested before the line is read, so the end line itself is never examined as a cheque.
        if (index >= m_endLineIndex) {
            endOfPass();
            return;
        }
        const SeriesLine line = m_file->line(index);
        if (line.kind == SeriesLine::Kind::Refused) {
            for (const SeriesDiagnostic &fault : line.faults)
                report(fault);
            return;
        }
        if (line.kind == SeriesLine::Kind::Skip) {
            ++m_lineCursor;
            continue;
        }
        const SeriesCheque &c = line.cheque;
        // The line's cheque goes to the areas that show it: the stub its lines, the face its
        // payee and amount, which the conversion and the print then take as typed.
        ChequeDraft cheque;
        cheque.stub.lines = c.stubLines;
        cheque.payeeAsTyped = c.payee;
        cheque.seriesPayee = c.payee;
        cheque.amountText = c.amount;
        m_areas.stubBack.showLines(cheque.stub.lines);
        HeaderPrinting::setFreeValues(m_areas.printing, c.freeValues);
        m_ben->setText(c.payee);
        m_som->setText(c.amount);
        m_areas.face.showCheque(cheque);
        // The cheque is only shown for now. It is converted, and printed in a direct pass, when
        // this interval runs out, which leaves time to press Pause or Stop.
        m_loop->start();
        normalCursor();
        return;
    }
}

void TSerieAutomatique::TimerBoucleTimer()
{
    // The conversion and the print may open boxes, which run the event loop: a tick that falls
    // due meanwhile must not handle the cheque a second time.
    ReentryGuard guard(m_tickBusy);
    if (!guard)
        return;
    // A pause takes effect at the tick, not at the click. The message box holds the run until it
    // is closed, and the same tick then goes on to handle the cheque that was waiting.
    if (m_pauseRequested) {
        m_loop->stop();
        SoundCues::JoueSon001();
        Prompter::Message m;
        m.caption = QStringLiteral("Pause en cours d'impression...");
        m.text = QStringLiteral("Un simple clic sur le bouton \"OK\" de cette boite,\r\ncontinuera cette série de "
                                "chèques.\r\n\r\nCliquez seulement lorsque vous le souhaiterez...");
        m.icon = Prompter::Icon::Information;
        Prompter::instance()->message(m);
        m_pauseRequested = false;
        m_pause->setEnabled(!m_stopped);
        if (!m_stopped)
            m_blink->start();
    }
    setGaugeMaximum(m_gauge, m_chequeCount);
    m_gauge->show();
    m_loop->stop();
    // Catches the idle tick after the constructor as well as a run stopped while the pause box was
    // open.
    if (m_stopped)
        return;

    const int index = m_lineCursor + 1;
    if (!m_areas.face.Convertir()) {
        // A stop or a close during the conversion has already ended the run and told the user, so
        // a failure is reported only if the run is still on. The same holds for the print below.
        if (!m_stopped)
            refuseLine(index,
                       m_areas.face.fitOverflow()
                           ? QStringLiteral("-  Sa somme ne tient pas sur le chèque du format en cours à la "
                                            "taille de sa fonte : aucun chèque n'a été imprimé pour cette ligne.")
                           : QStringLiteral("-  Sa somme n'a pas pu être convertie en lettres : aucun chèque n'a "
                                            "été imprimé pour cette ligne."));
        return;
    }
    if (!m_debugMode) {
        if (!m_areas.printing.PrintCheque()) {
            if (!m_stopped)
                // What became of it (not printed, or a job that may still print) has been told.
                refuseLine(index, QStringLiteral("-  Son chèque n'est pas compté comme imprimé."));
            return;
        }
    }
    // Ten seconds between printed cheques, one second in debug. The timer was stopped above, so
    // the new interval counts from the start() in CaptureBalises_5.
    m_loop->setInterval(m_debugMode ? 1000 : 10000);
    ++m_handledCount;
    ++m_lineCursor;
    m_gauge->setValue(m_handledCount);
    // If Stop was pressed during a print that succeeded, the cheque is still counted:
    // CaptureBalises_5 updates the count label first and only then returns because the run is
    // stopped.
    CaptureBalises_5();
}

// The index is the cheque's own line, one past the cursor, and its text is quoted so the user can
// find it in the file. Going through report() halts the run before the box opens.
void TSerieAutomatique::refuseLine(int index, const QString &reason)
{
    SeriesDiagnostic fault;
    fault.caption = m_debugMode ? QStringLiteral("MODE DEBUG") : QStringLiteral("MODE IMPRESSION DIRECTE");
    fault.text = QStringLiteral("SÉRIE ARRÊTÉE À CETTE LIGNE DE FICHIER :\r\n\r\n") +
                 (m_file ? m_file->lineAt(index) : QString()) + QStringLiteral("\r\n\r\n") + reason;
    report(fault);
}

// Everything is put back to rest before the closing message, since the box runs the event loop and
// nothing may tick behind it. The message uses m_chequeCount, as m_handledCount is already back to
// 0 by then.
void TSerieAutomatique::endOfPass()
{
    m_stopped = true;
    m_loop->stop();
    m_stop->hide();
    setGaugeMaximum(m_gauge, 0);
    m_chercher->setEnabled(true);
    m_editer->setEnabled(true);
    m_title->setText(kRestTitle);
    m_gauge->hide();
    m_pause->setEnabled(false);
    m_ben->clear();
    m_som->clear();
    m_count->setText(QStringLiteral("0"));
    m_handledCount = 0;
    m_blink->stop();
    m_cligno->hide();
    restoreStub();
    HeaderPrinting::setFreeValues(m_areas.printing, {});
    normalCursor();
    Prompter::Message m;
    m.icon = Prompter::Icon::Information;
    if (m_debugMode) {
        m.caption = QStringLiteral("MODE DEBUG");
        m.text = QStringLiteral("Félicitations !\r\n\r\nMode débug terminé avec succès simulant l'impression de %1 "
                                "chèques.")
                     .arg(m_chequeCount);
    } else {
        m_areas.printing.optionalLineEdit()->setText(QString());
        m.caption = QStringLiteral("MODE IMPRESSION DIRECTE");
        m.text = QStringLiteral("Gestion terminée de l'impression de %1 chèques.").arg(m_chequeCount);
    }
    Prompter::instance()->message(m);
    m_total->setText(QStringLiteral("0"));
    m_status->clearMessage();
}

void TSerieAutomatique::halt()
{
    m_loop->stop();
    m_stopped = true;
    m_pause->setEnabled(false);
    m_editer->setEnabled(true);
    m_chercher->setEnabled(true);
    m_pnlPrint->hide();
    m_stop->hide();
    m_blink->stop();
    m_cligno->setText(QStringLiteral("Erreur détectée..."));
    // Keeps the error text in place: directStart starts the blink timer again even after a failed
    // start, and TimerClignoTimer leaves the label alone while this is set.
    m_messageShown = true;
    restoreStub();
    normalCursor();
}

void TSerieAutomatique::report(const SeriesDiagnostic &fault)
{
    // Halting comes first so that no tick runs behind the error box, and because halt() writes its
    // own text, which the missing-tag case below replaces.
    halt();
    if (fault.kind == SeriesDiagnostic::Kind::Pair) {
        SoundCues::JoueSon004();
        m_cligno->setText(QStringLiteral("Balise manquante !"));
        colour(m_cligno, Qt::red);
    }
    Prompter::Message m;
    m.caption = fault.caption;
    m.text = fault.text;
    m.icon = Prompter::Icon::Error;
    Prompter::instance()->message(m);
}

void TSerieAutomatique::restoreStub()
{
    if (!m_savedStub)
        return;
    m_areas.stubBack.showLines(*m_savedStub);
    // Emptying the saved lines makes later calls do nothing, so a halt for each of several faults,
    // or closing after a stop, can't put old lines back over newer ones.
    m_savedStub.reset();
}

// ---- pause, stop, blink, help

void TSerieAutomatique::BtnPauseClick()
{
    // Only leaves a request for the next tick. If a conversion or print is under way it finishes
    // first, and the pause then comes before the following cheque.
    m_pauseRequested = true;
    m_pnlPrint->hide();
    m_blink->stop();
    m_cligno->setText(QStringLiteral("Séquence en pause..."));
    m_pause->setEnabled(false);
}

// Doesn't interrupt a conversion or print already running; it sets m_stopped, which the tick
// checks when that call returns.
void TSerieAutomatique::BtnStop_PrintClick()
{
    m_loop->stop();
    m_stopped = true;
    m_chercher->setEnabled(true);
    m_editer->setEnabled(true);
    SoundCues::JoueSon004();
    showRunButtons(false, false);
    m_stop->hide();
    m_pause->setEnabled(false);
    m_areas.printing.optionalLineEdit()->setText(QString());
    m_blink->stop();
    m_cligno->setText(QStringLiteral("Séquence stoppée"));
    colour(m_cligno, Qt::red);
    m_messageShown = true;
    restoreStub();
    normalCursor();
}

void TSerieAutomatique::TimerClignoTimer()
{
    m_cligno->show();
    if (m_messageShown)
        return;
    m_status->showMessage((m_printDisplay ? QStringLiteral("Impression en cours du chèque numéro %1 sur %2")
                                          : QStringLiteral("Débuggage en cours du chèque numéro %1 sur %2"))
                              .arg(m_handledCount + 1)
                              .arg(m_total->text()));
    colour(m_cligno, QColor(0, 0, 0x80));
    const QString first =
        m_printDisplay ? QStringLiteral("Séquence d'impression") : QStringLiteral("Séquence de débuggage");
    const QString second = m_printDisplay ? QStringLiteral("     en cours...") : QStringLiteral("    en cours...");
    // Alternates the two texts by comparing with the one shown. Any other text, such as the pause
    // notice or an empty label, leads back to the first.
    m_cligno->setText(m_cligno->text() == first ? second : first);
}

void TSerieAutomatique::BtnAideInterfacePrintAuto()
{
    Prompter::instance()->information(
        QStringLiteral("Mode Séries Automatiques de Quillane"),
        QStringLiteral(
            "PRINCIPE DE FONCTIONNEMENT\r\n\r\nEn tout premier, il est conseillé de cliquer sur le bouton "
            "\"Chercher\" afin d'ouvrir le fichier en texte pur de votre choix.\r\n\r\n"
            "Le fichier de démonstration Serie_Auto.TXT, situé en dossier Doc, détaille la syntaxe de base et "
            "fonctionne tel quel.\r\n\r\n"
            "Cette syntaxe repose à l'origine sur sept balises : <START>, <BEN></BEN>, <SOM></SOM>, <PRINT> et "
            "</END>, auxquelles s'ajoutent neuf balises <div_1></div_1> à <div_9></div_9> qui communiquent avec "
            "l'entête.\r\n\r\nVoir la page documentant cette syntaxe : ") +
            PublisherSite::page(QStringLiteral("ql-syntaxe-sa.php")).toString() +
            QStringLiteral(
                "\r\n\r\nLe \"Mode Debug\" n'imprime rien, mais analyse toutes les lignes programmées et signale "
                "chaque erreur de syntaxe.\r\n\r\nUne fois qu'aucune erreur n'est signalée, le \"Mode direct\" "
                "lance l'impression de la série.\r\n\r\nFaites autant de fichiers que de séries, toujours après un "
                "passage en mode debug."));
}

void TSerieAutomatique::done(int result)
{
    // The clean-up runs once per dialog, even if done() is called again. Setting m_stopped makes a
    // tick still waiting on a box end quietly, without reporting a failure or showing another
    // cheque.
    if (!m_closing) {
        m_closing = true;
        HandlerGuard::run([this] {
            m_loop->stop();
            m_blink->stop();
            m_stopped = true;
            restoreStub();
            m_areas.face.emptyPayeeAndAmount();
            m_areas.printing.optionalLineEdit()->setText(QString());
        });
    }
    // Kept outside the guarded block so that the dialog's own closing is a separate step from the
    // clean-up.
    QDialog::done(result);
}
