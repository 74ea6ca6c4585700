/*
 * Checks the RTF reader and writer against each other and against fixed files. Most tests read
 * bytes into a QTextDocument and compare a text description of its blocks and runs, so that one
 * string covers text, fonts, colours, alignment and indents. Round trips write a document and read
 * it back, expecting the same description and, on a second write, the same bytes. The remaining
 * tests feed the reader damaged, very deep, very large and random input, which it must load as far
 * as it can or refuse.
 */
#include "platform/RtfReader.h"
#include "platform/RtfWriter.h"

#include <QFile>
#include <QRandomGenerator>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace {

// A file that cannot be opened fails the test but still returns, with no bytes. The reader accepts
// empty input, so the comparison that follows will then fail as well.
QByteArray fixture(const char *name)
{
    QFile f(QStringLiteral(RTF_DATA "/") + QString::fromLatin1(name));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << name;
    return f.readAll();
}

// One line per block: alignment and indents, then each run with its family, size, styles and colours.
QString describe(const QTextDocument &doc)
{
    QStringList out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextBlockFormat bf = b.blockFormat();
        // Keeps the horizontal bits only, so a vertical flag cannot disturb the choice below.
        // Whatever is not centred, right or justified is printed as L.
        const Qt::Alignment a = bf.alignment() & Qt::AlignHorizontal_Mask;
        QString line = QStringLiteral("%1 fi%2 li%3 ri%4 :")
                           .arg(a & Qt::AlignHCenter   ? "C"
                                : a & Qt::AlignRight   ? "R"
                                : a & Qt::AlignJustify ? "J"
                                                       : "L")
                           .arg(bf.textIndent())
                           .arg(bf.leftMargin())
                           .arg(bf.rightMargin());
        // A fragment is a stretch of text with one character format, so a change of font, style or
        // colour starts a new bracket in the line.
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat cf = f.charFormat();
            QString text = f.text();
            text.replace(QChar::LineSeparator, QStringLiteral("<br>")).replace('\t', QStringLiteral("<tab>"));
            // The text goes in last: arg() fills the lowest marker left in the string, so a "%1"
            // in the text would be overwritten by a later value. Colours are printed only when the
            // format sets them, which keeps text set to black apart from text with no colour.
            line += QStringLiteral(" [%1 %2%3%4%5%6%7]%8")
                        .arg(cf.fontFamilies().toStringList().value(0))
                        .arg(cf.fontPointSize())
                        .arg(cf.fontWeight() > QFont::Normal ? " B" : "")
                        .arg(cf.fontItalic() ? " I" : "")
                        .arg(cf.fontUnderline() ? " U" : "")
                        .arg(cf.hasProperty(QTextFormat::ForegroundBrush) ? " fg" + cf.foreground().color().name()
                                                                          : QString())
                        .arg(cf.hasProperty(QTextFormat::BackgroundBrush) ? " bg" + cf.background().color().name()
                                                                          : QString())
                        .arg(text);
        }
        out << line;
    }
    return out.join('\n');
}

// Fills the document and returns its description, so a caller can compare the text and go on using
// the document. A refused file fails the test without stopping it.
QString load(const QByteArray &rtf, QTextDocument *doc)
{
    QString error;
    EXPECT_TRUE(RtfReader::read(rtf, doc, &error)) << error.toStdString();
    return describe(*doc);
}

} // namespace

TEST(Rtf, WindowsControlFileLoadsWithItsFormatting)
{
    QTextDocument doc;
    const QString expected =
        QStringLiteral("C fi0 li0 ri0 : [Arial 14 B]SARL Dupont & Fils\n"
                       "L fi0 li0 ri0 : [Arial 10 I fg#ff0000]Madame, Monsieur $ben$,\n"
                       "L fi-24 li48 ri24 : [Times New Roman 12 U]Société € [Times New Roman 12]<tab>12,50<br>suite\n"
                       "R fi0 li0 ri0 : [Times New Roman 12 fg#000080]$lieu_date$\n"
                       "L fi0 li0 ri0 :");
    // Both sides become std::string so that a mismatch is printed as readable UTF-8.
    EXPECT_EQ(load(fixture("windows-style.rtf"), &doc).toStdString(), expected.toStdString());
    EXPECT_EQ(doc.blockCount(), 5);
}

