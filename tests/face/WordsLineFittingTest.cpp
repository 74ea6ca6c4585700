#include "core/face/WordsLineFitting.h"

#include "core/face/AmountConversion.h"
#include "core/face/TextWidthAt100Dpi.h"
#include "platform/WindowsFonts.h"

#include "support/QtPrinters.h"

#include <QFontInfo>

#include <gtest/gtest.h>

namespace {

using Fit = WordsLineFitting;

const QString Nbsp = QStringLiteral("\u00A0");

// Every character is as wide as the given number of pixels.
Fit::TextWidth perChar(int pixels)
{
    return [pixels](const QString &s) { return static_cast<int>(s.size()) * pixels; };
}

Fit::Measures fixedMeasures(int pixels = 10)
{
    return {perChar(pixels), perChar(pixels), perChar(pixels), perChar(pixels)};
}

// At 10 pixels per character: 52 mm is 211 pixels, 205 inside the memo, 20 characters;
// 40 mm is 162 pixels, 156 inside, 15 characters. A text of c characters measures
// c * 2.54 mm, truncated.
Fit::Layout twoLines()
{
    Fit::Layout l;
    l.line1 = 52;
    l.line2 = 40;
    l.payee = 30;
    return l;
}

Fit::Layout threeLines()
{
    Fit::Layout l = twoLines();
    l.line3 = 40;
    l.threeLines = true;
    return l;
}

QString words(const char *text)
{
    return QStringLiteral("*** ") + QString::fromUtf8(text) + Nbsp + QStringLiteral("***");
}

Fit::Input input(const QString &wordsLine, const Fit::Layout &layout)
{
    Fit::Input in;
    in.wordsLine = wordsLine;
    in.layout = layout;
    in.payee = QStringLiteral("Dupont");
    in.amountField = QStringLiteral("200,00");
    in.grouped = QStringLiteral("200,00");
    return in;
}

} // namespace

TEST(WordsLineFitting, Scales)
{
    EXPECT_EQ(Fit::MillimetresToPixels(100), 407);
    EXPECT_EQ(Fit::MillimetresToPixels(13), 52);
    EXPECT_EQ(Fit::PixelsToMillimetres(394), 100);
    EXPECT_EQ(Fit::PixelsToMillimetres(65536 + 394), 100);
}

