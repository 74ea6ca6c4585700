/*
 * Checks the arithmetic that turns millimetres into printer pixels, from the rounding division up
 * to a field's final place on the page. Two helpers build a printer's resolution and a placement,
 * and the tests pass them to the static functions of PrinterGeometry, so no window or printer is
 * involved. Many expected values are written as sums of position offset, field and stub, because
 * each term is rounded to whole pixels before it is added.
 */
#include "core/printing/PrinterGeometry.h"

#include <gtest/gtest.h>

namespace {

using Position = PrintPlacement::Position;
using G = PrinterGeometry;

PrinterCaps caps(int dpiX, int dpiY, int offX = 0, int offY = 0)
{
    PrinterCaps c;
    c.dpiX = dpiX;
    c.dpiY = dpiY;
    c.physicalOffsetX = offX;
    c.physicalOffsetY = offY;
    return c;
}

PrintPlacement placed(Position p, bool stub = false, int stubMm = 0)
{
    PrintPlacement pl;
    pl.position = p;
    pl.stubShown = stub;
    pl.spedHauteurSouche = stubMm;
    return pl;
}

} // namespace

TEST(PrinterGeometry, MulDivRoundsHalfAwayFromZero)
{
    // 600 * 100 / 254 is 236.2 and gives 236; exact halves move away from zero, so 5 / -2 gives
    // -3. A zero divisor or a result beyond 32 bits gives -1, while the last row shows that only
    // the result must fit, not the product.
    const struct {
        int a, b, c, expected;
    } cases[] = {
        {600, 100, 254, 236},
        {300, 640, 254, 756},
        {600, -30, 254, -71},
        {1, 127, 254, 1},
        {1, -127, 254, -1},
        {1, 126, 254, 0},
        {5, 1, -2, -3},
        {-5, -1, -2, -3},
        {7, 3, 0, -1},
        {0x40000000, 4, 1, -1},
        {2147483647, 2, 2, 2147483647},
    };
    for (const auto &c : cases)
        EXPECT_EQ(G::MulDiv(c.a, c.b, c.c), c.expected) << c.a << " " << c.b << " " << c.c;
}

TEST(PrinterGeometry, PlainConversions)
{
    // Pixels are dpi * mm * 10 / 254: 96 dpi and 1 mm make 960 / 254 = 3.78, hence 4. The other
    // axis is set to 72 dpi, so reading the wrong resolution gives a wrong number.
    const struct {
        int dpi, mm, px;
    } cases[] = {{600, 10, 236}, {300, 64, 756}, {600, -3, -71}, {600, 0, 0}, {96, 1, 4}, {1200, 215, 10157}};
    for (const auto &c : cases) {
        EXPECT_EQ(G::Saisie_mmToPixelsX(caps(c.dpi, 72), c.mm), c.px);
        EXPECT_EQ(G::Saisie_mmToPixelsY(caps(72, c.dpi), c.mm), c.px);
        EXPECT_EQ(G::PrinterMmToPixelsX(caps(c.dpi, 72), c.mm), c.px);
        EXPECT_EQ(G::PrinterMmToPixelsY(caps(72, c.dpi), c.mm), c.px);
    }
    const PrinterCaps c = caps(600, 300, 25, 50);
    EXPECT_EQ(G::PrinterOffsetX(c), 25);
    EXPECT_EQ(G::PrinterOffsetY(c), 50);
    EXPECT_EQ(G::PixelsParPouce(c), 600);
}

TEST(PrinterGeometry, StubHeightIsCountedWhetherShownOrNot)
{
    // The height follows the vertical resolution: 600 * 170 / 254 rounds to 402, where the
    // horizontal 300 dpi would give 201.
    EXPECT_EQ(G::SoucheHauteur(caps(300, 600), placed(Position::Horizontal, false, 17)), 402);
    EXPECT_EQ(G::SoucheHauteur(caps(300, 600), placed(Position::Horizontal, true, 17)), 402);
}

