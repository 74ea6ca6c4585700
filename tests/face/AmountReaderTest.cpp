/*
 * Runs texts through AmountReader::read and compares what comes back with tables of expected
 * results. The first test reads each text under the three decimal modes and checks both the kind
 * of reading and the normalized figures. The second takes texts that are refused, hands the text,
 * the result and the mode on to AmountReader::refusal, and looks for a piece of the French message
 * in what it returns. The expected values sit in the tables, so a new case is a new row and the
 * loops stay as they are.
 */
#include "core/face/AmountReader.h"

#include <gtest/gtest.h>

namespace {

using R = AmountReader::Reading;
using D = AmountDecimals;

// The figures an amount text gives in each decimal mode (two, three, none), or why it gives none.
struct Outcome {
    R reading;
    // Stays empty for an Outcome built from a reading alone, so a refusal must also come back
    // without figures.
    const char *figures = "";
};
struct Case {
    const char *text;
    // Rows fill these by position and all three share one type, so swapped outcomes would still
    // compile.
    Outcome two, three, none;
};

// The expected figures have no grouping and use a comma for decimals, whatever the text used.
// Zeros beyond the mode's count are dropped: "85,0000" gives "85,00", "85,000" or "85". Missing
// decimals are not added: "1'234.5" stays "1234,5".
Outcome taken(const char *figures)
{
    return {R::Amount, figures};
}

} // namespace

// The mode can change the reading as well as the figures: "1,234" is ambiguous with two decimals
// but an amount with three, while "1.234" stays ambiguous even there.
TEST(AmountReader, OneReadingPerTextInEachDecimalMode)
{
    const Outcome ambiguous{R::Ambiguous}, minus{R::MinusSign}, notAmount{R::NotAnAmount}, decimals{R::TooManyDecimals};
    const Case cases[] = {
        // One separator before three digits: a thousand, or one with three decimals.
        {"2.500", ambiguous, ambiguous, ambiguous},
        {"1.000", ambiguous, ambiguous, ambiguous},
        {"1,000", ambiguous, taken("1,000"), ambiguous},
        {"1.234", ambiguous, ambiguous, ambiguous},
        {"1,234", ambiguous, taken("1,234"), ambiguous},
        {"999,999", ambiguous, taken("999,999"), ambiguous},
        // One reading only: a fourth integer digit, a leading zero, blanks between the groups.
        {"1234.567", decimals, taken("1234,567"), decimals},
        {"0.500", taken("0,50"), taken("0,500"), decimals},
        {"1 234,500", taken("1234,50"), taken("1234,500"), decimals},
        {"1 234.567", decimals, taken("1234,567"), decimals},
        // The program's own printed form: points between the thousands, a comma before the decimals.
        {"***1.234,50***", taken("1234,50"), taken("1234,50"), decimals},
        {"1.234,50", taken("1234,50"), taken("1234,50"), decimals},
        {"1.234.567", taken("1234567"), taken("1234567"), taken("1234567")},
        {"1.234,000", taken("1234,00"), taken("1234,000"), taken("1234")},
        {"***2,50***", taken("2,50"), taken("2,50"), decimals},
        {"1 234,50", taken("1234,50"), taken("1234,50"), decimals},
        {"1\u00A0234,50 \u20AC", taken("1234,50"), taken("1234,50"), decimals},
        {"EUR 12.50", taken("12,50"), taken("12,50"), decimals},
        {"1'234.5", taken("1234,5"), taken("1234,5"), decimals},
        {"+50", taken("50"), taken("50"), taken("50")},
        {"12,", taken("12,"), taken("12,"), taken("12")},
        {"12,00", taken("12,00"), taken("12,00"), taken("12")},
        {"85,0000", taken("85,00"), taken("85,000"), taken("85")},
        {"50\r\n", taken("50"), taken("50"), taken("50")},
        {"12,345", ambiguous, taken("12,345"), ambiguous},
        {"12,3456", decimals, decimals, decimals},
        // No amount at all.
        {"-50", minus, minus, minus},
        {"50 \u2014", minus, minus, minus},
        {"\u2212 1.000", minus, minus, minus},
        {"/home/paul/mes-comptes/loyer.txt", notAmount, notAmount, notAmount},
        {"12-50", notAmount, notAmount, notAmount},
        {"12;50", notAmount, notAmount, notAmount},
        {"12,50\t", notAmount, notAmount, notAmount},
        {"12\r\n50", {R::SeveralNumbers}, {R::SeveralNumbers}, {R::SeveralNumbers}},
        {"1,234.50", notAmount, notAmount, notAmount},
        {"1.23.456", notAmount, notAmount, notAmount},
        {"1 234.567,5", notAmount, notAmount, notAmount},
        {"12,5,0", notAmount, notAmount, notAmount},
        {"1 2345", notAmount, notAmount, notAmount},
        {"\u20AC 12 \u20AC", notAmount, notAmount, notAmount},
        {",", notAmount, notAmount, notAmount},
        {"", notAmount, notAmount, notAmount},
        {"50\n\n", notAmount, notAmount, notAmount},
        {"05", {R::LeadingZero}, {R::LeadingZero}, {R::LeadingZero}},
        {".5", {R::LeadingSeparator}, {R::LeadingSeparator}, {R::LeadingSeparator}},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf8(c.text);
        // Only the first element names std::pair; the two braced ones take the type deduced from
        // it.
        for (const auto &[mode, want] : {std::pair{D::Two, c.two}, {D::Three, c.three}, {D::None, c.none}}) {
            // The checks below don't stop the loop, so each failure needs the text and decimal
            // count to be traced to its row.
            SCOPED_TRACE(std::string(c.text) + " mode " + std::to_string(AmountReader::decimalCount(mode)));
            const AmountReader::Result r = AmountReader::read(text, mode);
            EXPECT_EQ(r.reading, want.reading);
            EXPECT_EQ(r.figures, QString::fromUtf8(want.figures));
        }
    }
}

