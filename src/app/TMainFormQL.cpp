/*
 * Carries the main window through its stages. The constructor creates the areas in dependency
 * order and then links them, FormCreate loads the settings and may refuse the start, the first
 * show event runs FormShow, and paint and activation events queue FormPaint. FormCreate has to run
 * before the first show, because it resets the flags that FormShow and FormPaint set. Closing goes
 * through closeEvent and FormClose to writeClosingSettings, which Fermer also uses to save without
 * closing. m_shownOnce and m_closing gate these stages: no paint step is queued before the first
 * show has finished or once a close has begun.
 */
#include "app/TMainFormQL.h"

#include "app/FactoryValuesCheck.h"
#include "app/InformationMenu.h"
#include "app/InstanceLock.h"
#include "app/InterfaceCapture.h"
#include "app/MainCommands.h"
#include "app/MigrationGuide.h"
#include "app/ProgramLaunchers.h"
#include "app/SettingsBackup.h"
#include "app/SettingsRows.h"
#include "app/SkinColours.h"
#include "app/TSplashScreen.h"
#include "app/TipOfDay.h"
#include "areas/face/ChequeLists.h"
#include "areas/face/FaceArea.h"
#include "areas/face/GiantDisplay.h"
#include "areas/face/SlantedLabel.h"
#include "areas/face/TBigDigits.h"
#include "areas/face/TListProfils.h"
#include "areas/face/TListRecur.h"
#include "areas/formats/FormatLayoutTabs.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/ChequeFacePrinter.h"
#include "areas/printing/PrintingArea.h"
#include "areas/printing/SignatureSettings.h"
#include "areas/printing/TAlertePrint.h"
#include "areas/series/TSerieAutomatique.h"
#include "areas/stub_back/BackArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "areas/supervision/InternetServices.h"
#include "areas/supervision/IpLookup.h"
#include "areas/supervision/TSupervision.h"
#include "areas/supervision/UpdateCheck.h"
#include "core/cheque/ChequeSession.h"
#include "core/formats/BankFormatTable.h"
#include "core/printing/PrintInProgress.h"
#include "core/program/ProgramEnd.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "frame/WindowPositions.h"
#include "platform/Clock.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/FileOps.h"
#include "platform/HandlerGuard.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/Printers.h"
#include "platform/Prompter.h"
#include "platform/QuillaneError.h"
#include "platform/Shell.h"
#include "platform/SoundCues.h"

#include <QPushButton>
#include <QAction>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

namespace {
// What the lists of recurring payments and of profiles read and write of the face.
ThreeColumnList::Face listFace(const FaceArea &face, QString &payeeCopy)
{
    // Both getters keep a reference to the face and read it when called, so the face must outlive
    // whatever receives this value.
    return {[&face] { return face.decimals(); }, [&face] { return face.payeeAsTyped(); }, payeeCopy};
}
} // namespace

