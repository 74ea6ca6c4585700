#pragma once

#include "values/PrintPlacement.h"
#include "values/PrinterCaps.h"

// Whole millimetres on the cheque to printer pixels. Every term (field distance, position offset,
// stub height) is converted on its own with MulDiv(dpi, mm * 10, 254) and the pixels are added.
// A printed element goes to (MillimetresToPixelsX(x) - PrinterOffsetX, MillimetresToPixelsY(y) -
// PrinterOffsetY), since the canvas origin is the corner of the printable area.
class PrinterGeometry
{
public:
    // Windows MulDiv: a * b / c over 64 bits, rounded half away from zero; -1 when c is 0 or the
    // result does not fit in 32 bits.
    static int MulDiv(int a, int b, int c);

    // Plain conversions, without any position offset.
    static int Saisie_mmToPixelsX(const PrinterCaps &caps, int mm);
    static int Saisie_mmToPixelsY(const PrinterCaps &caps, int mm);
    static int PrinterMmToPixelsX(const PrinterCaps &caps, int mm) { return Saisie_mmToPixelsX(caps, mm); }
    static int PrinterMmToPixelsY(const PrinterCaps &caps, int mm) { return Saisie_mmToPixelsY(caps, mm); }

    // The stub height in pixels, whether or not the stub is shown.
    static int SoucheHauteur(const PrinterCaps &caps, const PrintPlacement &placement);

    static int MillimetresToPixelsX(const PrinterCaps &caps, const PrintPlacement &placement, int mm);
    static int MillimetresToPixelsY(const PrinterCaps &caps, const PrintPlacement &placement, int mm);

    static int PrinterOffsetX(const PrinterCaps &caps) { return caps.physicalOffsetX; }
    static int PrinterOffsetY(const PrinterCaps &caps) { return caps.physicalOffsetY; }
    // The printer's horizontal dots per inch.
    static int PixelsParPouce(const PrinterCaps &caps) { return caps.dpiX; }
};