// A refusal quotes the text as it is, its tabs and line ends shown, and an ambiguous one gives
// both readings.
TEST(AmountReader, RefusalsQuoteTheTextWithItsControlsShown)
{
    // The mode belongs to the row because it can decide the refusal: "12,50" is an amount with two
    // decimals and has too many with none.
    struct Message {
        const char *text;
        D mode;
        const char *says;
    };
    // A "\r\n" pair shows as one mark, the same as a lone "\n".
    const Message messages[] = {
        {"12,50\t", D::Two, "Le texte \"12,50\u21E5\" n'est pas un montant"},
        {"12;50\r\n", D::Two, "Le texte \"12;50\u21B5\" n'est pas un montant"},
        {"a\nb\x07", D::Two, "Le texte \"a\u21B5b\u2407\" n'est pas un montant"},
        {"1\u200B2", D::Two, "Le texte \"1<U+200B>2\" n'est pas un montant"},
        {"/tmp/mes-docs/a.txt", D::Two, "Le texte \"/tmp/mes-docs/a.txt\" n'est pas un montant"},
        {"-50", D::Two, "Le texte \"-50\" porte un signe moins"},
        {"12\t13", D::Two, "Le texte \"12\u21E513\" contient plusieurs nombres"},
        {"2.500", D::Two,
         "\"2.500\" se lit de deux façons :\r\n\r\n- 2 500, si « . » sépare les milliers ;\r\n"
         "- 2,500, si « . » sépare les décimales."},
        {"1,000", D::None, "- 1 000, si « , » sépare les milliers ;\r\n- 1,000, si « , » sépare les décimales."},
        {"12,50", D::None, "\"12,50\" comporte trop de chiffres après la virgule.\r\n\r\nMontant non valide"},
    };
    for (const Message &m : messages) {
        const QString text = QString::fromUtf8(m.text);
        SCOPED_TRACE(m.text);
        const AmountReader::Result r = AmountReader::read(text, m.mode);
        // A text taken as an amount has no refusal to word, so the test ends here.
        ASSERT_FALSE(r.taken());
        const QString refusal = AmountReader::refusal(text, r, m.mode);
        // The expected words are a fragment: the "1,000" row checks the two readings and not the
        // sentence before them.
        EXPECT_TRUE(refusal.contains(QString::fromUtf8(m.says))) << refusal.toStdString();
    }
    // A long text is cut when shown: 45 digits come back as the first 40 and an ellipsis, 41
    // characters in all.
    EXPECT_EQ(AmountReader::shown(QString(45, QLatin1Char('1'))), QString(40, QLatin1Char('1')) + QChar(0x2026));
}
