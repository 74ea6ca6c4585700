/*
 * Checks the conversion of an amount typed with a decimal comma into a French words line and into
 * figures. Convertir is driven by its Options and returns a status, the words line, the grouped
 * figures and the normalised amount, or a refusal with its message. The helpers for decimals,
 * hyphens, letter case, split lines and lost decimals are also called on their own, as are the
 * grouping functions of AmountFigures. The tests are tables of input and exact expected text, and
 * they share the small helpers at the top, which build the expected line and the options.
 */
#include "core/face/AmountConversion.h"
#include "core/face/AmountFigures.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The no-break space that stands before the closing stars. The blank after the opening stars is an
// ordinary one, so the two ends of the line are not interchangeable in a comparison.
const QString Nbsp = QStringLiteral("\u00A0");

// Puts the expected words between the stars as Convertir does, so the tables hold the words alone:
// "Un euro" becomes "*** Un euro", a no-break space and "***".
QString line(const char *words)
{
    return QStringLiteral("*** ") + QString::fromUtf8(words) + Nbsp + QStringLiteral("***");
}

// Options have capitals switched on by default, so they are turned off here. The first letter of
// the words is a capital even then.
AmountConversion::Options lowerCase(AmountDecimals decimals = AmountDecimals::Two)
{
    AmountConversion::Options o;
    o.upperCase = false;
    o.decimals = decimals;
    return o;
}

} // namespace

TEST(AmountConversion, BuildsTheWholeWordsLine)
{
    // grouped has dots between the thousands. field is the same amount without them. Both have
    // their decimals filled up to two, so "12," and "12,0" give "12,00".
    struct Case {
        const char *amount;
        const char *words;
        const char *grouped;
        const char *field;
    };
    // The rows cover the agreements of French. "d'" comes in when the whole part ends on millions
    // or milliards, as in "Deux millions d'euros", but not in "Deux millions cinq cent mille
    // euros". "Cents" and "quatre-vingts" keep their s before millions and lose it before mille.
    // An amount below one still names its whole part, "Zéro euro et un centime". The last row is
    // the largest 32-bit signed integer, the highest whole part accepted.
    const Case cases[] = {
        {"1234,50", "Mille deux cent trente-quatre euros et cinquante centimes", "1.234,50", "1234,50"},
        {"2000000", "Deux millions d'euros", "2.000.000,00", "2000000,00"},
        {"0,01", "Zéro euro et un centime", "0,01", "0,01"},
        {"1,00", "Un euro", "1,00", "1,00"},
        {"0,50", "Zéro euro et cinquante centimes", "0,50", "0,50"},
        {"1,50", "Un euro et cinquante centimes", "1,50", "1,50"},
        {"10", "Dix euros", "10,00", "10,00"},
        {"12,", "Douze euros", "12,00", "12,00"},
        {"12,0", "Douze euros", "12,00", "12,00"},
        {"12,5", "Douze euros et cinquante centimes", "12,50", "12,50"},
        {"75", "Soixante-quinze euros", "75,00", "75,00"},
        {"95", "Quatre-vingt-quinze euros", "95,00", "95,00"},
        {"71", "Soixante et onze euros", "71,00", "71,00"},
        {"77", "Soixante-dix-sept euros", "77,00", "77,00"},
        {"81", "Quatre-vingt-un euros", "81,00", "81,00"},
        {"97", "Quatre-vingt-dix-sept euros", "97,00", "97,00"},
        {"80", "Quatre-vingts euros", "80,00", "80,00"},
        {"1000000000", "Un milliard d'euros", "1.000.000.000,00", "1000000000,00"},
        {"2500000", "Deux millions cinq cent mille euros", "2.500.000,00", "2500000,00"},
        {"1001000", "Un million mille euros", "1.001.000,00", "1001000,00"},
        {"2000000,50", "Deux millions d'euros et cinquante centimes", "2.000.000,50", "2000000,50"},
        {"80000000", "Quatre-vingts millions d'euros", "80.000.000,00", "80000000,00"},
        {"300000000", "Trois cents millions d'euros", "300.000.000,00", "300000000,00"},
        {"200000000", "Deux cents millions d'euros", "200.000.000,00", "200000000,00"},
        {"900000000", "Neuf cents millions d'euros", "900.000.000,00", "900000000,00"},
        {"200000", "Deux cent mille euros", "200.000,00", "200000,00"},
        {"100000000", "Cent millions d'euros", "100.000.000,00", "100000000,00"},
        {"2147483647",
         "Deux milliards cent quarante-sept millions quatre cent quatre-vingt-trois mille six cent quarante-sept euros",
         "2.147.483.647,00", "2147483647,00"},
    };
    for (const Case &c : cases) {
        const auto r = AmountConversion::Convertir(QString::fromUtf8(c.amount), lowerCase());
        // Ends the test at a refused amount, where the words line would be empty and the checks
        // below would say little.
        ASSERT_TRUE(r.converted()) << c.amount;
        EXPECT_EQ(r.wordsLine, line(c.words)) << c.amount;
        EXPECT_EQ(r.grouped, QString::fromUtf8(c.grouped)) << c.amount;
        EXPECT_EQ(r.amountField, QString::fromUtf8(c.field)) << c.amount;
        EXPECT_TRUE(r.message().isEmpty());
    }
}

