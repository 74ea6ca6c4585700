/*
 * Works out where each element of a cheque face goes on the printer's canvas. The corrections come
 * from the format table, copied once into a shared list of rows that bySuffix() searches. A caller
 * can ask for an element's field numbers, read those positions, and pass them to canvasPoint(),
 * which adds the corrections and converts the result to pixels.
 */
#include "core/printing/FacePrintRow.h"

#include "core/formats/BankFormatTable.h"
#include "core/printing/PrinterGeometry.h"

const std::vector<FacePrintRow> &FacePrintRow::all()
{
    static const std::vector<FacePrintRow> rows = [] {
        std::vector<FacePrintRow> out;
        for (const BankFormat &f : BankFormatTable::rows()) {
            const FacePrintCorrection &c = f.PrintCorrection;
            // The values are matched to the members by position, so their order here must follow
            // the declaration: the vertical corrections first, then the horizontal ones.
            out.push_back({f.SpinSuffix, c.wordsY, c.payeeY, c.figuresY, c.placeY, c.dateY, c.payeeX, c.figuresX,
                           c.placeX, c.dateX});
        }
        return out;
    }();
    return rows;
}

const FacePrintRow *FacePrintRow::bySuffix(const QString &spinSuffix)
{
    for (const FacePrintRow &r : all())
        if (r.SpinSuffix == spinSuffix)
            return &r;
    return nullptr;
}

// The third line of words uses 30, and 31 vertically, outside the run of the other elements. The
// final 0 is no field's number.
LayoutFieldNumber FacePrintRow::horizontalField(Element e)
{
    switch (e) {
    case Element::Words1:
        return 1;
    case Element::Words2:
        return 2;
    case Element::Words3:
        return 30;
    case Element::Payee:
        return 3;
    case Element::Figures:
        return 4;
    case Element::Place:
        return 5;
    case Element::Date:
        return 6;
    }
    return 0;
}

LayoutFieldNumber FacePrintRow::verticalField(Element e)
{
    switch (e) {
    case Element::Words1:
        return 7;
    case Element::Words2:
        return 8;
    case Element::Words3:
        return 31;
    case Element::Payee:
        return 9;
    case Element::Figures:
        return 10;
    case Element::Place:
        return 11;
    case Element::Date:
        return 12;
    }
    return 0;
}

int FacePrintRow::correctionX(Element e) const
{
    switch (e) {
    case Element::Payee:
        return payeeX;
    case Element::Figures:
        return figuresX;
    case Element::Place:
        return placeX;
    case Element::Date:
        return dateX;
    // The lines of words have no horizontal correction, while correctionY() gives all three the
    // same vertical one.
    default:
        return 0;
    }
}

int FacePrintRow::correctionY(Element e) const
{
    switch (e) {
    case Element::Payee:
        return payeeY;
    case Element::Figures:
        return figuresY;
    case Element::Place:
        return placeY;
    case Element::Date:
        return dateY;
    default:
        return wordsY;
    }
}

// The correction is added in millimetres before the conversion, and the printer's offset is taken
// off afterwards in pixels. With v at 20 and a correction of 2, it is 22 mm that is converted.
// Swapping these steps would mix the two units.
QPoint FacePrintRow::canvasPoint(const PrinterCaps &caps, const PrintPlacement &placement, Element e, int h,
                                 int v) const
{
    const int y = PrinterGeometry::MillimetresToPixelsY(caps, placement, v + correctionY(e)) -
                  PrinterGeometry::PrinterOffsetY(caps);
    const int x = PrinterGeometry::MillimetresToPixelsX(caps, placement, h + correctionX(e)) -
                  PrinterGeometry::PrinterOffsetX(caps);
    return {x, y};
}
