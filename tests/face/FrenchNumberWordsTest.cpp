/*
 * Checks the spelling of whole numbers in French words, in two variants: EnLettres with the France
 * forms, EnLettres2 with septante, huitante and nonante. One table feeds both functions, with the
 * letter-case flag off and on; zero and a negative number have their own tests.
 */
#include "core/face/FrenchNumberWords.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    // A signed 32-bit value, so 2147483647 in the last row is the largest number it can hold.
    qint32 n;
    const char *france;
    const char *belgian; // nullptr: same as France
};

// Bare words before the hyphenation pass: one blank before every word.
const Case cases[] = {
    {1, " un", nullptr},
    {10, " dix", nullptr},
    {16, " seize", nullptr},
    {17, " dix sept", nullptr},
    {19, " dix neuf", nullptr},
    {21, " vingt et un", nullptr},
    {22, " vingt deux", nullptr},
    {61, " soixante et un", nullptr},
    {70, " soixante dix", " septante"},
    {71, " soixante et onze", " septante et un"},
    {77, " soixante dix sept", " septante sept"},
    {80, " quatre-vingts", " huitante"},
    {81, " quatre-vingt un", " huitante et un"},
    {90, " quatre-vingt dix", " nonante"},
    {91, " quatre-vingt onze", " nonante et un"},
    {99, " quatre-vingt dix neuf", " nonante neuf"},
    {100, " cent", nullptr},
    {101, " cent un", nullptr},
    {180, " cent quatre-vingts", " cent huitante"},
    {200, " deux cents", nullptr},
    {201, " deux cent un", nullptr},
    {300, " trois cents", nullptr},
    {1000, " mille", nullptr},
    {1001, " mille un", nullptr},
    {2000, " deux mille", nullptr},
    {21000, " vingt et un mille", nullptr},
    {80000, " quatre-vingt mille", " huitante mille"},
    {200000, " deux cent mille", nullptr},
    {300000, " trois cent mille", nullptr},
    {1000000, " un million", nullptr},
    {1001000, " un million mille", nullptr},
    {2000000, " deux millions", nullptr},
    {80000000, " quatre-vingt millions", " huitante millions"},
    {200000000, " deux cent millions", nullptr},
    {300000000, " trois cent millions", nullptr},
    {1000000000, " un milliard", nullptr},
    {1001000000, " un milliard un million", nullptr},
    {2000000000, " deux milliards", nullptr},
    {2147483647,
     " deux milliards cent quarante sept millions quatre cent quatre-vingt trois mille six cent quarante sept",
     " deux milliards cent quarante sept millions quatre cent huitante trois mille six cent quarante sept"},
};

} // namespace

TEST(FrenchNumberWords, BothVariantsFollowTheWordRules)
{
    for (const Case &c : cases) {
        const QString france = QString::fromUtf8(c.france);
        // For 21 the null column makes both functions answer " vingt et un"; for 71 they must
        // differ, " soixante et onze" against " septante et un".
        const QString belgian = c.belgian ? QString::fromUtf8(c.belgian) : france;
        // The flag must leave these words in lower case: both passes expect the same text.
        for (bool upper : {false, true}) {
            EXPECT_EQ(FrenchNumberWords::EnLettres(c.n, upper), france) << c.n;
            EXPECT_EQ(FrenchNumberWords::EnLettres2(c.n, upper), belgian) << c.n;
        }
    }
}

// Here the flag does count: the accented letter is raised too, and the leading blank stays.
TEST(FrenchNumberWords, ZeroFollowsTheLetterCase)
{
    EXPECT_EQ(FrenchNumberWords::EnLettres(0, false), QStringLiteral(" zéro"));
    EXPECT_EQ(FrenchNumberWords::EnLettres(0, true), QStringLiteral(" ZÉRO"));
    EXPECT_EQ(FrenchNumberWords::EnLettres2(0, true), QStringLiteral(" ZÉRO"));
}

TEST(FrenchNumberWords, NegativeNumbersGiveNoWords)
{
    // QString compares null and empty as equal, so this holds for either kind of empty result.
    EXPECT_EQ(FrenchNumberWords::EnLettres(-5, false), QString());
}