TEST(AmountConversion, UpperCaseAndBelgianWords)
{
    // Left as constructed, which means capitals and two decimals. "ZÉRO" is expected with its
    // accented capital, although applyLetterCase by itself leaves accented letters alone.
    AmountConversion::Options upper;
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("0"), upper).wordsLine, line("ZÉRO EURO"));
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("2000000"), upper).wordsLine, line("DEUX MILLIONS D'EUROS"));
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("80000000"), upper).wordsLine,
              line("QUATRE-VINGTS MILLIONS D'EUROS"));
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("1234,56"), upper).wordsLine,
              line("MILLE DEUX CENT TRENTE-QUATRE EUROS ET CINQUANTE-SIX CENTIMES"));

    // Changes the words for 70, 80 and 90 in the whole part and in the decimals alike. The joining
    // follows the new tens: 71 is "septante et un" where the other variant has "soixante et onze",
    // and 81 takes "et un" where "quatre-vingt-un" does not.
    AmountConversion::Options belgian = lowerCase();
    belgian.belgianWords = true;
    struct Case {
        const char *amount;
        const char *words;
    };
    const Case cases[] = {
        {"77", "Septante-sept euros"},
        {"71,91", "Septante et un euros et nonante et un centimes"},
        {"81", "Huitante et un euros"},
        {"89", "Huitante-neuf euros"},
        {"97,72", "Nonante-sept euros et septante-deux centimes"},
        {"80000000", "Huitante millions d'euros"},
        {"22", "Vingt-deux euros"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountConversion::Convertir(QString::fromUtf8(c.amount), belgian).wordsLine, line(c.words))
            << c.amount;
}

// Zero and one take the singular, whichever number of decimals the options ask for.
TEST(AmountConversion, SingularHoldsInEveryDecimalMode)
{
    struct Case {
        const char *amount;
        AmountDecimals decimals;
        const char *words;
        const char *grouped;
        const char *field;
    };
    // The mode sets the decimals of the figures: for an amount of 1 they are "1" with None, "1,00"
    // with Two and "1,000" with Three. Zero decimals add no words.
    const Case cases[] = {
        {"1", AmountDecimals::None, "Un euro", "1", "1"},
        {"0", AmountDecimals::None, "Zéro euro", "0", "0"},
        {"2", AmountDecimals::None, "Deux euros", "2", "2"},
        {"1234", AmountDecimals::None, "Mille deux cent trente-quatre euros", "1.234", "1234"},
        {"1", AmountDecimals::Three, "Un euro", "1,000", "1,000"},
        {"1,000", AmountDecimals::Three, "Un euro", "1,000", "1,000"},
        {"1", AmountDecimals::Two, "Un euro", "1,00", "1,00"},
    };
    for (const Case &c : cases) {
        const auto r = AmountConversion::Convertir(QString::fromUtf8(c.amount), lowerCase(c.decimals));
        ASSERT_TRUE(r.converted()) << c.amount;
        EXPECT_EQ(r.wordsLine, line(c.words)) << c.amount;
        EXPECT_EQ(r.grouped, QString::fromUtf8(c.grouped)) << c.amount;
        EXPECT_EQ(r.amountField, QString::fromUtf8(c.field)) << c.amount;
    }
}