// The order of creation is a rule here: each constructor dereferences the areas made before it, so
// moving one up would dereference a null pointer. Links that run the other way are made by the
// wire() calls, once both ends exist.
TMainFormQL::TMainFormQL(QWidget *parent) : QMainWindow(parent)
{
    InternetServices::attach(*this, noticePace);
    setObjectName(QStringLiteral("MainFormQL"));
    setWindowTitle(QStringLiteral(" Quillane portable version 6.2.0"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);
    Controls::hint(this, QStringLiteral("Touche F1 pour Foire Aux Questions... "));

    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("ClientArea"));
    setCentralWidget(m_client);
    // At this point m_panel is still null, which makes setOuterHeight skip its focus handling and
    // only set the size.
    setOuterHeight(kClosedHeight);

    m_session = new ChequeSession(this);
    // Each area creates its controls; later areas place theirs on the panels of earlier ones.
    m_shell = new MainShell(*this, *m_client, [this] { btnQuitClick(); });
    // The guide is looked up when the callback runs, because it is created near the end of this
    // constructor, long after the face.
    m_face = new FaceArea(*this, *this, *m_shell, {FormShowDone, PayeeCopy, ChosenFontName, [this] {
                                                       if (MigrationGuide *guide = MigrationGuide::of(*this))
                                                           guide->GetMigr4To5();
                                                   }});
    m_formats = new FormatsArea(*this, *this, *m_face, *m_shell, {BankPromptOpen});
    m_layoutTabs = new FormatLayoutTabs(*this, *this, *m_formats->chosenFormatLabel(),
                                        [face = m_face] { face->SeeScreenLines(); });
    // A format's tab is built at its first look-up.
    m_controls.setLateBuilder(
        [this](const QString &name) { return m_layoutTabs && m_layoutTabs->buildPendingFor(name); });
    // The callbacks go back to the window for values that change while the program runs, such as
    // the cheque count and the payee of a running series.
    m_printing = new PrintingArea(*this, *this, *m_shell, *m_session, *m_face, *m_formats,
                                  {PrinterIndexText, printerNameText, [this] { return printedChequeCount(); },
                                   [this](int count) { setPrintedChequeCount(count); },
                                   [this] { keepPrintMarkToClear(); }, [this] { return seriesPayee(); }});
    // The two list callbacks read m_stubBack and m_face when they are clicked. m_stubBack is
    // assigned only after this constructor returns, so its value must not be captured here.
    m_stubBack = new StubBackArea(*this, *m_shell, *m_face, *m_formats, *m_printing,
                                  {ChosenFontName, [this] { TAlertePrint::ReplaceAlertPrintClick(); },
                                   [this] {
                                       const BackArea &back = m_stubBack->back();
                                       TListProfils::ppmListProfEncaisClick(
                                           *this, listFace(*m_face, PayeeCopy),
                                           {back.fontBox(), {back.line(1), back.line(2), back.line(3), back.line(4)}});
                                   },
                                   [this] {
                                       FaceArea &face = *m_face;
                                       TListRecur::ListPaieRecurClick(
                                           *this, listFace(*m_face, PayeeCopy),
                                           {[&face](const QString &amount) { return face.takesPickedAmount(amount); },
                                            [&face](const QString &payee) { return face.takeListPayee(payee); },
                                            face.amountEdit()});
                                   }});
    // Second phase: the face gets the areas that were created after it. Until this call it has no
    // link to them.
    m_face->wire(*m_formats, *m_printing, *m_stubBack);
    m_printing->wire(*m_stubBack);
    // The panel is handed controls owned by the face, the back and the printing area, so all three
    // must be built first.
    m_panel = new SettingsPanel(*this, *this, *m_shell,
                                {.facePanel = m_face->facePanel(),
                                 .backPanel = m_stubBack->backPanel(),
                                 .wordsLabels = {m_face->wordsLabel(1), m_face->wordsLabel(2), m_face->wordsLabel(3)},
                                 .placeEdit = m_face->placeEdit(),
                                 .payeeEdit = m_face->payeeEdit(),
                                 .slantedLabel = m_face->slantedLabel(),
                                 .signatureImage = m_printing->signatureImage(),
                                 .amountEdit = m_face->amountEdit(),
                                 .backFirstLine = m_stubBack->back().line(1),
                                 .openOnFormat = [this] { m_formats->MontrerVolet(); },
                                 .checkUpperStubDefaults = [this] { FactoryValuesCheckSoucheSup(*this); }});
    m_formats->wire(*m_layoutTabs, *m_printing, *m_stubBack, *m_panel);
    m_stubBack->wire(*m_panel);
    // The face is wired twice because the settings panel did not exist at the first call, and the
    // panel itself needed the face's controls.
    m_face->wire(*m_panel);
    new SlantedLabel(*this, *this, FormShowDone, &SignatureSettings::askLayoutDefaults);
    new ChequeLists(*this, *m_face);
    new GiantDisplay(*this, {*this, *m_shell, *m_panel, [this] { return printedChequeCount(); },
                             [this] { m_printing->showCurrentPrinter(); },
                             [this] { return PrintingArea::bigDigitsPrinterLine(m_printing->IndicOrientPrint()); }});
    m_formats->bindFormatTabs();
    // The shell's own services, over the controls of the areas above.
    new SettingsBackup({*this, *this, *m_shell, *m_formats, noticePace, [this] { return writeClosingSettings(); },
                        [this] { endWithoutSaving(); }});
    new MigrationGuide({*this, *this, *m_shell, *m_panel, *m_face, *m_printing, Migr4To5Done});
    new ProgramLaunchers(*this, *this, *m_shell, *m_face);
    new SkinColours(*this, *m_shell, *m_face, *m_formats);
    new InterfaceCapture(*this, *this, *m_face);
    new InformationMenu(*this, *this, *m_shell, *m_face);
    new MainCommands({*this, *this, *m_shell, *m_face, *m_formats, *m_printing, *m_stubBack, PrinterIndexText,
                      [this] { btnQuitClick(); }});
    connectSupervisionCommands();
    // An application-wide filter receives the events of every object in the program, so
    // eventFilter has to narrow them down to this window's focused control.
    qApp->installEventFilter(this);
}

