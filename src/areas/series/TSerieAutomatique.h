#pragma once

#include "core/series/SeriesFile.h"

#include <QDialog>
#include <QStringList>

#include <array>
#include <functional>
#include <optional>

class FaceArea;
class FormatsArea;
class MainShell;
class PrintingArea;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QTimer;
class QToolButton;
class QWidget;
class StubBackArea;

// What a series runs on, handed by the command that opens it.
struct SeriesAreas {
    MainShell &shell;
    FaceArea &face;
    FormatsArea &formats;
    PrintingArea &printing;
    StubBackArea &stubBack;
    std::function<bool()> startupDone; // whether the main window has started
};

// "Mode Séries Automatiques": runs a series file cheque by cheque on the main window, one cheque
// per tick of its loop timer, in a debug pass (converted, never printed) or a direct pass
// (converted and printed as a cheque typed by hand).
class TSerieAutomatique : public QDialog
{
    Q_OBJECT
public:
    explicit TSerieAutomatique(SeriesAreas areas, QWidget *parent = nullptr);
    ~TSerieAutomatique() override;

    void BtnChercherFichierClick();
    void BtnEditerFichierClick();
    void BtnNewClick();
    void Boite_Print_DEBUG();
    void Boite_Print_DIRECT();
    // "Oui" of the launch prompt: the direct pass starts.
    void directStart();
    // "Non" of the launch prompt.
    void directRefused();
    void BtnPauseClick();
    void BtnStop_PrintClick();
    void BtnAideInterfacePrintAuto();
    void TimerBoucleTimer();
    void TimerClignoTimer();

    // The payee of the cheque in hand (Label_BEN).
    QString payee() const;
    bool stopped() const { return m_stopped; }

protected:
    void done(int result) override;
    void showEvent(QShowEvent *event) override;

private:
    // The caption while no pass runs.
    static inline const QString kRestTitle = QStringLiteral("Imprimer automatiquement une série de chèques");

    // Makes the window's controls (TSerieAutomatiqueLayout.cpp), in the face's colour; returns the
    // help button.
    QToolButton *buildLayout(const FaceArea &face);
    void connectHandlers(QToolButton *help);
    void setEditor(const QString &mode);
    void fileChosen(const QString &path);
    void readyForFile();
    void halt();
    void report(const SeriesDiagnostic &fault);
    void Patientez();
    void LancePrintChq_Auto_2();
    bool ChargeTexte_3();
    // What the cheque can hold now: the decimal option, the payee field and its line on the format.
    SeriesRules rules() const;
    // Takes the next cheque line from LineCursor + 1 on: lines that print nothing are passed,
    // a refused line halts, the end line ends the pass.
    void CaptureBalises_5();
    void endOfPass();
    // A refused cheque line, or one that could not be converted or printed: the run stops there.
    void refuseLine(int index, const QString &reason);
    void restoreStub();
    void hourglass();
    void normalCursor();
    void showRunButtons(bool debug, bool direct);

    SeriesAreas m_areas;
    QLabel *m_path = nullptr; // EditCheminFichier
    QPushButton *m_chercher = nullptr, *m_editer = nullptr, *m_new = nullptr;
    QWidget *m_pnlDebug = nullptr, *m_pnlPrint = nullptr;
    QPushButton *m_debug = nullptr, *m_direct = nullptr, *m_pause = nullptr;
    QToolButton *m_stop = nullptr;
    QLabel *m_title = nullptr, *m_ben = nullptr, *m_som = nullptr, *m_count = nullptr, *m_total = nullptr;
    QLabel *m_cligno = nullptr;
    QLineEdit *m_ligne = nullptr; // EditLigne: the line under examination
    QProgressBar *m_gauge = nullptr;
    QStatusBar *m_status = nullptr;
    QTimer *m_loop = nullptr, *m_blink = nullptr;

    std::optional<SeriesFile> m_file;
    int m_lineCursor = 0;
    bool m_stopped = true;
    bool m_debugMode = true;
    bool m_pauseRequested = false;
    int m_handledCount = 0;
    int m_firstChequeLine = 0;
    int m_endLineIndex = 0;
    int m_chequeCount = 0;
    bool m_printDisplay = false;
    bool m_messageShown = false;
    bool m_tickBusy = false;
    bool m_closing = false;
    bool m_hourglass = false;
    // The stub lines of the account before the pass, put back after it.
    std::optional<std::array<QString, 3>> m_savedStub;
};