// With three decimals the part after the comma is counted in thousandths, so the same digits give
// other words than with two.
TEST(AmountConversion, ThreeDecimalMode)
{
    const auto opts = lowerCase(AmountDecimals::Three);
    struct Case {
        const char *amount;
        const char *words;
        const char *grouped;
    };
    // "12,5" is filled up to 500 and read as "cinq cents centimes", whereas "12,005" is 5 and
    // "12,001" takes the singular. The unit is still called centime because the wording of the
    // options is left as it is.
    const Case cases[] = {
        {"12,5", "Douze euros et cinq cents centimes", "12,500"},
        {"12,005", "Douze euros et cinq centimes", "12,005"},
        {"12,001", "Douze euros et un centime", "12,001"},
        {"12,00", "Douze euros", "12,000"},
        {"1234,010", "Mille deux cent trente-quatre euros et dix centimes", "1.234,010"},
    };
    for (const Case &c : cases) {
        const auto r = AmountConversion::Convertir(QString::fromUtf8(c.amount), opts);
        ASSERT_TRUE(r.converted()) << c.amount;
        EXPECT_EQ(r.wordsLine, line(c.words)) << c.amount;
        EXPECT_EQ(r.grouped, QString::fromUtf8(c.grouped)) << c.amount;
    }
}