TEST(Rtf, EveryFeatureFileLoads)
{
    QTextDocument doc;
    // The size 9.5 shows that halves survive: RTF counts in half-points, so 9.5 is written as 19.
    const QString expected = QStringLiteral(
        "J fi-8 li32 ri16 : [Arial 11]Justifié  [Arial 11 B]gras  [Arial 11 B I]et italique [Arial 11] "
        "puis\u00a0normal\n"
        "C fi0 li0 ri0 : [Courier New 9.5 U]souligné [Courier New 9.5] non,  [Courier New 9.5 fg#008000]vert "
        "[Courier New 9.5]  [Courier New 9.5 bg#f8f0f8]surligné [Courier New 9.5]  [Courier New 9.5 bg#f8f0f8]fond\n"
        "R fi0 li0 ri0 : [Times New Roman 12]\u2018a\u2019 \u201cb\u201d c\u2014d\u2013e\u2022<tab>€ Ω 😀<br>fin€é\n"
        "L fi0 li0 ri0 :");
    EXPECT_EQ(load(fixture("every-feature.rtf"), &doc).toStdString(), expected.toStdString());
}

// A table as word processors write it: each row one paragraph of its cells apart by tabs, and the
// paragraph after it with its own indent.
TEST(Rtf, AWordProcessorsTableReadsAsRowsOfCells)
{
    QTextDocument doc;
    // 2 cm is 1134 twips when rounded, and at 15 twips to the pixel that gives the 75.6 in the
    // last line.
    EXPECT_EQ(load(fixture("word-table.rtf"), &doc).toStdString(),
              "L fi0 li0 ri0 : [Arial 12]Avant le tableau\n"
              "L fi0 li0 ri0 : [Arial 12]cellule A1 1.234,56<tab>cellule B1\n"
              "L fi0 li0 ri0 : [Arial 12]A2<tab>B2\n"
              "L fi0 li75.6 ri0 : [Arial 12]retrait gauche de 2 cm");
    // Every cell but the last in its row leaves a tab, and the end of the row ends the paragraph.
    // In the first case three cells, the middle one empty, give "a", tab, tab, "c". In the third,
    // nested cells join the row that holds them, while the nested table properties and the
    // paragraph meant for readers without nested tables add nothing.
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1\\trowd\\cellx100\\cellx200\\cellx300\\intbl a\\cell\\cell c\\cell\\row}", QStringLiteral("a\t\tc")},
        {"{\\rtf1\\intbl a\\cell b\\cell\\row\\pard fin\\par}", QStringLiteral("a\tb\nfin")},
        {"{\\rtf1\\intbl a\\cell\\itap2 x\\nestcell y\\nestcell{\\*\\nesttableprops\\trowd\\cellx50\\nestrow}"
         "{\\nonesttables\\par}\\cell\\row}",
         QStringLiteral("a\tx\ty")},
    };
    for (const auto &c : cases) {
        QTextDocument d;
        EXPECT_TRUE(RtfReader::read(c.rtf, &d));
        EXPECT_EQ(d.toPlainText().toStdString(), c.text.toStdString()) << c.rtf.toStdString();
    }
}

TEST(Rtf, UnknownOptionalGroupsInTheTablesAreSkipped)
{
    QTextDocument doc;
    // The skipped group in the font table must not become part of the name "Arial". The one in the
    // colour table contains a semicolon, which separates colours: if it counted, it would take
    // entry 1 and \cf1 would no longer be red.
    EXPECT_EQ(load("{\\rtf1{\\fonttbl{\\f0\\fswiss Arial{\\*\\fontfile autre.ttf};}}"
                   "{\\colortbl;{\\*\\inconnu 1;}\\red255\\green0\\blue0;}\\f0\\cf1 rouge\\par}",
                   &doc)
                  .toStdString(),
              "L fi0 li0 ri0 : [Arial 12 fg#ff0000]rouge");
}

// Compares two ways, because the description shows only what describe() prints. The second write
// must also repeat the first byte for byte, so saving a file again and again does not make it
// drift.
TEST(Rtf, WhatWeSaveLoadsAgainUnchanged)
{
    for (const char *name : {"windows-style.rtf", "every-feature.rtf"}) {
        QTextDocument first;
        const QString before = load(fixture(name), &first);
        const QByteArray saved = RtfWriter::write(first);
        QTextDocument second;
        EXPECT_EQ(load(saved, &second).toStdString(), before.toStdString()) << name;
        EXPECT_EQ(RtfWriter::write(second), saved) << name;
        EXPECT_TRUE(saved.startsWith("{\\rtf1\\ansi\\ansicpg1252")) << name;
        EXPECT_TRUE(saved.endsWith("}\r\n")) << name;
    }
}

