#include "core/face/PayeeWithFill.h"

#include <gtest/gtest.h>

// An edit of the filled payee field, given as the text it leaves and where the caret stands then;
// the name keeps none of the fill's characters, and what the user typed among them joins it.
TEST(PayeeWithFill, TheNameKeepsNoneOfTheFillWhateverTheEdit)
{
    const struct {
        const char *what;
        const char *name;
        const char *fill;
        const char *after; // the field after the edit
        int cursor;
        const char *expected;
    } cases[] = {
        {"Delete after the blank", "Dupont", " *****", "Dupont ****", 7, "Dupont"},
        {"Backspace over the blank", "Dupont", " *****", "Dupont*****", 6, "Dupont"},
        {"typed before the fill", "Dupont", " *****", "Dupont SA *****", 9, "Dupont SA"},
        {"typed among the stars", "Dupont", " *****", "Dupont **SA***", 11, "Dupont SA"},
        {"a star typed among the stars", "Dupont", " *****", "Dupont ******", 9, "Dupont *"},
        {"name and fill selected, typed over", "Dupont", " *****", "Dupy***", 4, "Dupy"},
        // Two equal blanks side by side: the caret tells the fill's from the name's.
        {"Backspace over the fill's blank after a blank of the name", "Dupont ", " ***", "Dupont ***", 7, "Dupont "},
        {"the name emptied, the fill left", "Dupont", " ***", " ***", 0, ""},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        PayeeWithFill p;
        p.filled(QString::fromLatin1(c.name), QString::fromLatin1(c.fill));
        EXPECT_EQ(p.name(), QString::fromLatin1(c.name));
        p.edited(QString::fromLatin1(c.after), c.cursor);
        EXPECT_EQ(p.text(), QString::fromLatin1(c.after));
        EXPECT_EQ(p.name(), QString::fromLatin1(c.expected));
    }
    // A payee the program puts is all name, stars included.
    PayeeWithFill p;
    p.filled(QStringLiteral("Dupont"), QStringLiteral(" ***"));
    p.set(QStringLiteral("Dupont ***"));
    EXPECT_EQ(p.name(), QStringLiteral("Dupont ***"));
}