// Decimals that are all zero go away together with the comma, and the others are filled up with
// zeros to the length of the mode.
TEST(AmountConversion, NormalisesZeroAndShortDecimals)
{
    struct Case {
        const char *in;
        AmountDecimals decimals;
        const char *out;
    };
    // "12,5" becomes "12,50" with two decimals and "12,500" with three. A last zero stays when
    // another digit is not zero, as in "12,010". Convertir's amountField differs from this form:
    // it shows the zeros, "12,00".
    const Case cases[] = {
        {"12", AmountDecimals::Two, "12"},           {"12,", AmountDecimals::Two, "12"},
        {"12,0", AmountDecimals::Two, "12"},         {"12,00", AmountDecimals::Two, "12"},
        {"12,5", AmountDecimals::Two, "12,50"},      {"12,05", AmountDecimals::Two, "12,05"},
        {"12,5", AmountDecimals::Three, "12,500"},   {"12,05", AmountDecimals::Three, "12,050"},
        {"12,005", AmountDecimals::Three, "12,005"}, {"12,000", AmountDecimals::Three, "12"},
        {"12,00", AmountDecimals::Three, "12"},      {"12,0", AmountDecimals::Three, "12"},
        {"12,010", AmountDecimals::Three, "12,010"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AmountConversion::normaliseDecimals(QString::fromUtf8(c.in), c.decimals), QString::fromUtf8(c.out))
            << c.in;
}

TEST(AmountConversion, RefusesWhatItCannotConvert)
{
    using S = AmountConversion::Status;
    // A null message stands for the long text about decimals, which depends on the mode and is put
    // together in the loop.
    struct Case {
        const char *amount;
        AmountDecimals decimals;
        S status;
        const char *message;
    };
    // Overflow is the status for any whole part that cannot be read as an accepted number, not
    // just for one that is too large: "12a", "-5" and the missing whole part of ",50" end there
    // too. Its message has #1 when decimals follow the comma and #2 when there are none. A lone
    // comma counts as an empty amount. Too many decimals are refused and not rounded, and so is a
    // second comma.
    const Case cases[] = {
        {"", AmountDecimals::Two, S::EmptyAmount, "Veuillez entrer un nombre d'abord !"},
        {",", AmountDecimals::Two, S::EmptyAmount, "Veuillez entrer un nombre d'abord !"},
        {"2147483648", AmountDecimals::Two, S::Overflow, "EconvertError #2"},
        {"2147483648,50", AmountDecimals::Two, S::Overflow, "EconvertError #1"},
        {"99999999999", AmountDecimals::Two, S::Overflow, "EconvertError #2"},
        {"12a", AmountDecimals::Two, S::Overflow, "EconvertError #2"},
        {"-5", AmountDecimals::Two, S::Overflow, "EconvertError #2"},
        {",50", AmountDecimals::Two, S::Overflow, "EconvertError #1"},
        {"12,123", AmountDecimals::Two, S::InvalidDecimals, nullptr},
        {"12,1a", AmountDecimals::Two, S::InvalidDecimals, nullptr},
        {"12,1,2", AmountDecimals::Two, S::InvalidDecimals, nullptr},
        {"12,00abc", AmountDecimals::Two, S::InvalidDecimals, nullptr},
        {"1,2,00", AmountDecimals::Two, S::InvalidDecimals, nullptr},
        {"12,001", AmountDecimals::Two, S::InvalidDecimals, nullptr},
        {"12,0099", AmountDecimals::Two, S::InvalidDecimals, nullptr},
        {"12,1234", AmountDecimals::Three, S::InvalidDecimals, nullptr},
        {"12,0001", AmountDecimals::Three, S::InvalidDecimals, nullptr},
        {"12,001", AmountDecimals::None, S::InvalidDecimals, nullptr},
        {"1,50", AmountDecimals::None, S::InvalidDecimals, nullptr},
    };
    for (const Case &c : cases) {
        // The mode comes from the row, because the same text can be refused in one mode and
        // accepted in another: "12,001" is invalid with two decimals and is converted with three.
        const auto r = AmountConversion::Convertir(QString::fromUtf8(c.amount), lowerCase(c.decimals));
        EXPECT_EQ(r.status, c.status) << c.amount;
        // The long message has a fixed beginning and end around one sentence chosen by the mode:
        // at most three decimals, no decimals at all, or at most two.
        if (c.message)
            EXPECT_EQ(r.message(), QString::fromUtf8(c.message)) << c.amount;
        else
            EXPECT_EQ(r.message(),
                      QStringLiteral("Montant non valide : les chiffres après la virgule ne peuvent pas être "
                                     "convertis en lettres.\r\n\r\n") +
                          (c.decimals == AmountDecimals::Three  ? QStringLiteral("Le montant doit comporter trois "
                                                                                  "décimales au plus.")
                           : c.decimals == AmountDecimals::None ? QStringLiteral("L'option de refus des décimales est "
                                                                                 "activée.")
                                                                : QStringLiteral("Le montant doit comporter deux "
                                                                                 "décimales au plus.")) +
                          QStringLiteral("\r\n\r\nAucun chèque ne sera imprimé avec ce montant."))
                << c.amount;
        // Holds for every refusal of the table: there is a message to show, and no words line that
        // could be printed.
        EXPECT_FALSE(r.message().isEmpty()) << c.amount;
        EXPECT_TRUE(r.wordsLine.isEmpty()) << c.amount;
        EXPECT_FALSE(r.converted()) << c.amount;
    }
    // The caption is checked apart from the table, which has no column for it.
    const auto overflow = AmountConversion::Convertir(QStringLiteral("2147483648"), lowerCase());
    EXPECT_EQ(overflow.caption(), QStringLiteral("Dépassement de capacité"));

    // This refusal is silent. A valid amount of 12 gives no message, so the status is the caller's
    // sign of it. It stands outside the table because the loop expects a message for every row.
    AmountConversion::Options noFormat = lowerCase();
    noFormat.noFormatChosen = true;
    const auto r = AmountConversion::Convertir(QStringLiteral("12"), noFormat);
    EXPECT_EQ(r.status, S::NoFormatChosen);
    EXPECT_TRUE(r.message().isEmpty());
}

TEST(AmountConversion, PrepositionAndCurrencyWordsComeFromTheOptions)
{
    // The preposition is used as given and not adapted to the currency: "de" gives "de euros",
    // with a blank put between them. An empty one leaves a single blank between "millions" and
    // "euros".
    AmountConversion::Options o = lowerCase();
    o.wording.preposition = QStringLiteral("de");
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("2000000"), o).wordsLine, line("Deux millions de euros"));
    o.wording.preposition.clear();
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("2000000"), o).wordsLine, line("Deux millions euros"));

    // All four currency words are replaced. Singular and plural are chosen separately for the
    // whole part and for the decimals: "1,001" has one of each, and "3,250" has three and two
    // hundred and fifty.
    AmountConversion::Options dinar = lowerCase(AmountDecimals::Three);
    dinar.wording.unitSingular = QStringLiteral("dinar");
    dinar.wording.unitPlural = QStringLiteral("dinars");
    dinar.wording.centsSingular = QStringLiteral("millime");
    dinar.wording.centsPlural = QStringLiteral("millimes");
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("1,001"), dinar).wordsLine, line("Un dinar et un millime"));
    EXPECT_EQ(AmountConversion::Convertir(QStringLiteral("3,250"), dinar).wordsLine,
              line("Trois dinars et deux cent cinquante millimes"));
}