TMainFormQL::~TMainFormQL()
{
    // Its controls and the tabs go after this body: no tab is built for a look-up made meanwhile.
    m_layoutTabs = nullptr;
    // Counterpart of the attach() that opens the constructor.
    InternetServices::detach(*this);
}

// Takes the drawn height with its frame, while setFixedSize wants the inside size, so the frame is
// subtracted and the stub band added. Going from 420 to 592 makes the window 172 pixels taller
// whatever the band is.
void TMainFormQL::setOuterHeight(int height)
{
    m_outerHeight = height;
    setFixedSize(kWidth - kFrameWidth, height - kFrameHeight + m_stubBand);
    // Keys typed after the panel closed go to the cheque, not to a control out of sight.
    if (QWidget *focused = QApplication::focusWidget(); m_panel && focused && m_panel->hides(focused)) {
        // Focus goes to the side of the cheque that is showing: the amount on the face, or the
        // first line on the back if there is one.
        if (faceShown())
            m_face->amountEdit()->setFocus();
        else if (QWidget *line = m_stubBack->back().line(1))
            line->setFocus();
    }
}

// The visible region is empty while the window itself is not shown, so before the first show this
// answers false for every control.
bool TMainFormQL::inSight(const QWidget *control) const
{
    // Shown is not seen: the closed panel lies below the window's edge, the back of the cheque
    // and the default button under the face's panels.
    return control->isVisibleTo(this) && !control->visibleRegion().isEmpty();
}

