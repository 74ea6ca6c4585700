/*
 * Holds small corrections in millimetres for each spin suffix and turns a layout position into a
 * pixel on the printer canvas. bySuffix() finds the row, horizontalField() and verticalField()
 * give an element's layout field numbers, and canvasPoint() adds the row's corrections to a
 * horizontal and a vertical value before converting them.
 */
#include "printing/FacePrintRow.h"

#include "printing/PrinterGeometry.h"

const std::vector<FacePrintRow> &FacePrintRow::all()
{
    // The numbers fill the members by position, so a change in the order of the members shifts the
    // meaning of all rows.
    static const std::vector<FacePrintRow> rows{
        {QStringLiteral("BP"), -3, -4, -4, -3, -3, 0, 0, 0, 0},
        {QStringLiteral("BNP"), -2, -3, -3, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("CEE"), -3, -4, -5, -3, -3, 0, 1, 1, 1},
        {QStringLiteral("HSBC"), -2, -3, -3, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("CIC"), -2, -3, -3, -3, -3, 0, 0, 0, 0},
        {QStringLiteral("CM"), -3, -3, -4, -2, -2, 1, 1, 0, 1},
        {QStringLiteral("LCL"), -3, -4, -4, -3, -3, 0, 1, 1, 1},
        {QStringLiteral("LCL_"), -3, -4, -4, -3, -3, 0, 1, 1, 1},
        {QStringLiteral("CA"), -3, -3, -3, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("CA_"), -3, -3, -3, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("CA3L"), -2, -3, -3, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("CX"), -3, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("CNo"), -3, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("LBP"), -3, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("LB"), -2, -3, -4, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("SD"), -2, -3, -4, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("NS"), -2, -3, -4, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("SoGe"), -2, -3, -3, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("SoGe_"), -2, -3, -3, -2, -2, 0, 1, 1, 1},
        {QStringLiteral("K"), -2, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("Fo"), -2, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("Ax"), -2, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("CCo"), -3, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("CMa"), -3, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("BRA"), -3, -3, -3, -2, -2, 0, 0, 0, 0},
        {QStringLiteral("CESU"), -3, -3, -3, -2, -2, 0, 0, 0, 0},
    };
    return rows;
}

// Compares exactly, case included, so "CA" and "CA_" are two rows; an unknown suffix gives null.
// The pointer stays valid, as the table is static and constant.
const FacePrintRow *FacePrintRow::bySuffix(const QString &spinSuffix)
{
    for (const FacePrintRow &r : all())
        if (r.SpinSuffix == spinSuffix)
            return &r;
    return nullptr;
}

// The third words line stands apart from the run 1 to 6, at 30; 0 means a value outside the enum.
LayoutFieldNumber FacePrintRow::horizontalField(Element e)
{
    switch (e) {
    case Element::Words1: return 1;
    case Element::Words2: return 2;
    case Element::Words3: return 30;
    case Element::Payee: return 3;
    case Element::Figures: return 4;
    case Element::Place: return 5;
    case Element::Date: return 6;
    }
    return 0;
}

// Six above the horizontal number, except for the third words line, which goes from 30 to 31.
LayoutFieldNumber FacePrintRow::verticalField(Element e)
{
    switch (e) {
    case Element::Words1: return 7;
    case Element::Words2: return 8;
    case Element::Words3: return 31;
    case Element::Payee: return 9;
    case Element::Figures: return 10;
    case Element::Place: return 11;
    case Element::Date: return 12;
    }
    return 0;
}

// The words lines have no horizontal correction and give 0.
int FacePrintRow::correctionX(Element e) const
{
    switch (e) {
    case Element::Payee: return payeeX;
    case Element::Figures: return figuresX;
    case Element::Place: return placeX;
    case Element::Date: return dateX;
    default: return 0;
    }
}

// The three words lines share wordsY through the default.
int FacePrintRow::correctionY(Element e) const
{
    switch (e) {
    case Element::Payee: return payeeY;
    case Element::Figures: return figuresY;
    case Element::Place: return placeY;
    case Element::Date: return dateY;
    default: return wordsY;
    }
}

// Corrections are added in millimetres, before the conversion: v = 20 with a correction of -3
// converts 17. The printer offset is in pixels, so it comes off afterwards.
QPoint FacePrintRow::canvasPoint(const PrinterCaps &caps, const PrintPlacement &placement, Element e, int h,
                                 int v) const
{
    const int y = PrinterGeometry::MillimetresToPixelsY(caps, placement, v + correctionY(e)) -
                  PrinterGeometry::PrinterOffsetY(caps);
    const int x = PrinterGeometry::MillimetresToPixelsX(caps, placement, h + correctionX(e)) -
                  PrinterGeometry::PrinterOffsetX(caps);
    return {x, y};
}
