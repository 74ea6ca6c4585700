#pragma once

#include "printing/PrintPlacement.h"
#include "printing/PrinterCaps.h"

#include <QHash>
#include <QObject>
#include <QString>

class QAction;
class QMenu;
class TMainFormQL;
struct BankFormat;
struct PrintPosition;

// Printing in the main window: the print button and the print dispatch, the seven print
// positions with their offsets and pictograms, the chosen printer, the journal switches.
class PrinterDevice;

class PrintingArea : public QObject
{
    Q_OBJECT
public:
    explicit PrintingArea(TMainFormQL &w);

    QMenu *ppmChoixOrientPrint() const { return m_positions; }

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
    // Prints with the routine of the checked format; the count grows only for a printed cheque.
    // True when a cheque was printed and counted.
    bool PrintCheque();
    // One cheque of that format as one print job, then its journal entry and the next cheque
    // number. False when nothing was printed (the user has been told why).
    bool PrintChq(const BankFormat &format);

    // The checked position and its offsets, read from the controls now.
    PrintPlacement placement() const;
    // Starts a job on the device, turned as the checked position wants; a refusal is told to the
    // user. The placement used is given back.
    bool beginPositionedJob(PrinterDevice &device, PrintPlacement &placement) const;
    // The current printer's capabilities for the orientation it is set to.
    static PrinterCaps capsOf(const PrinterDevice &d);
    static PrinterCaps currentCaps();
    const PrintPosition *checkedPosition() const;
    QString IndicOrientPrint() const;

    // The handler of a position's menu item.
    void positionClick(const PrintPosition &position);
    void VisuOrientChq();
    void VisuOrientChqDos();
    void AssignLabelPrintBigDigits();
    // The giant display's printer line, with that position text.
    static void AssignLabelPrintBigDigits(TMainFormQL &w, const QString &positionText);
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
    int offsetValue(const char *edit, int def) const;

    TMainFormQL &m_w;
    QMenu *m_positions = nullptr;
    bool m_fallbackTold = false;
    QHash<QString, QString> m_turned; // picto key -> "R" or empty
};