bool TMainFormQL::focusNextPrevChild(bool next)
{
    // Qt's own chain takes every shown control, also those the panel or the face keep out of
    // sight: the same walk, with that test too.
    QWidget *from = QApplication::focusWidget();
    // With no focused control, or with the focus in another window, there is no starting point for
    // the walk and Qt's own handling applies.
    if (!from || from->window() != this)
        return QMainWindow::focusNextPrevChild(next);
    QWidget *to = nullptr;
    // One forward walk serves both directions, since the chain is a ring. With the chain A, B, C,
    // D and the focus on B it visits C, D, A: Tab stops at the first match, C, while Shift+Tab
    // keeps overwriting the candidate and ends on the last one, A, which is B's predecessor.
    for (QWidget *c = from->nextInFocusChain(); c && c != from; c = c->nextInFocusChain()) {
        // A control with a focus proxy is passed over because it would hand the focus to another
        // widget. Controls that take focus only by a click fail the TabFocus test.
        if (c->isWindow() || c->window() != this || c->focusProxy() || !c->isEnabled() ||
            (c->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || !inSight(c))
            continue;
        to = c;
        if (next)
            break;
    }
    // No other control qualifies: the focus stays where it is and the caller learns that it did
    // not move.
    if (!to)
        return false;
    // The reason matters to the receiving control: a line edit, for instance, selects its whole
    // text when it is reached by Tab or Shift+Tab.
    to->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

// Applies the new band by setting the unchanged drawn height again, so outerHeight() still answers
// 420 or 592 after the window has grown.
void TMainFormQL::setStubBand(int pixels)
{
    m_stubBand = pixels;
    setOuterHeight(m_outerHeight);
}

void TMainFormQL::reportSettingsWriteFailure(const QString &detail)
{
    if (m_settingsWriteReported)
        return;
    // Set before the warning opens, so a further failure while it is on screen does not put up a
    // second one.
    m_settingsWriteReported = true;
    Prompter::instance()->warning(
        QString(), QStringLiteral("Les paramètres ne peuvent pas être enregistrés : %1\r\n\r\n"
                                  "Vérifiez que le dossier Param du programme n'est pas en lecture seule.")
                       .arg(detail));
}

// The early returns come before any setting is read, so a refused start leaves the position and
// the controls as the constructor made them.
bool TMainFormQL::FormCreate(TSplashScreen *splash)
{
    m_startupDone = false;
    setOuterHeight(kClosedHeight);

    if (Printers::count() == 0) {
        SoundCues::JoueSon004();
        Prompter::Message m;
        m.caption = QStringLiteral("Imprimante absente !");
        m.text = QStringLiteral("Ce programme ne peut fonctionner sans au moins une \r\nimprimante installée.\r\n\r\n"
                                "Merci d'installer une imprimante.");
        m.icon = Prompter::Icon::Error;
        Prompter::instance()->message(m);
        return false;
    }

    // A folder or a pipe in place of the settings file could neither be read nor replaced: every
    // setting would be lost at each step, so the program does not start on it.
    if (const QString what = FileOps::notAFileMessage(SettingsFile::path()); !what.isEmpty()) {
        SoundCues::JoueSon004();
        Prompter::instance()->error(QStringLiteral("Fichier de configuration \"Quilpar.ini\"..."),
                                    what + QStringLiteral("\r\n\r\nQuillane ne peut pas démarrer sans son fichier "
                                                          "de configuration."));
        // Told once: the start-up windows created after this say nothing more of it.
        m_settingsWriteReported = true;
        return false;
    }

    TestValidCodeV();
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));

    // These resets must precede the load below: the settings rows are given ChoiceCodes to fill,
    // and clearing it later would wipe what they read.
    FormShowDone = 0;
    UpdateCheckPending = 0;
    TipPending = 0;
    Migr4To5Done = 0;
    ChoiceCodes.fill(0);

    if (splash) {
        splash->setVersion(windowTitle());
        splash->step(1, QStringLiteral("Initialisation ..."));
    }
    setPrintedChequeCount(0);
    SettingsRows::splash(splash, 2, QStringLiteral("CreateFolderUser ..."));

    {
        IniFile ini(SettingsFile::path());
        // Only the section is tested, so a missing Left or Top inside it counts as 0. Without the
        // section the window is centred on the primary screen, using its closed height.
        if (ini.SectionExists(QStringLiteral("MainFormQL")))
            move(ini.ReadInteger(QStringLiteral("MainFormQL"), QStringLiteral("Left"), 0),
                 ini.ReadInteger(QStringLiteral("MainFormQL"), QStringLiteral("Top"), 0));
        else if (QScreen *s = QGuiApplication::primaryScreen())
            move(s->availableGeometry().center() - QPoint(kWidth / 2, kClosedHeight / 2));
        // Applies to both cases: a stored position may belong to a screen that is no longer
        // connected.
        keepOnScreen(this);
        SettingsRows::load(settingsTargets(), ini, splash);
    }

    m_printing->printButton()->hide();
    m_printing->laserGroup()->move(107, m_printing->laserGroup()->y());
    m_printing->lowA4Group()->move(398, m_printing->lowA4Group()->y());

    using DateStyle = MainShell::DateStyle;
    // Has to follow the load, which may have checked one of the other styles. The default is taken
    // only when none of those three is.
    if (!m_shell->dateStyleItem(DateStyle::Spaces)->isChecked() &&
        !m_shell->dateStyleItem(DateStyle::Dashes)->isChecked() &&
        !m_shell->dateStyleItem(DateStyle::Slashes)->isChecked())
        m_shell->dateStyleItem(DateStyle::Default)->setChecked(true);
    // Same rule for the print position: horizontal is the fallback when the load left none
    // checked.
    if (!m_printing->checkedPosition())
        m_printing->positionItem(PrintPlacement::Position::Horizontal)->setChecked(true);

    m_formats->AffecteNumeroChqEtCpt();
    // A downloaded update left from an earlier run.
    QFile::remove(GetTempDirectory() + QStringLiteral("quillane.exe"));

    bool anyShortcut = false;
    // Tests isHidden() and not isVisible(), because the window is not shown yet and every child
    // would count as invisible. One shortcut button that is not hidden is enough to keep the
    // separator.
    for (int n = 1; n <= 7; ++n)
        anyShortcut = anyShortcut || !m_formats->shortcutButton(n)->isHidden();
    if (!anyShortcut)
        m_shell->shortcutsSeparator()->hide();

    FactoryValuesCheck(*this, *m_layoutTabs, *m_face);
    m_shell->PageCtrlBase()->setActivePage(m_shell->tab(MainShell::Tab::Controls2));
    ChequeFacePrinter::checkInterruptedPrint(m_printing->facePrintContext());
    return true;
}