TEST(AmountConversion, HyphenationAndLetterCase)
{
    // Hyphens replace the blanks inside a compound number, and the blank after "d'" is closed up
    // before "euros" but stays before "x".
    EXPECT_EQ(AmountConversion::HyphenateAmountWords(QStringLiteral("*** Soixante dix sept d' euros d' x"), false),
              QStringLiteral("*** Soixante-dix-sept d'euros d' x"));
    // The flag tells that the words are in capitals, and "VINGT DEUX" is then joined in the same
    // way.
    EXPECT_EQ(AmountConversion::HyphenateAmountWords(QStringLiteral("*** VINGT DEUX"), true),
              QStringLiteral("*** VINGT-DEUX"));
    // Only a-z and A-Z change; the first letter after "*** " is a capital.
    EXPECT_EQ(AmountConversion::applyLetterCase(QStringLiteral("*** DEUX écus ÉTÉ"), false),
              QStringLiteral("*** Deux écus ÉtÉ"));
    // The accented letter stays small in the middle of capitals, so text with accents does not
    // come out fully in capitals from this function.
    EXPECT_EQ(AmountConversion::applyLetterCase(QStringLiteral("*** zéro euro"), true),
              QStringLiteral("*** ZéRO EURO"));
}

TEST(AmountConversion, AdjustsTheLinesAfterTheSplit)
{
    // The three strings are the successive lines of the words after the split. They are changed in
    // place and the second call works on what the first one left.
    QString l8 = QStringLiteral("*** Quatre-vingt"), l9 = QStringLiteral("-dix euros"), l10 = QStringLiteral("-x");
    // With false the hyphen goes from the start of the second line to the end of the first, and
    // the third line keeps its own.
    AmountConversion::MoveLeadingHyphenUp(l8, l9, l10, false);
    EXPECT_EQ(l8, QStringLiteral("*** Quatre-vingt-"));
    EXPECT_EQ(l9, QStringLiteral("dix euros"));
    EXPECT_EQ(l10, QStringLiteral("-x"));
    // With true the hyphen of the third line goes to the end of the second. The second line has no
    // leading hyphen any more after the first call.
    AmountConversion::MoveLeadingHyphenUp(l8, l9, l10, true);
    EXPECT_EQ(l9, QStringLiteral("dix euros-"));
    EXPECT_EQ(l10, QStringLiteral("x"));

    struct Case {
        const char *label8;
        const char *label9;
        const char *result;
    };
    // The stars are added when the first line ends on "cents" and the next one is "euros" alone.
    // Another last word, further words on the next line, or capitals leave the line as it was.
    const Case cases[] = {
        {"*** Deux cents ", "euros", "*** Deux cents *******"},
        {"*** Deux mille ", "euros", "*** Deux mille "},
        {"*** DEUX CENTS ", "EUROS", "*** DEUX CENTS "},
        {"*** Deux cents ", "et euros", "*** Deux cents "},
    };
    for (const Case &c : cases) {
        // addSevenStars changes its first argument, so each row needs a string of its own.
        QString label8 = QString::fromUtf8(c.label8);
        AmountConversion::addSevenStars(label8, QString::fromUtf8(c.label9));
        EXPECT_EQ(label8, QString::fromUtf8(c.result)) << c.label8;
    }
}