// A font's name keeps no blank at its ends and no control byte: what is saved reads back the same.
TEST(Rtf, FontNamesReadBackAsTheyAreSaved)
{
    // \'0a and \'09 are a line feed and a tab written as hex escapes, and both are dropped from
    // the name. \'3b is a semicolon that belongs to the name; a bare one would end it.
    const struct {
        QByteArray rtf;
        QString family;
    } cases[] = {
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Ar\\'0aial;}}\\f0 un\\par}", QStringLiteral("Arial")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil Courier\\'09 New;}}\\f0 un\\par}", QStringLiteral("Courier New")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil   Times New Roman ;}}\\f0 un\\par}", QStringLiteral("Times New Roman")},
        {"{\\rtf1\\ansi{\\fonttbl{\\f0\\fnil A\\'3bB;}}\\f0 un\\par}", QStringLiteral("A;B")},
    };
    for (const auto &c : cases) {
        QTextDocument first;
        const QString before = load(c.rtf, &first);
        // With no size in the file the text gets 12 points, hence the fixed 12 after the family.
        EXPECT_TRUE(before.endsWith(QStringLiteral("[") + c.family + QStringLiteral(" 12]un"))) << before.toStdString();
        const QByteArray saved = RtfWriter::write(first);
        QTextDocument second;
        EXPECT_EQ(load(saved, &second).toStdString(), before.toStdString()) << saved.toStdString();
        EXPECT_EQ(RtfWriter::write(second), saved);
    }
    // A name given by the editor with a tab or a line break in it is written without them.
    EXPECT_EQ(RtfWriter::escapeFontName(QStringLiteral("Cou\trier\u2028 New\n")), QByteArray("Courier New"));
}

TEST(Rtf, EveryFeatureOfTheSubsetSurvivesAWriteAndARead)
{
    // The document is built through a cursor, as an editor would make it, so the writer is tested
    // on formats that did not come from the reader.
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // A new document already has one block, so the first paragraph is formatted in place and the
    // later ones are inserted.
    c.setBlockFormat(centred);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Courier New")});
    f.setFontPointSize(9.5);
    f.setFontWeight(QFont::Bold);
    c.insertText(QStringLiteral("Gras {accolades} \\ barre"), f);
    // The same format is changed and used again: family and size carry over to the second run,
    // while bold is turned off and italic, underline and the colours are added.
    f.setFontWeight(QFont::Normal);
    f.setFontItalic(true);
    f.setFontUnderline(true);
    f.setForeground(QColor(0, 128, 0));
    f.setBackground(QColor(0xF8, 0xF0, 0xF8));
    c.insertText(QStringLiteral("\tÉ€œ Ω 😀"), f);
    QTextBlockFormat indented;
    indented.setAlignment(Qt::AlignJustify);
    indented.setLeftMargin(32);
    indented.setRightMargin(16);
    indented.setTextIndent(-8);
    QTextCharFormat plain;
    // The semicolon in this name has to be escaped on writing, or the name would end at "Police"
    // when read back.
    plain.setFontFamilies({QStringLiteral("Police; avec point-virgule")});
    plain.setFontPointSize(11);
    c.insertBlock(indented, plain);
    // A line separator breaks the line inside the paragraph, so both halves stay in one block and
    // share its indents.
    c.insertText(QStringLiteral("ligne") + QChar::LineSeparator + QStringLiteral("coupée"), plain);
    QTextBlockFormat right;
    right.setAlignment(Qt::AlignRight);
    // This paragraph has no text. Its alignment must survive all the same, as the last expected
    // line shows.
    c.insertBlock(right, plain);

    const QByteArray rtf = RtfWriter::write(doc);
    QTextDocument back;
    EXPECT_EQ(load(rtf, &back).toStdString(), "C fi0 li0 ri0 : [Courier New 9.5 B]Gras {accolades} \\ barre "
                                              "[Courier New 9.5 I U fg#008000 bg#f8f0f8]<tab>É€œ Ω 😀\n"
                                              "J fi-8 li32 ri16 : [Police; avec point-virgule 11]ligne<br>coupée\n"
                                              "R fi0 li0 ri0 :");
}