// Runs once, from the first show event. It relies on the choices FormCreate loaded, such as the
// checked account and the state of the stub.
void TMainFormQL::FormShow()
{
    RestaurePosFenetre(this);
    keepOnScreen(this);
    SoundCues::silence();
    m_face->amountEdit()->setFocus();
    m_face->fillDate();
    m_face->showPlaceAndDate();
    FormShowDone = 1;

    QLabel *indicator = m_formats->accountIndicator();
    // Only accounts 4 to 9 are written on the indicator: with radio 6 checked it shows "6", while
    // accounts 1 to 3 leave it untouched.
    for (int n = 4; n <= 9; ++n)
        if (m_formats->accountRadio(n)->isChecked()) {
            indicator->setText(QString::number(n));
            indicator->show();
        }

    // The two buttons exclude each other: the down button appears while the stub is shown, the up
    // button while it is hidden.
    const bool stubShown = !m_stubBack->stubPanel()->isHidden();
    m_stubBack->stubUpButton()->setVisible(!stubShown);
    m_stubBack->stubDownButton()->setVisible(stubShown);

    m_printing->selectRememberedPrinter();

    for (const BankFormat &f : BankFormatTable::rows())
        if (f.Shape == LayoutShape::ThreeLine) {
            auto *item = qobject_cast<QAction *>(findControl(f.MenuItem));
            if (!item || !item->isChecked())
                m_face->lineLengthLabel(3)->clear();
        }
}

// Comes back after every paint or activation, so the one-time steps depend on pending flags and
// the others must bear repeating.
void TMainFormQL::FormPaint()
{
    m_startupDone = true;
    if (UpdateCheckPending) {
        // Cleared before the call: a window opened by the check can cause a repaint of this one,
        // and FormPaint would otherwise start the check again. TipPending follows the same order.
        UpdateCheckPending = 0;
        VerifMisesAJourClick(*this);
    }
    m_printing->showCurrentPrinter();
    if (auto *digits = ownWindow<TBigDigits>())
        digits->drawAmount(m_face->groupedAmount());
    m_face->basePanel()->setOuterColor(ColorPanel::fromQColor(palette().color(QPalette::Window)));
    UpdateCheckPending = 0;
    if (TipPending) {
        TipPending = 0;
        TipOfDayExecute(*this, *this);
    }
    // Repeated on each pass for as long as no format is chosen.
    if (m_formats->noFormat()) {
        m_formats->AffecteNumeroChqEtCpt();
        m_formats->btnChoixBanqueClick();
    }
}

// Merges a burst of events into one run: three paints before the timer fires give a single
// FormPaint. Requests made before the first show has finished or during a close are dropped.
void TMainFormQL::queuePaintSteps()
{
    if (m_paintQueued || m_closing || !m_shownOnce)
        return;
    m_paintQueued = true;
    // Nothing modal may open inside a paint event: the paint steps run just after it.
    QTimer::singleShot(0, this, [this] {
        // Released before FormPaint runs, so that a paint arriving during it can queue another
        // pass.
        m_paintQueued = false;
        // Checked again because the window may have been hidden, or begun to close, between the
        // queueing and the timer.
        if (!m_closing && isVisible())
            HandlerGuard::run([this] { FormPaint(); });
    });
}

void TMainFormQL::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (!m_shownOnce) {
        HandlerGuard::run([this] { FormShow(); });
        // Set after FormShow, so events that arrive while it runs queue nothing. The explicit call
        // below then asks for the first pass.
        m_shownOnce = true;
        queuePaintSteps();
    }
}

bool TMainFormQL::event(QEvent *event)
{
    // Activation counts as well as painting, so coming back from another window brings the
    // displayed printer up to date even if nothing needs redrawing.
    if (event->type() == QEvent::Paint || event->type() == QEvent::WindowActivate)
        queuePaintSteps();
    return QMainWindow::event(event);
}

void TMainFormQL::endWithoutSaving()
{
    // This flag is what makes closeEvent accept at once, with neither the closing wait nor the
    // save. It also stops paint steps already queued.
    m_closing = true;
    m_endedWithoutSave = true;
}

