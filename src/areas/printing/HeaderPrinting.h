#pragma once

#include "core/printing/HeaderTemplate.h"
#include "values/HeaderFields.h"
#include "values/PrintPlacement.h"

#include <QString>

#include <array>

class PrinterDevice;
class QTextDocument;
class MainShell;
struct ChequeDraft;

// The A4 letter header in the main window: the template named by edtPathRTF, its variables
// filled from the window's fields, printed above the cheque in the low A4 position.
class HeaderPrinting
{
public:
    // The values of every variable: the cheque's payee, amount, bank, numbers, date and place, and
    // the window's free values div_1 ... div_9 and closing formulas polit_1 ... polit_5.
    static HeaderValues valuesOf(const ChequeDraft &cheque, const HeaderFields &fields);

    // The free values div_1 ... div_9, as the series runner fills them for each cheque.
    static void setFreeValues(const HeaderFields &fields, const std::array<QString, 9> &values);

    // Before a single cheque is printed in the low A4 position: the free values from the series
    // file of edtPathSA (the last line holding each tag). Otherwise, or without that file, they
    // keep what they hold.
    static void Get_Value_Between_Tags(const HeaderFields &fields, const MainShell &shell,
                                       const PrintPlacement &placement);

    // Loads a template file; false with a French message when it cannot be read or is no rich text.
    static bool load(const QString &path, QTextDocument *document, QString *error);

    // Draws the header of the cheque on the running job of the device, when the cheque is placed
    // low on an A4 page and the template file exists; a template that cannot be read is told and
    // the cheque prints without it.
    static void RichEditToCanvas(const HeaderFields &fields, PrinterDevice &device, const ChequeDraft &cheque);

    // Fills the document's variables with the values and draws it at the top of the printable
    // area of the device's running job.
    static void renderOn(QTextDocument &document, const HeaderValues &values, PrinterDevice &device);
};
