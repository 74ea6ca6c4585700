#pragma once

class TMainFormQL;

// Prints the back of the cheque on the current printer: its logos, then its four lines.
class BackPrinter
{
public:
    // The back's print button and Ctrl+P on the back: asks, then prints on Yes.
    static void BtnPrintDosChqClick(TMainFormQL &w);
    // One job of the number of copies asked. Both pictures are read before the job starts, so a
    // picture that fails prints nothing. False when nothing was printed.
    static bool BtnPrintDos(TMainFormQL &w);
};