TEST(AmountConversion, AddDecMilliardRestoresLostDecimals)
{
    using D = AmountDecimals;
    struct Case {
        const char *field;
        const char *grouped;
        D decimals;
        const char *result;
    };
    // In the rows that gain decimals, the field is eleven characters long and breaks off at or
    // just after the comma, while the grouped figures are complete. "1234567890," with two
    // decimals becomes "1234567890,00". With no decimals in the mode the field comes back
    // unchanged.
    const Case cases[] = {
        {"1234567890,00", "1.234.567.890,00", D::Two, "1234567890,00"}, // nothing lost
        {"1234567890,", "1.234.567.890,00", D::Two, "1234567890,00"},
        {"123456789,0", "123.456.789,000", D::Three, "123456789,00"},
        {"1234567890,", "1.234.567.890,000", D::Three, "1234567890,000"},
        {"12345678,", "12.345.678,00", D::Two, "12345678,"}, // fewer than nine digits
        {"1234567890", "1.234.567.890", D::None, "1234567890"},
    };
    for (const Case &c : cases) {
        const QString field = QString::fromUtf8(c.field);
        // The whole part is taken from the field itself, which still has all its digits when its
        // decimals are cut.
        EXPECT_EQ(AmountConversion::AddDecMilliard(field, QString::fromUtf8(c.grouped),
                                                   AmountFigures::integerPart(field), c.decimals),
                  QString::fromUtf8(c.result))
            << c.field;
    }
}

TEST(AmountFigures, GroupsThousands)
{
    // Dots go in every three digits from the comma leftwards, and ",00" is added where the amount
    // has no decimals. "123" shows that a group of three alone gets no dot.
    EXPECT_EQ(AmountFigures::StrToMil(QStringLiteral("1234567,50")), QStringLiteral("1.234.567,50"));
    EXPECT_EQ(AmountFigures::StrToMil(QStringLiteral("1000")), QStringLiteral("1.000,00"));
    EXPECT_EQ(AmountFigures::StrToMil(QStringLiteral("123")), QStringLiteral("123,00"));
    EXPECT_EQ(AmountFigures::StrToMil(QStringLiteral("123456,00")), QStringLiteral("123.456,00"));
    // With true as second argument no decimals are added to a whole amount.
    EXPECT_EQ(AmountFigures::StrToMil(QStringLiteral("1000"), true), QStringLiteral("1.000"));
    // The decimals are cut off and not rounded: 1234,56 gives "1.234".
    EXPECT_EQ(AmountFigures::StrToMilNoDec(QStringLiteral("1234,56")), QStringLiteral("1.234"));
    // The variant with three decimals, which adds ",000" to a whole amount and keeps the three
    // digits of "1234,005".
    EXPECT_EQ(AmountFigures::StrToMilTryDec(QStringLiteral("1234")), QStringLiteral("1.234,000"));
    EXPECT_EQ(AmountFigures::StrToMilTryDec(QStringLiteral("1234,005")), QStringLiteral("1.234,005"));
    // The form for a label has blanks between the groups. It cuts the decimals after the second
    // digit, "5012" to "50", and leaves them out when they are zero.
    EXPECT_EQ(AmountFigures::Label_StrToMil(QStringLiteral("1234567")), QStringLiteral("1 234 567"));
    EXPECT_EQ(AmountFigures::Label_StrToMil(QStringLiteral("1234,5012")), QStringLiteral("1 234,50"));
    EXPECT_EQ(AmountFigures::Label_StrToMil(QStringLiteral("1234,00")), QStringLiteral("1 234"));
}

