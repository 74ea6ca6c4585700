#pragma once

#include <cstdint>

// The numbers of the slanted label: the printed cell height at a printer's resolution and the
// offset of the label's lower edge on the screen cheque for an angle.
class SlantedLabelGeometry
{
public:
    // The cell height of a size (1..6) for a 600 dpi printer; 0 for any other size.
    static int heightAt600(int size);
    // The screen font size in points of a size (1..6).
    static int screenPoints(int size);
    // The height rescaled to the printer, in 16-bit unsigned arithmetic: s = 6000 / dpi; below 10
    // the height is multiplied first, else divided first. Above 6000 dpi s is 0 and the height
    // is left as it is.
    static std::uint16_t printedHeight(std::uint16_t heightAt600, std::uint16_t dpi);
    // Pixels from the label's reference line down to its lower edge, by angle (taken as a byte).
    static int AngleTopOffset(std::uint8_t angle);
};
