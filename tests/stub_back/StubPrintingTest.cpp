/*
 * Checks the stub's printing rules without a window or a printer: the singular or plural of the
 * currency word, the replacement of tags in a line, and the list of positioned texts built for a
 * page.
 */
#include "core/stub_back/StubPrinting.h"

#include <gtest/gtest.h>

using namespace StubPrinting;

TEST(StubPrinting, CurrencyWordIsSingularBelowTwo)
{
    // "0,99" takes the singular, while a bare "0" and an empty text take the plural.
    const std::pair<const char *, bool> cases[] = {
        {"1,50", false}, {"0,99", false}, {"1", false}, {"10,00", true}, {"2,00", true},
        {"1.234,00", true}, {"", true},   {"12", true}, {"0", true},      {"1 000", true},
    };
    for (const auto &[text, plural] : cases)
        EXPECT_EQ(DetectPluriel(QString::fromLatin1(text)), plural) << text;
    EXPECT_EQ(StubAmountText("1", "euro", "euros"), "1 euro");
    EXPECT_EQ(StubAmountText("25,00", "euro", "euros"), "25,00 euros");
}

TEST(StubPrinting, FirstTagOfEachKindIsReplacedWhateverItsCase)
{
    EXPECT_EQ(ReplaceTags("Payé à $ben$ le $DATE$", "01/02/2024", "Durand", "5 euros"), "Payé à Durand le 01/02/2024");
    EXPECT_EQ(ReplaceTags("$SOM$ et $SOM$", "d", "p", "5 euros"), "5 euros et $SOM$");
    EXPECT_EQ(ReplaceTags("$Date$", "d", "p", "s"), "d");
    EXPECT_EQ(ReplaceTags("rien", "d", "p", "s"), "rien");
}

TEST(StubPrinting, ElementsAreFieldsThenNonEmptyLinesAboveTheCheque)
{
    StubContent s;
    s.lines = {"L1", "", "L3"};
    s.som = true;
    s.amount = "5 euros";
    s.today = "d";
    const PrinterCaps caps{254, 254, 10, 20, 2000, 2000};
    PrintPlacement p;
    p.stubShown = true;
    p.spedHauteurSouche = 17;
    const std::vector<StubElement> e = Elements(s, caps, p);
    ASSERT_EQ(e.size(), 3u);
    EXPECT_EQ(e[0].text, "5 euros");
    // 254 dpi: ten pixels a millimetre. Amount at (70, 3): 3 - 17 - 3 mm, plus the stub height.
    EXPECT_EQ(e[0].x, 700 - 10);
    // This comes to -20: the last 20 is the vertical offset held in caps, as 10 is the horizontal
    // one.
    EXPECT_EQ(e[0].y, (3 - 20) * 10 + 170 - 20);
    EXPECT_EQ(e[1].text, "L1");
    EXPECT_EQ(e[2].text, "L3");
    // The empty second line does not pull L3 up: its own 13 mm give -70 + 170 - 20 = 80.
    EXPECT_EQ(e[2].y, (13 - 20) * 10 + 170 - 20);
}
