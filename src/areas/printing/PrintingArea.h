#pragma once

#include "values/HeaderFields.h"
#include "values/JournalSwitches.h"
#include "values/PrintPlacement.h"
#include "values/PrinterCaps.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <array>
#include <functional>
#include <optional>

class ChequeSession;
class FaceArea;
class FormatsArea;
class MainShell;
class StubBackArea;
class TAlertePrint;
class WindowFrame;
class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QWidget;
class SpinEdit;
struct FacePrintContext;
struct BankFormat;
struct ChequeDraft;
struct PrintPosition;

// Printing in the main window: the print button and the print dispatch, the seven print
// positions with their offsets and pictograms, the chosen printer, the journal switches.
class PrinterDevice;

class PrintingArea : public QObject, public HeaderFields
{
    Q_OBJECT
public:
    // The main window's state that printing reads and writes: the remembered printer's index text
    // (PrinterIndexText) and name (printerNameText), the count of printed cheques, the mark of a
    // print the closing save takes out, and the payee of a running series' current line.
    struct WindowState {
        QString &printerIndexText;
        QString &printerNameText;
        std::function<int()> printedChequeCount;
        std::function<void(int)> setPrintedChequeCount;
        std::function<void()> keepPrintMarkToClear;
        std::function<std::optional<QString>()> seriesPayee;
    };
    // window is the main window that owns the area and its menus; frame is the same window as its
    // areas see it.
    PrintingArea(QWidget &window, WindowFrame &frame, MainShell &shell, ChequeSession &session, FaceArea &face,
                 FormatsArea &formats, WindowState state);
    // The area made after printing that its handlers act on; wired as soon as it exists.
    void wire(StubBackArea &stubBack);

    QMenu *ppmChoixOrientPrint() const { return m_positions; }
    // The position's item of ppmChoixOrientPrint (PrintHorizontal, PrintVertical...).
    QAction *positionItem(PrintPlacement::Position position) const;
    // The position's pictogram on the cheque face (ImgHoriz, ImgVert...) and on the back (ImgHoriz_...).
    QWidget *frontPictogram(PrintPlacement::Position position) const;
    QWidget *backPictogram(PrintPlacement::Position position) const;

    // The offset edits of the print positions, in this order: EditStdX, EditVertical2, EditVertical3,
    // EditLaserH, EditLaserL, EditA4BasL, EditA4BasH.
    enum class Offset { StdX, Vertical2, Vertical3, LaserH, LaserL, A4BasL, A4BasH };
    QLineEdit *offsetEdit(Offset offset) const { return m_offsetEdits[std::size_t(offset)]; }

    // BtnPrintCheque
    QPushButton *printButton() const { return m_printButton; }
    // lblPrinteusePapier: the index of the printer for cheques.
    QLabel *printerIndexLabel() const { return m_printerIndexLabel; }
    // lblPrinteuseVirtuelle: the index of the printer for header tests.
    QLabel *testPrinterIndexLabel() const { return m_testPrinterIndexLabel; }
    // lblNbrChqPrint
    QLabel *printedCountLabel() const { return m_printedCountLabel; }
    // EditLigneOptionnelle: the optional journal line of the next cheque.
    QLineEdit *optionalLineEdit() const { return m_optionalLineEdit; }
    // gbPA, with gbB_IVSL and gbIHBH4 inside it.
    QGroupBox *a4Group() const { return m_a4Group; }
    QGroupBox *laserGroup() const { return m_laserGroup; }
    QGroupBox *lowA4Group() const { return m_lowA4Group; }
    // cbHideBtnPrint
    QCheckBox *hidePrintButtonBox() const { return m_hidePrintButtonBox; }
    // LedU: shown while the journal is on; lblActivationU says so in words.
    QWidget *journalLed() const { return m_journalLed; }
    QLabel *journalStateLabel() const { return m_journalStateLabel; }
    // btn_lbl_Journal: opens the journal window.
    QPushButton *journalButton() const { return m_journalButton; }
    // cbJournalUnique
    // cbInversEcritures
    QCheckBox *invertedJournalBox() const { return m_invertedJournalBox; }
    // EditPrintSignX, EditPrintSignY, EditSqualeSign
    // CheckBoxSign
    QCheckBox *printSignatureBox() const { return m_printSignatureBox; }
    // imgSignature
    QLabel *signatureImage() const { return m_signatureImage; }
    // edtPathRTF: the letter-header file.
    QLineEdit *headerPathEdit() const override { return m_headerPathEdit; }
    // polit_1 ... polit_5: the header's closing formulas; div_1 ... div_9: its free values (hidden).
    QLineEdit *closingFormulaEdit(int k) const override { return m_closingFormulaEdits[std::size_t(k - 1)]; }
    QLineEdit *freeValueEdit(int k) const override { return m_freeValueEdits[std::size_t(k - 1)]; }

    // Makes the remembered printer current: by its name first, then by its index text. A
    // printer that is gone gives way to the default printer, with one notice.
    void selectRememberedPrinter();
    // Shows the current printer's index text in lblPrinteusePapier, selecting it when it changed.
    void showCurrentPrinter();
    // The remembered printer in the list: by its name, else by its index text; -1 when neither
    // gives one.
    int rememberedIndex() const;

    // The print button: converts the amount, then prints directly or through the confirmation panel.
    void PrintChequeCondition();
    void PanneauAlertPrint();
    // The confirmation panel, made at its first use.
    TAlertePrint &alertPanel();
    // The cheque in hand, taken from the session, as one print job on its format, then its journal
    // entry and the next cheque number; the count grows only for a printed cheque. True when a
    // cheque was printed and counted; false when nothing was (the user has been told why).
    bool PrintCheque();

