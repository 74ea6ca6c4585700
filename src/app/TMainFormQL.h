#pragma once

#include <QHash>
#include <QMainWindow>
#include <QPointer>
#include <QString>

#include "core/program/ProgramState.h"
#include "frame/WindowFrame.h"
#include "platform/TransientNotice.h"
#include "values/ChoiceCode.h"

#include <optional>

class ChequeSession;
class MainShell;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QRadioButton;
class SettingsPanel;
class FormatsArea;
class FormatLayoutTabs;
class FaceArea;
class PrintingArea;
class StubBackArea;
struct SettingsTargets;
class TSplashScreen;

// The main window: it builds the areas and the program body's services and hands each what it
// needs (the session, the shell, the other areas, the settings panel, a few callbacks), never the
// window itself. The cheque in hand is the session's draft; what the window keeps beside its
// controls is its ProgramState. Controls are also found by their given names through WindowFrame,
// as the settings rows do. It runs its own life: the start-up load, the first show and paint, the
// keys it sees first and the closing save.
class TMainFormQL : public QMainWindow, public WindowFrame, public ProgramState
{
    Q_OBJECT
public:
    explicit TMainFormQL(QWidget *parent = nullptr);
    ~TMainFormQL() override;

    // False from the start of FormCreate until the first paint of the window; then true for good.
    bool startupDone() const override { return m_startupDone; }
    int formShowDone() const override { return FormShowDone; }

    // The controls by name (ctl(), findControl()), as the areas reach each other's.
    const ControlIndex &controls() const override { return m_controls; }
    OwnWindows &ownWindows() override { return m_ownWindows; }
    using WindowFrame::ownWindows;
    QWidget *client() const override { return m_client; }

    MainShell &shell() const { return *m_shell; }
    // The cheque in hand, as the print road took it last.
    ChequeSession &session() const { return *m_session; }
    SettingsPanel &panel() const { return *m_panel; }
    FormatsArea &formats() const { return *m_formats; }
    FormatLayoutTabs &layoutTabs() const { return *m_layoutTabs; }
    FaceArea &face() const { return *m_face; }
    PrintingArea &printing() const { return *m_printing; }
    StubBackArea &stubBack() const { return *m_stubBack; }
    // While a series runs, the payee of its current line, whole; none otherwise.
    std::optional<QString> seriesPayee() const;
    // What the settings rows fill, for a load or a save.
    SettingsTargets settingsTargets();

    // Methods the start-up and the neighbouring windows rely on.
    void TestValidCodeV();
    // Returns when at least ms milliseconds have passed, processing messages all the while.
    void WaitProcessMessages(unsigned ms);
    // The user's own temporary folder, with its trailing "/" (created when missing).
    QString GetTempDirectory() const;
    // The notice that refuses a face settings tab or a format while the back of the cheque is shown.
    void MsgFugNoOngletDosChq() override;
    // The pace of the main window's notices with an OK button (TimerCMDialog).
    NoticePace noticePace;
    // True while the cheque face is shown (the back is shown when it is hidden).
    bool faceShown() const override;

    // Outer height of the window as the layout was drawn: 420 with the settings panel closed,
    // 592 open.
    int outerHeight() const override { return m_outerHeight; }
    void setOuterHeight(int height) override;
    // While the upper stub is shown the window is taller by the stub's band; outerHeight() stays
    // the drawn height, which tells the settings panel's state.
    void setStubBand(int pixels) override;
    int stubBand() const override { return m_stubBand; }

    // The life of the window. FormCreate returns false when the program must end (no printer).
    bool FormCreate(TSplashScreen *splash);
    void FormShow();
    void FormPaint();
    void FormCloseQuery();
    // The closing save; false when it failed and the user keeps the window open to try again.
    bool FormClose();
    // False when some part of the settings could not be written (the user is told once).
    bool Fermer();
    // The closing save; the text of its first failure, empty when everything was written.
    QString writeClosingSettings();
    void FormDestroy();
    void btnQuitClick();
    // From now on the close skips its save (a restored settings file stays as restored); the
    // caller ends the program.
    void endWithoutSaving();
    // Ends the program at once, without the close-time save (the caller saved what it needed).
    void endWithoutClosingSave();
    bool endedWithoutClosingSave() const { return m_endedWithoutSave; }
    // The keys the window sees before its controls: Esc cancels a print job, F1 opens the FAQ.
    void FormKeyDown(int key);

    using enum ChoiceCode;

    // Tells the user once that the settings file cannot be written.
    void reportSettingsWriteFailure(const QString &detail) override;
    // The mark of a print whose end the user has heard of could not be taken out of the settings
    // file: the closing save takes it out, so the next start does not tell of a print cut short.
    void keepPrintMarkToClear() { m_printMarkToClear = true; }

    // Whether the user can see the control: shown, not on the settings panel while it is closed,
    // and not wholly covered or cut off by the controls around it. Tab goes only to those.
    bool inSight(const QWidget *control) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void closeEvent(QCloseEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void queuePaintSteps();
    // The items of the online services and the console.
    void connectSupervisionCommands();

    QWidget *m_client = nullptr;
    // The areas are children of the window.
    MainShell *m_shell = nullptr;
    ChequeSession *m_session = nullptr;
    FaceArea *m_face = nullptr;
    FormatsArea *m_formats = nullptr;
    FormatLayoutTabs *m_layoutTabs = nullptr;
    PrintingArea *m_printing = nullptr;
    StubBackArea *m_stubBack = nullptr;
    SettingsPanel *m_panel = nullptr;
    ControlIndex m_controls{*this};
    OwnWindows m_ownWindows;
    int m_outerHeight = kClosedHeight;
    int m_stubBand = 0;
    bool m_shownOnce = false;
    bool m_paintQueued = false;
    bool m_closing = false;
    bool m_settingsWriteReported = false;
    bool m_printMarkToClear = false;
    bool m_endedWithoutSave = false;
    bool m_startupDone = false;
};