TEST(Rtf, TextIsEscapedAsRichTextRequires)
{
    const struct {
        QString text;
        QByteArray rtf;
    } cases[] = {
        {QStringLiteral("a\\b{c}d"), "a\\\\b\\{c\\}d"},
        {QStringLiteral("x\ty"), "x\\tab y"},
        {QStringLiteral("Été 12 €"), "\\'c9t\\'e9 12 \\'80"},
        {QStringLiteral("Ω"), "\\u937?"},
        {QStringLiteral("😀"), "\\u-10179?\\u-8704?"},
        {QStringLiteral("a\x01"
                        "b"),
         "ab"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(RtfWriter::escape(c.text), c.rtf) << c.text.toStdString();
    EXPECT_EQ(RtfWriter::escapeFontName(QStringLiteral("A;B")), QByteArray("A\\'3bB"));
}

TEST(Rtf, DataThatIsNoRichTextIsRefusedWithAMessage)
{
    QTextDocument doc;
    // Old content is put in first to show that a refusal empties the document instead of leaving
    // the previous text.
    doc.setPlainText(QStringLiteral("ancien"));
    QString error;
    EXPECT_FALSE(RtfReader::read("Bonjour, ceci n'est pas du RTF", &doc, &error));
    EXPECT_EQ(error, QStringLiteral("Ce fichier n'est pas un document RTF."));
    EXPECT_TRUE(doc.isEmpty());
    EXPECT_TRUE(RtfReader::read("  \r\n", &doc, &error)); // an empty file is an empty header
    EXPECT_TRUE(doc.isEmpty());
}

// None of these inputs is refused. What can be read is kept, numbers out of range are brought back
// to a limit or ignored, and text after the outermost group has closed is dropped.
TEST(Rtf, DamagedFilesLoadAsFarAsTheyCan)
{
    const struct {
        QByteArray rtf;
        QString text;
    } cases[] = {
        {"{\\rtf1 sans fin", QStringLiteral("sans fin")},
        {"{\\rtf1 a}}}}} b", QStringLiteral("a")},
        {"{\\rtf1 {\\b gras} {{{ x }}} y}", QStringLiteral("gras  x  y")},
        {"{\\rtf1\\fs99999999999999999999 grand\\f-99999999999 f\\u-99999999 ?}", QStringLiteral("grandf\u8000")},
        {"{\\rtf1 mauvais \\'zz\\'4 \\", QStringLiteral("mauvais zz4 ")},
        {"{\\rtf1\\bin999999999 x}", QString()},
        {"{\\rtf1{\\*\\inconnu cach\\'e9} vu\\unknownword12 ici}", QStringLiteral(" vuici")},
        {"{\\rtf1{\\colortbl;\\red999\\green-5\\blue;}\\cf9999 couleur}", QStringLiteral("couleur")},
        {"{\\rtf1{\\fonttbl{\\f0 Arial;}\\f1 Sans fin}\\f7 texte}", QStringLiteral("texte")},
        {"{\\rtf1\\uc999\\u233 abcdefghijklmn}", QStringLiteral("éklmn")},
        {"{\\rtf1\\uc0 a\\u1 b\\'07c\\u0 d\\u8233 e\\u-560 f}", QStringLiteral("abcdef")},
    };
    for (const auto &c : cases) {
        // A new document for each case, so nothing from an earlier row can hide a missing result.
        QTextDocument doc;
        QString error;
        EXPECT_TRUE(RtfReader::read(c.rtf, &doc, &error)) << c.rtf.toStdString();
        EXPECT_EQ(doc.toPlainText().toStdString(), c.text.toStdString()) << c.rtf.toStdString();
    }
}

TEST(Rtf, DeepNestingLoadsInBoundedTime)
{
    QByteArray deep = "{\\rtf1 ";
    // 200,000 groups open before any text. A reader that called itself once per group could run
    // out of stack here, so the nesting has to be kept in data of its own.
    deep += QByteArray(200000, '{') + "\\b profond" + QByteArray(200000, '}') + " fin}";
    QTextDocument doc;
    EXPECT_TRUE(RtfReader::read(deep, &doc));
    EXPECT_EQ(doc.toPlainText(), QStringLiteral("profond fin"));
}

// A header whose text runs through thousands of fonts, each in two sizes: its text is whole, the
// first thousand fonts are kept as written, and the text after them goes on in the last one kept,
// so laying it out for the editor looks up no more.
TEST(Rtf, TextInThousandsOfFontsKeepsTheFirstThousand)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl";
    for (int i = 0; i < 3000; ++i)
        rtf += "{\\f" + QByteArray::number(i) + "\\fnil Police" + QByteArray::number(i) + ";}";
    rtf += "}";
    QString expected;
    for (int i = 0; i < 3000; ++i) {
        // Each font is used at a single size, given in half-points: 24 (12 points) for even
        // numbers and 22 (11 points) for odd ones. Of the two spaces before "m", the first ends
        // the control word and the second is text, which is why the expected pieces begin with a
        // space.
        rtf += "\\f" + QByteArray::number(i) + "\\fs" + QByteArray::number(24 - 2 * (i % 2)) + "  m" +
               QByteArray::number(i);
        expected += QStringLiteral(" m%1").arg(i);
    }
    QTextDocument doc;
    ASSERT_TRUE(RtfReader::read(rtf + "}", &doc));
    EXPECT_EQ(doc.toPlainText(), expected);

    QSet<QString> fonts;
    QString lastKept;
    // No paragraph break was written, so the first block holds the whole text.
    for (auto it = doc.begin().begin(); !it.atEnd(); ++it) {
        const QTextCharFormat f = it.fragment().charFormat();
        const QString font =
            f.fontFamilies().toStringList().value(0) + QLatin1Char('/') + QString::number(f.fontPointSize());
        fonts.insert(font);
        // Looks for the word inside the fragment instead of comparing the whole, because
        // neighbours with the same format merge: from font 999 onwards the text continues in one
        // format. Fragments come in text order, so lastKept is set before m2999 is checked.
        if (it.fragment().text().contains(QStringLiteral("m999")))
            lastKept = font;
        if (it.fragment().text().contains(QStringLiteral("m2999"))) {
            EXPECT_EQ(font, lastKept);
        }
    }
    EXPECT_EQ(fonts.size(), 1000);
    // 999 is odd, so its size is 22 / 2 = 11 points.
    EXPECT_EQ(lastKept, QStringLiteral("Police999/11"));
}

// Random bytes, random mutations of the fixtures and every truncation of them must load or be
// refused, never crash or hang.
TEST(Rtf, RandomAndTruncatedInputNeverBreaksTheReader)
{
    // The seed is fixed, so every run makes the same inputs and a failing round can be repeated.
    QRandomGenerator random(19);
    const QByteArray seeds[] = {fixture("windows-style.rtf"), fixture("every-feature.rtf")};
    // Starts at no bytes and includes the full length, so both the empty and the complete file are
    // read.
    for (const QByteArray &seed : seeds)
        for (qsizetype n = 0; n <= seed.size(); ++n) {
            QTextDocument doc;
            RtfReader::read(seed.left(n), &doc);
        }
    // Mostly characters that mean something in RTF, so that edits hit the syntax more often than
    // plain text would. The picks below use sizeof minus one to leave out the closing NUL.
    static const char alphabet[] = "{}\\'*;-0123456789abfu \r\n\x80\xff";
    for (int round = 0; round < 3000; ++round) {
        QByteArray data = seeds[round % 2];
        const int edits = 1 + int(random.bounded(8));
        // Removals can use up all the data, and a position can only be drawn from data that is not
        // empty, hence the second condition.
        for (int e = 0; e < edits && !data.isEmpty(); ++e) {
            const auto at = qsizetype(random.bounded(int(data.size())));
            switch (random.bounded(3)) {
            case 0:
                data[at] = alphabet[random.bounded(int(sizeof alphabet - 1))];
                break;
            case 1:
                // Inserts a run of 1 to 64 copies of one byte, which makes long numbers or many
                // braces in a row.
                data.insert(
                    at, QByteArray(1 + int(random.bounded(64)), alphabet[random.bounded(int(sizeof alphabet - 1))]));
                break;
            default:
                data.remove(at, 1 + int(random.bounded(16)));
            }
        }
        // Every third round drops the edited file for 256 random bytes behind a valid header, so
        // the reader gets past its first check and has to parse them.
        if (round % 3 == 0) {
            data = "{\\rtf1 ";
            for (int i = 0; i < 256; ++i)
                data += char(random.bounded(256));
        }
        QTextDocument doc;
        RtfReader::read(data, &doc);
        // The writer must also cope with whatever document the reader left, including after a
        // refusal.
        RtfWriter::write(doc);
    }
}
