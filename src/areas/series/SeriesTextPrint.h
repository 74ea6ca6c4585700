#pragma once

class PrinterDevice;
class QTextDocument;

// Prints a text with its colours on the running job of the printer, 0.2 inch from every edge of
// the sheet, on as many pages as it needs.
class SeriesTextPrint
{
public:
    static void print(const QTextDocument &text, PrinterDevice &printer);
};