// At 600 dpi on both axes, a field at 10 mm (236 px) with the factory offsets and a 17 mm stub
// (402 px; half is 201).
TEST(PrinterGeometry, EveryPositionWithAndWithoutStub)
{
    // Horizontal and Vertical3 add the whole stub, Vertical2 and CenterLaser half of it, and the
    // other positions none. The x value is the same with and without a stub.
    const struct {
        Position position;
        int x, yNoStub, yStub;
    } cases[] = {
        {Position::Horizontal, 236, 236, 236 + 402},
        {Position::Vertical, 236, 3047 + 236, 3047 + 236},
        {Position::Vertical2, 236, 1512 + 236, 1512 + 236 + 201},
        {Position::Vertical3, 236, 0 + 236, 236 + 402},
        {Position::CenterLaser, 2858 + 236, 1512 + 236, 1512 + 236 + 201},
        {Position::Central, 425 + 236, 2669 + 236, 2669 + 236},
        {Position::A4Bas, 827 + 236, 5079 + 236, 5079 + 236},
        {Position::None, 236, 236, 236},
    };
    const PrinterCaps c = caps(600, 600);
    for (const auto &k : cases) {
        const int p = int(k.position);
        EXPECT_EQ(G::MillimetresToPixelsX(c, placed(k.position), 10), k.x) << p;
        EXPECT_EQ(G::MillimetresToPixelsX(c, placed(k.position, true, 17), 10), k.x) << p;
        EXPECT_EQ(G::MillimetresToPixelsY(c, placed(k.position), 10), k.yNoStub) << p;
        EXPECT_EQ(G::MillimetresToPixelsY(c, placed(k.position, true, 17), 10), k.yStub) << p;
    }
}

TEST(PrinterGeometry, EachTermIsRoundedOnItsOwn)
{
    // 300 dpi: px(3) + px(3) = 35 + 35, where px(6) would be 71.
    PrintPlacement p = placed(Position::Vertical);
    // EditStdX feeds the y of the Vertical position, whatever its last letter suggests.
    p.EditStdX = 3;
    EXPECT_EQ(G::MillimetresToPixelsY(caps(300, 300), p, 3), 70);
    p.position = Position::A4Bas;
    p.EditA4BasL = 3;
    EXPECT_EQ(G::MillimetresToPixelsX(caps(300, 300), p, 3), 70);
    // The half stub truncates: a 3 mm stub at 300 dpi is 35 px, 17 of them added.
    p = placed(Position::Vertical2, true, 3);
    // A zero offset and a zero field leave the half stub alone in the result: 35 / 2 = 17.
    p.EditVertical2 = 0;
    EXPECT_EQ(G::MillimetresToPixelsY(caps(300, 300), p, 0), 17);
    // A negative field with a half stub: -71 + 402 / 2.
    p = placed(Position::CenterLaser, true, 17);
    // EditLaserL is the vertical offset of CenterLaser, so clearing it leaves only field and stub
    // in y.
    p.EditLaserL = 0;
    EXPECT_EQ(G::MillimetresToPixelsY(caps(600, 600), p, -3), -71 + 201);
}

TEST(PrinterGeometry, HorizontalAndVerticalResolutionsStaySeparate)
{
    // x at 600 dpi, y at 300 dpi, in every position.
    const PrinterCaps c = caps(600, 300);
    // At 300 dpi the 17 mm stub is 201 px and its half 100, so y here is 756 + 118 + 100 = 974.
    PrintPlacement p = placed(Position::CenterLaser, true, 17);
    EXPECT_EQ(G::MillimetresToPixelsX(c, p, 10), G::Saisie_mmToPixelsX(c, 121) + 236);
    EXPECT_EQ(G::MillimetresToPixelsY(c, p, 10), 756 + 118 + G::SoucheHauteur(c, p) / 2);
    p.position = Position::Central;
    EXPECT_EQ(G::MillimetresToPixelsX(c, p, 10), 425 + 236);
    // The stub is still shown here, yet Central leaves it out of y.
    EXPECT_EQ(G::MillimetresToPixelsY(c, p, 10), G::Saisie_mmToPixelsY(c, 113) + 118);
    p.position = Position::Horizontal;
    EXPECT_EQ(G::MillimetresToPixelsY(c, p, 10), 118 + G::SoucheHauteur(c, p));
    p.stubShown = false;
    EXPECT_EQ(G::MillimetresToPixelsY(c, p, 10), G::Saisie_mmToPixelsY(c, 10));
}

TEST(PrinterGeometry, OffsetsComeFromTheEdits)
{
    PrintPlacement p = placed(Position::Vertical);
    // At 254 dpi one millimetre is exactly 10 pixels, so no rounding can hide a wrong offset: 100
    // mm and 5 mm make 1000 + 50.
    p.EditStdX = 100;
    EXPECT_EQ(G::MillimetresToPixelsY(caps(254, 254), p, 5), 1000 + 50);
    p.position = Position::Vertical3;
    p.EditVertical3 = 7;
    EXPECT_EQ(G::MillimetresToPixelsY(caps(254, 254), p, 5), 70 + 50);
    p.position = Position::A4Bas;
    p.EditA4BasL = 40;
    p.EditA4BasH = 200;
    EXPECT_EQ(G::MillimetresToPixelsX(caps(254, 254), p, 5), 400 + 50);
    EXPECT_EQ(G::MillimetresToPixelsY(caps(254, 254), p, 5), 2000 + 50);
}
