/*
 * Pins how ChequeNumber::advance turns a number held as text into the next one, and which texts it
 * refuses by throwing QuillaneError.
 */
#include "core/formats/ChequeNumber.h"

#include "platform/QuillaneError.h"
#include "support/QtPrinters.h"

#include <gtest/gtest.h>

TEST(ChequeNumber, AdvancesByOneAndDropsLeadingZeros)
{
    struct Case {
        const char *before, *after;
    };
    // The sum must not wrap at a machine word: the twenty nines exceed an unsigned 64-bit integer.
    // Negative input moves towards zero, so "-0010" gives "-9", and empty text stays empty instead
    // of throwing.
    const Case cases[] = {
        {"0012345", "12346"},
        {"0001233", "1234"},
        {"1", "2"},
        {"0", "1"},
        {"000", "1"},
        {"999", "1000"},
        {"0999", "1000"},
        {"2147483647", "2147483648"},
        {"4294967295", "4294967296"},
        {"9999999999999", "10000000000000"},
        {"99999999999999999999", "100000000000000000000"},
        {"+7", "8"},
        {"-5", "-4"},
        {"-1", "0"},
        {"-0", "1"},
        {"-0010", "-9"},
        {"-10000000000", "-9999999999"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ChequeNumber::advance(QLatin1String(c.before)), QLatin1String(c.after)) << c.before;
}

TEST(ChequeNumber, RefusesTextThatIsNotADecimalInteger)
{
    const char *const cases[] = {"12a", "abc", "-", "+", " 12", "12 ", "1,5", "1.5", "$1F", "0x10", "--1", "1-"};
    for (const char *text : cases) {
        try {
            ChequeNumber::advance(QLatin1String(text));
            // Reached only when advance returned without throwing; the failure is non-fatal, so
            // the remaining texts are still tried.
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const QuillaneError &e) {
            EXPECT_EQ(e.text(), QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(QLatin1String(text)));
        }
    }
    // Digits of other scripts are not decimal digits here.
    EXPECT_THROW(ChequeNumber::advance(QStringLiteral("١٢")), QuillaneError);
}
