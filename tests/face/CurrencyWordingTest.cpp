/*
 * Checks the wording of euro and centime units and the euro-to-franc conversion on plain texts,
 * with no window. The tests walk tables of inputs and expected texts, and stream the input on
 * failure so that the faulty row is named. Amounts and rates go in as text with a decimal comma.
 */
#include "core/face/CurrencyWording.h"
#include "core/face/FrancConversion.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(CurrencyWording, ChoosesSingularOrPlural)
{
    const CurrencyWording w;
    struct Case {
        const char *digits;
        const char *unit;
    };
    // The plural starts at 2, so zero is singular. The unit brings its own leading space.
    const Case units[] = {{"0", " euro"}, {"1", " euro"}, {"2", " euros"}, {"10", " euros"}, {"1234", " euros"}};
    for (const Case &c : units)
        EXPECT_EQ(w.MonaieUnite(QString::fromUtf8(c.digits)), QString::fromUtf8(c.unit)) << c.digits;
    // Leading zeros do not count: "001" is one, "010" is ten. An empty text takes the plural.
    const Case cents[] = {{"01", " centime"},   {"001", " centime"}, {"10", " centimes"},
                          {"010", " centimes"}, {"50", " centimes"}, {"", " centimes"}};
    for (const Case &c : cents)
        EXPECT_EQ(w.MonaieUnite2(QString::fromUtf8(c.digits)), QString::fromUtf8(c.unit)) << c.digits;

    CurrencyWording longWords;
    longWords.unitPlural = QStringLiteral("abcdefghijklmnopqrstuvwxyz");
    // Cut to 20 characters with the leading space: 19 of the 26 letters remain.
    EXPECT_EQ(longWords.MonaieUnite(QStringLiteral("5")), QStringLiteral(" abcdefghijklmnopqrs"));
}

TEST(FrancConversion, CutsTheConvertedValueToTwoDecimals)
{
    struct Case {
        const char *amount;
        const char *rate;
        const char *value;
    };
    // 100 x 6,55957 is 655,957 and gives 655,95: cut, not rounded. Null decimals are not written.
    const Case cases[] = {
        {"100", "6,55957", "655,95"},
        {"1", "6,55957", "6,55"},
        {"1234,56", "6,55957", "8 098,18"},
        {"1000000", "6,55957", "6 559 570"},
        {"0,50", "2", "1"},
        {"2147483647", "1000000", "2 147 483 647 000 000"},
        {"0,01", "0,001", "0"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FrancConversion::convertedValue(QString::fromUtf8(c.amount), QString::fromUtf8(c.rate)),
                  QString::fromUtf8(c.value))
            << c.amount << " x " << c.rate;

    EXPECT_EQ(FrancConversion::Conversion(QStringLiteral("100"), FrancConversion::DefaultRate,
                                          FrancConversion::DefaultCurrency),
              QStringLiteral("Somme correspondante en francs : 655,95"));
    for (const char *bad : {"abc", "", "6.55957", "6,5,5"})
        EXPECT_FALSE(
            FrancConversion::Conversion(QStringLiteral("100"), QString::fromUtf8(bad), QStringLiteral("francs")))
            << bad;
}
