/*
 * Exercises the header's variable replacement and tag reading directly, with no window or printer.
 * Part of it replaces $...$ names inside a QTextDocument and reads back the text and its formats.
 * The rest feeds single lines, then a whole series script, to the functions that pull values from
 * between tags. Each test builds its own document or list, so they can run in any order.
 */
#include "core/printing/HeaderTemplate.h"
#include "platform/RtfReader.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {
HeaderValues cheque()
{
    // Has no entry for $div_4$ or $formul_polit_5$, which the first table uses to show that a
    // known variable without a value becomes empty text.
    return {{"$ben$", "Jean Dupont"},     {"$som$", "1.234,50"},
            {"$nom_bqu$", "AXA Banque"},  {"$num_chq$", "0001234"},
            {"$num_cpt$", "12345678901"}, {"$date$", "12 mars 2024"},
            {"$lieu$", "Villeneuve"},     {"$lieu_date$", "À Villeneuve, le 12 mars 2024"},
            {"$div_1$", "Réf. 7"},        {"$formul_polit_4$", "Salutations distinguées."}};
}
} // namespace

TEST(HeaderTemplate, EveryVariableTakesItsValueInOnePass)
{
    // Names are case-sensitive, so $BEN$ stays as it is. Inserted text isn't scanned again: with
    // "$" for $ben$ and "som$" for $som$, "$ben$$som$" gives "$som$", which must not be replaced
    // in its turn.
    const struct {
        const char *text;
        HeaderValues values;
        const char *expected;
    } cases[] = {
        {"Payé à $ben$, oui $ben$", cheque(), "Payé à Jean Dupont, oui Jean Dupont"},
        {"$som$ | $nom_bqu$ | $num_chq$ | $num_cpt$ | $date$", cheque(),
         "1.234,50 | AXA Banque | 0001234 | 12345678901 | 12 mars 2024"},
        {"$lieu$ / $lieu_date$", cheque(), "Villeneuve / À Villeneuve, le 12 mars 2024"},
        {"$div_1$ $div_4$.", cheque(), "Réf. 7 ."},
        {"$formul_polit_4$ $formul_polit_5$", cheque(), "Salutations distinguées. "},
        {"$BEN$ et $Som$", cheque(), "$BEN$ et $Som$"},
        {"$ben$ puis $som$", {{"$ben$", "Dupont $ben$"}, {"$som$", "12"}}, "Dupont $ben$ puis 12"},
        {"$ben$", {{"$ben$", "vaut $som$ et $lieu$"}, {"$som$", "12"}}, "vaut $som$ et $lieu$"},
        {"$ben$$som$", {{"$ben$", "$"}, {"$som$", "som$"}}, "$som$"},
    };
    for (const auto &c : cases) {
        QTextDocument doc;
        doc.setPlainText(QString::fromUtf8(c.text));
        HeaderTemplate::replaceVariables(doc, c.values);
        EXPECT_EQ(doc.toPlainText().toStdString(), c.expected) << c.text;
    }
}

TEST(HeaderTemplate, TheValueKeepsTheVariablesFormat)
{
    QTextDocument doc;
    // RTF counts \\fs in half-points, so \\fs28 is the 14 points expected below.
    RtfReader::read("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Cher {\\b\\fs28 $ben$}, merci\\par $som$\\par}", &doc);
    HeaderTemplate::replaceVariables(doc, cheque());
    ASSERT_EQ(doc.toPlainText(), QStringLiteral("Cher Jean Dupont, merci\n1.234,50"));
    QTextCursor c(&doc);
    // charFormat() describes the character before the caret, so position 6 reads the "J".
    c.setPosition(QStringLiteral("Cher J").size());
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Bold);
    EXPECT_EQ(c.charFormat().fontPointSize(), 14);
    c.setPosition(QStringLiteral("Cher Jean Dupont, m").size());
    EXPECT_EQ(c.charFormat().fontWeight(), QFont::Normal);
}

TEST(HeaderTemplate, ValueBetweenTagsFollowsTheSeriesRule)
{
    // Tags match in any case. A tag that is empty, unclosed or closed too early gives an empty
    // string, a line without the tag gives nullopt.
    const struct {
        const char *line;
        const char *open;
        const char *close;
        std::optional<QString> value;
    } cases[] = {
        {"<div_1>Réf. 7</div_1>", "<div_1>", "</div_1>", QStringLiteral("Réf. 7")},
        {"x <DIV_2>Haut</Div_2> y", "<div_2>", "</div_2>", QStringLiteral("Haut")},
        {"<BEN>Jean Dupont</BEN><SOM>12,50</SOM>", "<SOM>", "</SOM>", QStringLiteral("12,50")},
        {"<div_3>sans fin", "<div_3>", "</div_3>", QString()},
        {"</div_3> avant <div_3>", "<div_3>", "</div_3>", QString()},
        {"<div_3></div_3>", "<div_3>", "</div_3>", QString()},
        {"rien ici", "<div_3>", "</div_3>", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(HeaderTemplate::Value_Between_Tags(QString::fromUtf8(c.line), QString::fromLatin1(c.open),
                                                     QString::fromLatin1(c.close)),
                  c.value)
            << c.line;
}

TEST(HeaderTemplate, FreeValuesComeFromTheLastLineHoldingTheirTag)
{
    const QStringList lines{"; commentaire <div_1>Premier</div_1>",
                            "<START>",
                            "<div_2>Ligne 3</div_2>",
                            "<BEN>Paul</BEN><SOM>10</SOM><PRINT>",
                            "<div_2>Ligne 5</div_2><div_9>Neuf</div_9>",
                            "<END>"};
    // The index is the tag's number less one. <div_2> occurs twice and the later line wins; a
    // comment line counts too, as <div_1> shows.
    const auto free = HeaderTemplate::freeValues(lines);
    EXPECT_EQ(free[0], "Premier");
    EXPECT_EQ(free[1], "Ligne 5");
    EXPECT_EQ(free[3], QString()); // no <div_4> anywhere
    EXPECT_EQ(free[8], "Neuf");

    // The test print stops after the first programmed cheque.
    const auto first = HeaderTemplate::firstChequeValues(lines);
    // The <PRINT> line ends the reading, so the later <div_2> and <div_9> aren't seen. Indexes 9
    // and 10 hold the payee and the amount.
    EXPECT_EQ(first[1], "Ligne 3");
    EXPECT_EQ(first[8], QString());
    EXPECT_EQ(first[9], "Paul");
    EXPECT_EQ(first[10], "10");
}