// Goes through closeEvent, so the quit button and the title bar's close button follow the same
// path.
void TMainFormQL::btnQuitClick()
{
    close();
}

void TMainFormQL::endWithoutClosingSave()
{
    // The flags go first, so a close event raised while the program ends does not write the
    // settings.
    endWithoutSaving();
    ProgramEnd::now();
}

void TMainFormQL::FormCloseQuery()
{
    SoundCues::JoueSon010();
    WaitProcessMessages(500);
}

// True lets the window close, either because everything was written or because the user agrees to
// leave without saving.
bool TMainFormQL::FormClose()
{
    const QString failure = writeClosingSettings();
    if (failure.isEmpty())
        return true;
    // Each write replaces its file whole or not at all, so the user can free space and close again.
    SoundCues::JoueSon004();
    return Prompter::instance()->question(
        QString(),
        QStringLiteral("Les paramètres n'ont pas pu être enregistrés : %1\r\n\r\n"
                       "Libérez de la place sur le disque ou vérifiez que le dossier Param du programme n'est pas en "
                       "lecture seule, puis fermez à nouveau Quillane.\r\n\r\n"
                       "Quitter quand même sans enregistrer les paramètres ?")
            .arg(failure),
        Prompter::Button::No, Prompter::Icon::Warning);
}

void TMainFormQL::closeEvent(QCloseEvent *event)
{
    if (!m_closing) {
        // Set before FormCloseQuery, which processes events for half a second: another close
        // request in that time must not start a second save.
        m_closing = true;
        HandlerGuard::run([this] { FormCloseQuery(); });
        // Stays true unless FormClose itself answers false, so the window remains open only on the
        // user's explicit choice.
        bool closes = true;
        HandlerGuard::run([this, &closes] { closes = FormClose(); });
        if (!closes) {
            // Reopens the gate: the next close tries the whole save again, and paint steps can be
            // queued meanwhile.
            m_closing = false;
            event->ignore();
            return;
        }
    }
    event->accept();
}

// Saves while the program goes on: unlike FormClose it asks nothing, and only the first failure
// brings up a message.
bool TMainFormQL::Fermer()
{
    const QString failure = writeClosingSettings();
    if (!failure.isEmpty())
        reportSettingsWriteFailure(failure);
    return failure.isEmpty();
}

QString TMainFormQL::writeClosingSettings()
{
    // Nothing stops the save halfway: a part that fails leaves its file as it was and the rest goes on.
    QString failure;
    // Keeps the text of the first failure only: if the window position and the back of the cheque
    // both fail, the position's message is returned. Exceptions of other types are not caught here
    // and reach the caller.
    auto guardWrite = [&failure](const std::function<void()> &f) {
        try {
            f();
        } catch (const FileWriteError &e) {
            if (failure.isEmpty())
                failure = e.text();
        }
    };
    if (auto *digits = ownWindow<TBigDigits>())
        guardWrite([digits] { SauvePosFenetre(digits); });
    guardWrite([this] { SauvePosFenetre(this); });

    IniFile batch(SettingsFile::path(), IniFile::Mode::Batch);
    // The rows and the removal of the print mark are gathered in the batch and depend on the
    // single save() below.
    SettingsRows::save(settingsTargets(), batch);
    if (m_printMarkToClear)
        batch.EraseSection(PrintInProgress::Section);
    // The batch reports failure by its return value, not by an exception, so it is merged into the
    // result by hand. The mark is forgotten only after a successful save; otherwise the next save
    // tries to erase it again.
    if (batch.save())
        m_printMarkToClear = false;
    else if (failure.isEmpty())
        failure = batch.errorString();

    // A hidden face means that the back is showing, and only then are the back's lines saved.
    if (m_face->facePanel()->isHidden())
        guardWrite([this] { m_stubBack->SauveDosCheque(); });
    if (!m_stubBack->stubPanel()->isHidden())
        guardWrite([this] { m_stubBack->WriteSoucheSup(); });
    return failure;
}

// The destructor does not do this work, so the owner must call it separately for the
// single-instance lock to be released here.
void TMainFormQL::FormDestroy()
{
    TipOfDayRelease(*this);
    InstanceLock::releaseSingleInstance();
}

