/*
 * Runs the pasted-amount reader over a table of texts and compares its verdict and the figures it
 * extracts. An accepted text loses its blanks, group marks, plus sign and currency, but "05" and
 * "12." are not tidied. A refusal carries no figures and says whether the text is no amount, has a
 * minus sign or holds several numbers.
 */
#include "face/PastedAmount.h"

#include <gtest/gtest.h>

// The figures a pasted text writes: groups of three after the first, one currency, blanks and one
// line end around; the separator is kept as written for the field's own checks.
TEST(PastedAmount, ReadsTheFiguresOrSaysWhyNot)
{
    using R = PastedAmount::Reading;
    const struct {
        const char *text;
        R reading;
        const char *figures;
    } cases[] = {
        {"1 234 567,89", R::Amount, "1234567,89"},
        {"  12,5 euros ", R::Amount, "12,5"},
        {"12\xE2\x82\xAC", R::Amount, "12"},
        {"Eur 12", R::Amount, "12"},
        {"+ \xE2\x82\xAC 12", R::Amount, "12"},
        {"1\xE2\x80\xAF"
         "234.5",
         R::Amount, "1234.5"},
        {"1\xE2\x80\x99"
         "234",
         R::Amount, "1234"},
        {".5", R::Amount, ".5"},
        {"05", R::Amount, "05"},
        {"12.", R::Amount, "12."},
        {"\xE2\x82\xAC 12 \xE2\x82\xAC", R::NotAnAmount, ""},
        {"1 234 56", R::NotAnAmount, ""},
        {"1234 567", R::NotAnAmount, ""},
        {"1,234.50", R::NotAnAmount, ""},
        {"12,5,0", R::NotAnAmount, ""},
        {"++12", R::NotAnAmount, ""},
        {",", R::NotAnAmount, ""},
        {"\xE2\x82\xAC", R::NotAnAmount, ""},
        {"\r\n50", R::NotAnAmount, ""},
        {"50\t", R::NotAnAmount, ""},
        {"USD 50", R::NotAnAmount, ""},
        {"50 \xE2\x80\x94", R::MinusSign, ""},
        {"\xE2\x88\x92"
         "50",
         R::MinusSign, ""},
        {"12\r\n50", R::SeveralNumbers, ""},
    };
    // The texts are UTF-8 bytes, so both sides are decoded before use. Some literals are split
    // because a digit right after a hexadecimal escape would be read as part of it.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const PastedAmount::Result r = PastedAmount::read(QString::fromUtf8(c.text));
        EXPECT_EQ(r.reading, c.reading);
        EXPECT_EQ(r.figures, QString::fromUtf8(c.figures));
    }
}
