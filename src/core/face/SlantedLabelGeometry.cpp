/*
 * Derives label heights and offsets from fixed tables and truncating integer arithmetic, with no
 * state; a height taken from the size table is what the rescaling to a printer expects.
 */
#include "core/face/SlantedLabelGeometry.h"

int SlantedLabelGeometry::heightAt600(int size)
{
    static const int kHeights[] = {100, 120, 140, 260, 280, 300};
    return size >= 1 && size <= 6 ? kHeights[size - 1] : 0;
}

int SlantedLabelGeometry::screenPoints(int size)
{
    return heightAt600(size) / 10;
}

std::uint16_t SlantedLabelGeometry::printedHeight(std::uint16_t height, std::uint16_t dpi)
{
    if (dpi == 0)
        return height;
    const std::uint16_t s = static_cast<std::uint16_t>(6000 / dpi);
    if (s == 0)
        return height;
    // The order of the operations decides the rounding: 1200 dpi gives s = 5 and 100 * 10 / 5 =
    // 200, while 300 dpi gives s = 20 and 260 / 20 * 10 = 130.
    if (s < 10)
        return static_cast<std::uint16_t>(height * 10 / s);
    return static_cast<std::uint16_t>(height / s * 10);
}

int SlantedLabelGeometry::AngleTopOffset(std::uint8_t angle)
{
    // First angle of each step and its offset, from 42 pixels at 0 degrees to none at 90.
    static const struct {
        int from, offset;
    } kSteps[] = {{0, 42},  {1, 41},  {2, 40},  {4, 39},  {7, 38},  {10, 37}, {12, 36}, {14, 35}, {16, 34}, {18, 33},
                  {20, 32}, {22, 31}, {24, 30}, {27, 29}, {30, 28}, {32, 27}, {34, 26}, {36, 25}, {38, 24}, {40, 23},
                  {42, 22}, {44, 21}, {46, 20}, {48, 19}, {50, 18}, {52, 17}, {54, 16}, {56, 15}, {58, 14}, {60, 13},
                  {62, 12}, {64, 11}, {66, 10}, {68, 9},  {70, 8},  {72, 7},  {75, 6},  {78, 5},  {81, 4},  {84, 3},
                  {87, 2},  {89, 1},  {90, 0}};
    // The steps ascend, so the last one not above the angle wins: 5 degrees passes 0, 1, 2 and 4
    // and gives 39.
    int offset = 42;
    for (const auto &s : kSteps)
        if (angle >= s.from)
            offset = s.offset;
    return offset;
}