// The rule boundaries of both word variants, each as the complete words line of an amount with
// hundredths, in lower and upper case.
TEST(AmountConversion, CompleteLinesAtTheRuleBoundaries)
{
    struct Case {
        const char *amount;
        const char *france;
        const char *belgian; // nullptr: the same words
    };
    // The rows lie on both sides of each rule. 80 has an s and 81 has none; 200 has "cents", while
    // 201 and 200000 have "cent". 80000 loses the s before mille, and 80000000 keeps it before
    // millions. 21 and 71 take "et", but 81 and 91 do not, except in the other variant, where 81
    // and 91 take it as well.
    const Case cases[] = {
        {"0", "Zéro euro", nullptr},
        {"1,01", "Un euro et un centime", nullptr},
        {"16,16", "Seize euros et seize centimes", nullptr},
        {"17,17", "Dix-sept euros et dix-sept centimes", nullptr},
        {"21,21", "Vingt et un euros et vingt et un centimes", nullptr},
        {"71,71", "Soixante et onze euros et soixante et onze centimes",
         "Septante et un euros et septante et un centimes"},
        {"80,80", "Quatre-vingts euros et quatre-vingts centimes", "Huitante euros et huitante centimes"},
        {"81,81", "Quatre-vingt-un euros et quatre-vingt-un centimes",
         "Huitante et un euros et huitante et un centimes"},
        {"91,91", "Quatre-vingt-onze euros et quatre-vingt-onze centimes",
         "Nonante et un euros et nonante et un centimes"},
        {"99,99", "Quatre-vingt-dix-neuf euros et quatre-vingt-dix-neuf centimes",
         "Nonante-neuf euros et nonante-neuf centimes"},
        {"100", "Cent euros", nullptr},
        {"101", "Cent un euros", nullptr},
        {"180", "Cent quatre-vingts euros", "Cent huitante euros"},
        {"200", "Deux cents euros", nullptr},
        {"201", "Deux cent un euros", nullptr},
        {"1000", "Mille euros", nullptr},
        {"1001", "Mille un euros", nullptr},
        {"21000", "Vingt et un mille euros", nullptr},
        {"80000", "Quatre-vingt mille euros", "Huitante mille euros"},
        {"200000", "Deux cent mille euros", nullptr},
        {"1001000", "Un million mille euros", nullptr},
        {"2000000", "Deux millions d'euros", nullptr},
        {"80000000", "Quatre-vingts millions d'euros", "Huitante millions d'euros"},
        {"200000000", "Deux cents millions d'euros", nullptr},
        {"300000000", "Trois cents millions d'euros", nullptr},
        {"1000000000", "Un milliard d'euros", nullptr},
        {"2147483647,01",
         "Deux milliards cent quarante-sept millions quatre cent quatre-vingt-trois mille six cent quarante-sept "
         "euros et un centime",
         "Deux milliards cent quarante-sept millions quatre cent huitante-trois mille six cent quarante-sept "
         "euros et un centime"},
    };
    for (const Case &c : cases) {
        // Each amount is converted four times: in both word variants, and for each of them in
        // lower case and then in capitals.
        for (bool belgian : {false, true}) {
            // Falls back on the first column when the row has no words of its own for the variant,
            // which also checks that the option leaves those amounts alone.
            const QString words = QString::fromUtf8(belgian && c.belgian ? c.belgian : c.france);
            // Made anew for each variant because upperCase is switched on further down.
            AmountConversion::Options o = lowerCase();
            o.belgianWords = belgian;
            EXPECT_EQ(AmountConversion::Convertir(QString::fromUtf8(c.amount), o).wordsLine,
                      line(words.toUtf8().constData()))
                << c.amount << " belgian " << belgian;
            o.upperCase = true;
            // The expected line in capitals is derived from the lower-case words, so the table
            // needs no third column. The stars and the no-break space are added afterwards, as
            // line() does.
            const QString upper =
                QStringLiteral("*** ") + AmountConversion::applyLetterCase(words, true) + Nbsp + QStringLiteral("***");
            // "Zéro euro" is the one text of the table with an accent. applyLetterCase would make
            // it "ZéRO EURO", whereas Convertir gives "ZÉRO EURO", so its expected line is written
            // out. A new row whose words have an accent would need the same care.
            EXPECT_EQ(AmountConversion::Convertir(QString::fromUtf8(c.amount), o).wordsLine,
                      words == QStringLiteral("Zéro euro") ? line("ZÉRO EURO") : upper)
                << c.amount << " belgian " << belgian;
        }
    }
}