TEST(WordsLineFitting, WrapsAfterBlanksAndCutsLongWords)
{
    struct Case {
        const char *text;
        int width;
        QStringList lines;
    };
    const Case cases[] = {
        {"abcde fgh", 50, {"abcde ", "fgh"}}, // the blank hangs at the end of the line
        {"aaa bbbbbbbbbb", 50, {"aaa ", "bbbbb", "bbbbb"}},
        {"abcdefghij", 35, {"abc", "def", "ghi", "j"}},
        {"ab cd\u00A0ef", 60, {"ab ", "cd\u00A0ef"}}, // no break at the non-breaking space
        {"ab  cd", 20, {"ab  ", "cd"}},
        {"", 50, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Fit::wrapLines(QString::fromUtf8(c.text), c.width, perChar(10)), c.lines) << c.text;
}

TEST(WordsLineFitting, WordsEndingInLineTwoOfTwo)
{
    const Fit::Output out = Fit::fit(input(words("Deux cents euros"), twoLines()), fixedMeasures());
    EXPECT_FALSE(out.overflow);
    EXPECT_EQ(out.label8, QStringLiteral("*** Deux cents "));
    // 9 characters, then stars up to 16 characters = 40 mm.
    EXPECT_EQ(out.label9, QStringLiteral("euros") + Nbsp + QStringLiteral("***") + QString(7, '*'));
    EXPECT_TRUE(out.label10.isEmpty());
    ASSERT_TRUE(out.filled);
    // The payee passes 30 mm at 13 characters (33 mm).
    EXPECT_EQ(out.payee, QStringLiteral("Dupont ******"));
    EXPECT_EQ(out.payeeCaption,
              QStringLiteral("La longueur totale du libellé de la ligne bénéficiaire mesure 33 millimètres"));
    EXPECT_EQ(out.lengthCaption1, QStringLiteral("La longueur totale de la ligne 1 en lettres mesure 38 millimètres"));
    EXPECT_EQ(out.lengthCaption2, QStringLiteral("La longueur totale de la ligne 2 en lettres mesure 40 millimètres"));
    EXPECT_TRUE(out.lengthCaption3.isEmpty());
    // "200,00": 15 mm over 6 characters, (27 - 15) / 2 = 6 stars.
    EXPECT_EQ(out.starFill, QStringLiteral("******"));
    EXPECT_EQ(out.labelCurrency, QStringLiteral("***200,00******"));

    // The conversion's last step then closes line 1.
    QString label8 = out.label8;
    AmountConversion::addSevenStars(label8, out.label9);
    EXPECT_EQ(label8, QStringLiteral("*** Deux cents *******"));
}

TEST(WordsLineFitting, WordsEndingInLineOneStarLineTwoWhole)
{
    const Fit::Output out = Fit::fit(input(words("Cent euros"), twoLines()), fixedMeasures());
    EXPECT_FALSE(out.overflow);
    // 18 characters (45 mm), then stars until 52 mm is passed: 21 characters (53 mm).
    EXPECT_EQ(out.label8, words("Cent euros") + QStringLiteral("***"));
    EXPECT_EQ(out.label9, QString(16, '*'));
    EXPECT_EQ(out.label8Shown, true);
    EXPECT_EQ(out.label9Shown, true);
}

TEST(WordsLineFitting, ThreeLineFormat)
{
    const QString line = words("Deux cent mille trois cents euros");
    Fit::Output out = Fit::fit(input(line, threeLines()), fixedMeasures());
    EXPECT_FALSE(out.overflow);
    EXPECT_EQ(out.label8, QStringLiteral("*** Deux cent mille "));
    EXPECT_EQ(out.label9, QStringLiteral("trois cents "));
    EXPECT_EQ(out.label10, QStringLiteral("euros") + Nbsp + QStringLiteral("***") + QString(7, '*'));
    EXPECT_FALSE(out.lengthCaption3.isEmpty());
    EXPECT_EQ(out.label10Shown, true);

    // Ending in line 2: line 3 is all stars up to its length.
    out = Fit::fit(input(words("Deux cents euros"), threeLines()), fixedMeasures());
    EXPECT_EQ(out.label9, QStringLiteral("euros") + Nbsp + QStringLiteral("***") + QString(7, '*'));
    EXPECT_EQ(out.label10, QString(16, '*'));
    EXPECT_EQ(out.payee, QStringLiteral("Dupont ******"));

    // The same words do not fit on two lines.
    EXPECT_TRUE(Fit::fit(input(line, twoLines()), fixedMeasures()).overflow);
}

TEST(WordsLineFitting, OverflowAndNoFills)
{
    Fit::Input in = input(words("Deux milliards cent quarante-sept millions"), threeLines());
    EXPECT_TRUE(Fit::fit(in, fixedMeasures()).overflow);

    // No payee, or no format: nothing filled, StarFill left alone.
    in = input(words("Cent euros"), twoLines());
    in.payee.clear();
    Fit::Output out = Fit::fit(in, fixedMeasures());
    EXPECT_FALSE(out.filled);
    EXPECT_EQ(out.label8, words("Cent euros"));
    EXPECT_FALSE(out.starFill.has_value());
    in = input(words("Cent euros"), twoLines());
    in.formatChosen = false;
    EXPECT_FALSE(Fit::fit(in, fixedMeasures()).filled);

    // Refused tags: the payee keeps its text; the lines hidden are shown again where filled.
    in = input(words("Cent euros"), twoLines());
    in.payeeTags = Fit::PayeeTags::None;
    out = Fit::fit(in, fixedMeasures());
    EXPECT_EQ(out.payee, QStringLiteral("Dupont"));
    EXPECT_TRUE(out.payeeCaption.isEmpty());
    EXPECT_EQ(out.label10Shown, false);

    // A figure font too small to count stars refuses the print as a line that does not fit.
    Fit::Measures tinyFigure = fixedMeasures();
    tinyFigure.figure = perChar(2);
    in = input(words("Cent euros"), twoLines());
    in.amountField = in.grouped = QStringLiteral("100,00");
    EXPECT_TRUE(Fit::fit(in, tinyFigure).overflow);
}

TEST(WordsLineFitting, PayeeFollowingTextMode)
{
    // Filler " Dupont" repeated; the target is 30 - 5 = 25 mm, passed at 11 characters (27 mm).
    EXPECT_EQ(Fit::Ajout_TagsLettres_Beneficiaire(QStringLiteral("Dupont"), 30, perChar(10)),
              QStringLiteral("Dupont Dupo"));
    // Below 5 mm the unsigned target takes the whole 80-character filler.
    const QString all = Fit::Ajout_TagsLettres_Beneficiaire(QStringLiteral("Dupont"), 3, perChar(10));
    EXPECT_EQ(all.size(), 6 + 80);
    EXPECT_TRUE(all.startsWith(QStringLiteral("Dupont Dupont Dupont")));
    // A payee already at its length gets nothing more.
    EXPECT_EQ(Fit::Ajout_Tags_Beneficiaire(QStringLiteral("Dupont ******"), 30, perChar(10)),
              QStringLiteral("Dupont ******"));
    EXPECT_EQ(Fit::Ajout_Tags_Beneficiaire(QString(), 30, perChar(10)), QString());

    Fit::Input in = input(words("Cent euros"), twoLines());
    in.payeeTags = Fit::PayeeTags::FollowingText;
    const Fit::Output out = Fit::fit(in, fixedMeasures());
    EXPECT_EQ(out.payee, QStringLiteral("Dupont Dupo"));
    EXPECT_EQ(out.payeeCaption, QStringLiteral("La longueur totale de la ligne Bénéficiaire mesure 27 millimètres"));
}

TEST(WordsLineFitting, StarsAfterTheAmountInFigures)
{
    using D = AmountDecimals;
    struct Case {
        const char *field;
        const char *grouped;
        D decimals;
        int pixelsPerChar;
        const char *newField;
        std::optional<QString> stars;
    };
    const Case cases[] = {
        {"0", "0", D::Two, 10, "0,00", QStringLiteral("********")},   // 10 mm over 4: (27 - 10) / 2
        {"0", "0", D::Three, 10, "0,000", QStringLiteral("*******")}, // 12 mm over 5: 15 / 2
        {"0", "0", D::None, 10, "0", std::nullopt},
        {"0,", "0,", D::Two, 10, "0,", std::nullopt},
        {"1234567890,00", "1.234.567.890,00", D::Two, 10, "1234567890,00", QString()}, // wider than 27 mm
        {"1,00", "1,00", D::Two, 4, "1,00", QString(20, '*')},                         // 23 stars cut to 20
    };
    for (const Case &c : cases) {
        const Fit::Stars s = Fit::SizeChampSCMM(QString::fromUtf8(c.field), QString::fromUtf8(c.grouped), c.decimals,
                                                perChar(c.pixelsPerChar));
        EXPECT_EQ(s.amountField, QString::fromUtf8(c.newField)) << c.field;
        EXPECT_EQ(s.starFill, c.stars) << c.field;
        EXPECT_EQ(s.labelCurrency.has_value(), c.stars && !c.stars->isEmpty()) << c.field;
        EXPECT_FALSE(s.unmeasurable) << c.field;
    }
    // Characters under a millimetre cannot be counted: the figure counts as not fitting.
    const Fit::Stars tiny = Fit::SizeChampSCMM(QStringLiteral("1,00"), QStringLiteral("1,00"), D::Two, perChar(2));
    EXPECT_TRUE(tiny.unmeasurable);
    EXPECT_FALSE(tiny.starFill.has_value());
}

TEST(WordsLineFitting, OverflowMessage)
{
    EXPECT_EQ(Fit::overflowMessage(QStringLiteral("22"), QStringLiteral("Arial")),
              QStringLiteral("VOTRE ATTENTION S'IL VOUS PLAÎT\r\n\r\nLa taille 22 de la fonte Arial, sur la somme en "
                             "toutes lettres est trop importante.\r\n\r\nLa somme imprimée serait tronquée : "
                             "l'impression est donc refusée.\r\n\r\nVeuillez réduire la taille 22 de cette fonte, ou "
                             "bien de changer la fonte Arial."));
}

TEST(TextWidthAt100Dpi, MeasuresTheMappedFacesAt100Dpi)
{
    for (const char *name : {"Arial", "MS Sans Serif", "System", "arial"})
        EXPECT_EQ(QFontInfo(WindowsFonts::font(QString::fromLatin1(name), 9, false)).family(),
                  QStringLiteral("Liberation Sans"))
            << name;
    EXPECT_EQ(QFontInfo(WindowsFonts::font(QStringLiteral("Times New Roman"), 9, false)).family(),
              QStringLiteral("Liberation Serif"));
    EXPECT_EQ(QFontInfo(WindowsFonts::font(QStringLiteral("Courier New"), 9, false)).family(),
              QStringLiteral("Liberation Mono"));

    // Liberation Sans digits are 1139/2048 em; 18 points at 100 dpi is 25 pixels to the em.
    const TextWidthAt100Dpi width(QStringLiteral("Arial"), 18, false);
    EXPECT_NEAR(width(QStringLiteral("0123456789")), 139, 2);
    // Courier New is 1229/2048 em per character: 10 points is 13.9 pixels to the em.
    const TextWidthAt100Dpi mono(QStringLiteral("Courier New"), 10, false);
    EXPECT_NEAR(mono(QString(20, 'x')), 167, 2);
    EXPECT_EQ(width(QString()), 0);
}

TEST(WordsLineFitting, RealMeasureSplitsTheLargestAmount)
{
    AmountConversion::Options lowerCase;
    lowerCase.upperCase = false;
    const auto conversion = AmountConversion::Convertir(QStringLiteral("2147483647,99"), lowerCase);
    ASSERT_TRUE(conversion.converted());
    const Fit::Measures m = Fit::faceMeasures(true, QString(), 0, 0, 0);

    Fit::Layout layout;
    layout.line1 = 120;
    layout.line2 = 130;
    layout.payee = 110;
    Fit::Input in;
    in.wordsLine = conversion.wordsLine;
    in.layout = layout;
    in.payee = QStringLiteral("Dupont");
    in.amountField = conversion.amountField;
    in.grouped = conversion.grouped;

    const Fit::Split split = Fit::GetTo3Lines(in.wordsLine, layout, m.wrap);
    ASSERT_FALSE(split.overflow);
    EXPECT_EQ(split.label8 + split.label9, in.wordsLine);
    EXPECT_TRUE(split.label8.endsWith(' '));
    EXPECT_LE(m.wrap(split.label8.trimmed()), Fit::MillimetresToPixels(120) - Fit::MemoInnerMargin);
    // The first word of line 2 would not have fitted on line 1.
    const QString firstWord = split.label9.left(split.label9.indexOf(' '));
    EXPECT_GT(m.wrap(split.label8 + firstWord), Fit::MillimetresToPixels(120) - Fit::MemoInnerMargin);

    const Fit::Output out = Fit::fit(in, m);
    const quint16 mm2 = Fit::PixelsToMillimetres(m.words(out.label9));
    EXPECT_GE(mm2, 130);
    EXPECT_LT(Fit::PixelsToMillimetres(m.words(out.label9.chopped(1))), 130);
    EXPECT_GT(Fit::PixelsToMillimetres(m.payee(out.payee)), 110);

    // Short lines cannot hold it.
    layout.line1 = layout.line2 = 60;
    EXPECT_TRUE(Fit::GetTo3Lines(in.wordsLine, layout, m.wrap).overflow);
}