    // The checked position and its offsets, read from the controls now.
    PrintPlacement placement() const;
    // The cheque in hand, as the session has it from the areas.
    ChequeDraft currentDraft() const;
    ChequeSession &session() const { return m_session; }
    // The journal's switches as they stand now.
    JournalSwitches journalSwitches() const;
    // Starts a job on the device, turned as the placement's position wants; a refusal is told to
    // the user.
    bool beginJobAt(PrinterDevice &device, const PrintPlacement &placement) const;
    // The same at the checked position and offsets, read now and given back (the back of the cheque).
    bool beginPositionedJob(PrinterDevice &device, PrintPlacement &placement) const;
    // The current printer's capabilities for the orientation it is set to.
    static PrinterCaps capsOf(const PrinterDevice &d);
    static PrinterCaps currentCaps();
    const PrintPosition *checkedPosition() const override;
    QString IndicOrientPrint() const;
    // What the face's print works on: the window's controls, the areas and the window's reports.
    FacePrintContext facePrintContext();

    // The handler of a position's menu item.
    void positionClick(const PrintPosition &position);
    void VisuOrientChq();
    // Hides the print button and the front pictograms (a new format waits for its amount).
    void hidePrintButtonAndPictograms();
    void VisuOrientChqDos();
    void AssignLabelPrintBigDigits();
    // The giant display's printer line, with that position text.
    void AssignLabelPrintBigDigits(const QString &positionText);
    // That line: the current printer, its resolution and the position; empty without a printer.
    static QString bigDigitsPrinterLine(const QString &positionText);
    // Double click on a front pictogram: normal and turned picture in turn.
    void turnPictogram(const PrintPosition &position);
    QString turnedState(const QString &pictoKey) const { return m_turned.value(pictoKey); }
    // At start-up: "R" puts the turned picture in place at once.
    void setTurnedState(const QString &pictoKey, const QString &state);

    // Disables each reset button whose edits hold their defaults (after the settings load).
    void disableResetButtonsAtDefaults();
    void PrintGabarit();

    // The printer button: the printer chooser.
    void btnChoixPrinterClick();
    // The printer ticked in the chooser, remembered for the cheques ([PRINT] PrinterIndex, PrinterName).
    void rememberPrinter(int index, const QString &name);

    static inline const QString BackupNotice =
        QStringLiteral("Avant toute modification : il est recommandé d'effectuer une\r\n"
                       "sauvegarde de votre fichier personnel d'initialisation, mémorisant\r\n"
                       "également les données de ces réglages d'impression.\r\n"
                       "Option en menu : \"Sauvegarde fichier des paramètres de réglage\".\r\n\r\n");
    static inline const QString AttentionCaption = QStringLiteral("Votre attention s'il vous plaît...");

    // Loads the signature picture into imgSignature at the scale of EditSqualeSign; raises when
    // the file is no picture.
    void GetPercentSqualSign(const QString &path);

private:
    void buildSignatureAndHeaderSettings();
    struct OffsetEdit {
        const char *edit;
        const char *button;
        int def;
    };
    static const OffsetEdit kOffsets[7];

    void buildOffsets();
    void buildPictograms();
    void buildJournalSwitches();
    void offsetChanged(const OffsetEdit &o);
    void resetClick(const char *button);
    void showPicture(const PrintPosition &position);
    // Printing's part of the cheque in hand: the series payee, the optional line, the signature
    // switch and the placement.
    void fillDraft(ChequeDraft &draft) const;
    int offsetValue(const char *edit, int def) const;

    StubBackArea &stubBack() const { return *m_stubBack; }

    QWidget &m_window;
    WindowFrame &m_w;
    MainShell &m_shell;
    ChequeSession &m_session;
    FaceArea &m_face;
    FormatsArea &m_formats;
    WindowState m_state;
    StubBackArea *m_stubBack = nullptr;
    QMenu *m_positions = nullptr;
    std::array<QAction *, 7> m_positionItems{};
    std::array<QWidget *, 7> m_frontPictograms{};
    std::array<QWidget *, 7> m_backPictograms{};
    std::array<QLineEdit *, 7> m_offsetEdits{};
    QPushButton *m_printButton = nullptr;
    QLabel *m_printerIndexLabel = nullptr;
    QLabel *m_testPrinterIndexLabel = nullptr;
    QLabel *m_printedCountLabel = nullptr;
    QLineEdit *m_optionalLineEdit = nullptr;
    QGroupBox *m_a4Group = nullptr;
    QGroupBox *m_laserGroup = nullptr;
    QGroupBox *m_lowA4Group = nullptr;
    QCheckBox *m_hidePrintButtonBox = nullptr;
    QWidget *m_journalLed = nullptr;
    QLabel *m_journalStateLabel = nullptr;
    QPushButton *m_journalButton = nullptr;
    QCheckBox *m_singleJournalBox = nullptr;
    QCheckBox *m_invertedJournalBox = nullptr;
    SpinEdit *m_signatureXEdit = nullptr;
    SpinEdit *m_signatureYEdit = nullptr;
    SpinEdit *m_signatureScaleEdit = nullptr;
    QCheckBox *m_printSignatureBox = nullptr;
    QLabel *m_signatureImage = nullptr;
    QLineEdit *m_headerPathEdit = nullptr;
    std::array<QLineEdit *, 5> m_closingFormulaEdits{};
    std::array<QLineEdit *, 9> m_freeValueEdits{};
    bool m_fallbackTold = false;
    QHash<QString, QString> m_turned; // picto key -> "R" or empty
};
