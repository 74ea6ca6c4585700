/*
 * Turns millimetre positions on the cheque into printer pixels for the chosen print position. The
 * two MillimetresToPixels methods convert the field distance, then add the offset of the position
 * and, vertically, the stub where it counts. The conversions go through MulDiv, with lengths in
 * tenths of a millimetre and 254 of those to the inch.
 */
#include "core/printing/PrinterGeometry.h"

#include <cstdint>
#include <limits>

int PrinterGeometry::MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const std::int64_t n = std::int64_t(a) * b;
    const std::int64_t an = n < 0 ? -n : n;
    const std::int64_t ac = c < 0 ? -std::int64_t(c) : c;
    // Adding half the divisor to the magnitudes rounds halves away from zero; the sign comes back
    // afterwards. For -5 * 1 / 2 this gives (5 + 1) / 2 = 3, so -3.
    std::int64_t q = (an + ac / 2) / ac;
    if ((n < 0) != (c < 0))
        q = -q;
    if (q > std::numeric_limits<int>::max() || q < std::numeric_limits<int>::min())
        return -1;
    return int(q);
}

int PrinterGeometry::Saisie_mmToPixelsX(const PrinterCaps &caps, int mm)
{
    // For 210 mm at 600 dpi: 600 * 2100 / 254 = 4960.6, so 4961.
    return MulDiv(caps.dpiX, mm * 10, 254);
}

int PrinterGeometry::Saisie_mmToPixelsY(const PrinterCaps &caps, int mm)
{
    return MulDiv(caps.dpiY, mm * 10, 254);
}

int PrinterGeometry::SoucheHauteur(const PrinterCaps &caps, const PrintPlacement &placement)
{
    return MulDiv(caps.dpiY, placement.spedHauteurSouche * 10, 254);
}

int PrinterGeometry::MillimetresToPixelsX(const PrinterCaps &caps, const PrintPlacement &p, int mm)
{
    using P = PrintPlacement::Position;
    // Adding the millimetres before converting would shift some results by a pixel: at 300 dpi, 1
    // mm and 2 mm give 12 + 24 = 36, but 3 mm gives 35.
    const int field = Saisie_mmToPixelsX(caps, mm);
    switch (p.position) {
    case P::CenterLaser:
        // For CenterLaser the H field is the X offset and the L field the Y offset; for A4Bas it
        // is the other way round.
        return Saisie_mmToPixelsX(caps, p.EditLaserH) + field;
    case P::Central:
        return Saisie_mmToPixelsX(caps, PrintPlacement::CentralX) + field;
    case P::A4Bas:
        return Saisie_mmToPixelsX(caps, p.EditA4BasL) + field;
    default:
        return field;
    }
}

int PrinterGeometry::MillimetresToPixelsY(const PrinterCaps &caps, const PrintPlacement &p, int mm)
{
    using P = PrintPlacement::Position;
    const int field = Saisie_mmToPixelsY(caps, mm);
    // Where half the stub counts, the integer division drops the odd pixel: 25 mm at 300 dpi is
    // 295 pixels, and its half 147.
    const int stub = p.stubShown ? SoucheHauteur(caps, p) : 0;
    switch (p.position) {
    case P::Horizontal:
        return field + stub;
    case P::Vertical:
        return Saisie_mmToPixelsY(caps, p.EditStdX) + field;
    case P::Vertical2:
        return Saisie_mmToPixelsY(caps, p.EditVertical2) + field + stub / 2;
    case P::Vertical3:
        return Saisie_mmToPixelsY(caps, p.EditVertical3) + field + stub;
    case P::CenterLaser:
        return Saisie_mmToPixelsY(caps, p.EditLaserL) + field + stub / 2;
    case P::Central:
        return Saisie_mmToPixelsY(caps, PrintPlacement::CentralY) + field;
    case P::A4Bas:
        return Saisie_mmToPixelsY(caps, p.EditA4BasH) + field;
    case P::None:
        break;
    }
    return field;
}