void TMainFormQL::TestValidCodeV()
{
    // The number 6002000 has 7 digits, so the check passes silently; 10000000 has 8 and would
    // bring up the message.
    constexpr int kVersionCode = 6002000;
    const int digits = QString::number(kVersionCode).size();
    if (digits != 7) {
        Prompter::Message m;
        m.text = QStringLiteral("Bad code version : %1").arg(digits);
        Prompter::instance()->message(m);
    }
}

void TMainFormQL::WaitProcessMessages(unsigned ms)
{
    // Other handlers can run during the wait, so callers must set their guards beforehand, as
    // closeEvent does with m_closing. The value has to fit in an int.
    Clock::sleepProcessing(static_cast<int>(ms));
}

QString TMainFormQL::GetTempDirectory() const
{
    return FileOps::userTempFolder();
}

void TMainFormQL::MsgFugNoOngletDosChq()
{
    TransientNotice::WithOk n;
    n.text = QStringLiteral("L'ouverture de cet onglet n'est pas autorisé en étant sur l'interface du dos de chèques.");
    n.caption = QStringLiteral("Onglet non autorisé...");
    n.type = TransientNotice::Type::Information;
    n.width = 550;
    n.height = 127;
    n.cue = [] { SoundCues::JoueSon000(); };
    TransientNotice::showWithOk(noticePace, n);
}

std::optional<QString> TMainFormQL::seriesPayee() const
{
    // No series window gives no value at all, which callers can tell apart from a running series
    // whose payee is empty.
    const TSerieAutomatique *runner = ownWindow<TSerieAutomatique>();
    if (!runner)
        return std::nullopt;
    return runner->payee();
}

SettingsTargets TMainFormQL::settingsTargets()
{
    // The values are matched by position, so their order must follow the declaration of
    // SettingsTargets. Every area is dereferenced, which rules out calling this before the
    // constructor has built them.
    return {*this,      *this,         *this,   ChoiceCodes, ChosenFontName, *m_shell,
            *m_formats, *m_layoutTabs, *m_face, *m_printing, *m_stubBack};
}

void TMainFormQL::connectSupervisionCommands()
{
    QAction *detect = m_shell->ipLookupItem();
    // Passing the window as context makes Qt drop the connection when the window is destroyed, so
    // the lambdas that capture it cannot run afterwards.
    connect(detect, &QAction::triggered, this, guarded([detect] { IpLookup::StartIpLookup(detect); }));
    QAction *update = m_shell->updateCheckItem();
    connect(update, &QAction::triggered, this, guarded([this, update] { VerifMisesAJourClick(*this, update); }));
    connect(m_shell->supervisionButton(), &QToolButton::clicked, this, guarded([this] {
                SupervisionClick({*this, *m_shell, *m_face, *m_formats, *m_printing, [this] { return startupDone(); },
                                  [this] { return Fermer(); }, [this] { endWithoutClosingSave(); }});
            }));
}

bool TMainFormQL::faceShown() const
{
    // Reads the panel's own hidden state, so the answer also holds before the window is first
    // shown.
    return !m_face->facePanel()->isHidden();
}

// A key that a control does not accept is passed on to its parents, and each delivery comes
// through here, hence the comparison with the focused widget. The key is not consumed: the control
// still receives it after FormKeyDown. Keys typed in other windows fail the window() test.
bool TMainFormQL::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        auto *widget = qobject_cast<QWidget *>(watched);
        // Once per key: at its first delivery, to the focused control.
        if (widget && widget == QApplication::focusWidget() && widget->window() == this) {
            const int key = static_cast<QKeyEvent *>(event)->key();
            if (key == Qt::Key_Escape || key == Qt::Key_F1)
                HandlerGuard::run([this, key] { FormKeyDown(key); });
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void TMainFormQL::FormKeyDown(int key)
{
    if (key == Qt::Key_Escape) {
        PrinterDevice *printer = Printers::current();
        // Esc has no effect here when there is no current printer or when it has no job in
        // progress.
        if (printer && printer->printing()) {
            printer->abortJob();
            Prompter::instance()->information(QString(), QStringLiteral("Impression annulée"));
        }
    } else if (key == Qt::Key_F1) {
        InternetServices::openServerPage(QStringLiteral("faq_ql.html"), QStringLiteral("Quillane"));
    }
}
