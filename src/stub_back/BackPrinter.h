#pragma once

class PrintingArea;
class QString;
class StubBackArea;

// Prints the back of the cheque on the current printer: its logos, then its four lines.
class BackPrinter
{
public:
    // What printing the back takes: the stub and back area, the print area's positioned job, and
    // the font chosen on the face, which the back prints in when asked to.
    struct Job {
        StubBackArea &stub;
        PrintingArea &printing;
        const QString &chosenFont;
    };
    // The back's print button and Ctrl+P on the back: asks, then prints on Yes.
    static void BtnPrintDosChqClick(const Job &job);
    // One job of the number of copies asked. Both pictures are read before the job starts, so a
    // picture that fails prints nothing. False when nothing was printed.
    static bool BtnPrintDos(const Job &job);
};
