#pragma once

#include "core/cheque/ChequeDraft.h"
#include "core/cheque/ChequeRun.h"
#include "core/printing/PrintInProgress.h"
#include "values/JournalSelection.h"
#include "values/JournalSwitches.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class FaceArea;
class FormatsArea;
class MainShell;
class PrintingArea;
class QObject;
class QPainter;
class StubBackArea;
struct BankFormat;
struct JournalEntry;

// What the face's print works on, handed by the print area.
struct FacePrintContext {
    QObject &window;                                       // owns the signature and the slanted text
    std::function<QObject *(const QString &)> findControl; // the window's control of that name, null when none
    MainShell &shell;
    FaceArea &face;
    FormatsArea &formats;
    PrintingArea &printing;
    StubBackArea &stubBack;
    std::function<void(const QString &)> reportWriteFailure; // the settings file cannot be written
    std::function<void()> keepPrintMarkToClear;              // the closing save takes the mark out
    std::function<void()> countPrinted; // one more printed cheque (a job that printed after its own print)
};

// The print routine of every format (PrintChq<Bank>): one cheque as one print job on the current
// printer, its fields at the format's layout positions. Its records (the number, the journal
// entry, a job that may still print) are the cheque run's.
class ChequeFacePrinter
{
public:
    // False when nothing was printed: a layout value that is not a number, a payee or place wider
    // than its line, or a job that could not start or end (the user has been told). An error while drawing drops the
    // job and is raised.
    static bool print(const FacePrintContext &w, const ChequeDraft &cheque);

    // False, the user told, when the payee or the place is wider than its line on the cheque's
    // format in its printed font.
    static bool fieldsFitTheirLines(const ChequeDraft &cheque);
    // The width in millimetres, unrounded, of a payee as the current printer draws it in the
    // cheque's printed fonts: the print and the series hold it against the payee's line with this
    // one measure.
    static double payeeMillimetres(const ChequeDraft::Fonts &fonts, const QString &text);

    // Writes the entry, tells about a created or unwritable journal; never stops the caller.
    static void GestionJournalEcritures(const FacePrintContext &w, const ChequeDraft &cheque);
    static void writeJournal(const JournalEntry &entry);

    // Values of the A4 header's variables; the header template fills them.
    static void Get_Value_Between_Tags(const FacePrintContext &w, const ChequeDraft &cheque);

    // At start-up: tells of a print that a crash cut short before its journal entry, and looks at
    // the jobs that may still print.
    static void checkInterruptedPrint(const FacePrintContext &w);

    // What the cheque run works with in this window; its questions as the prompter asks them.
    static ChequeRun::World world(const FacePrintContext &w);
    static ChequeRun::Reply ask(const ChequeRun::Question &question);

private:
    static void showNumber(const FacePrintContext &w, const QString &number);

    // The optional extras, drawn by their own owners once they exist.
    static void RichEditToCanvas(const FacePrintContext &w, QPainter &canvas, int scale, const ChequeDraft &cheque);
    static void PrintSign(const FacePrintContext &w, QPainter &canvas, const ChequeDraft &cheque);
    static void PrintSoucheHaute(const FacePrintContext &w, QPainter &canvas, const ChequeDraft &cheque);
    static void PrintAngleTextOut(const FacePrintContext &w, QPainter &canvas, const ChequeDraft &cheque);
};
