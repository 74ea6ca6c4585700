/*
 * Checks how absolute paths in the lines of a settings text become paths under Param, and how such
 * lines are split into fields. GetString is tried alone first, then PathRewrite::rewrite gets one
 * line at a time, and last a whole text with sections. The rewriter takes and returns bytes, while
 * its list of changed lines is compared as decoded text.
 */
#include "core/migraport/PathRewrite.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

TEST(GetString, FieldsOfTheText)
{
    // Fields count from 1, and 0 gives the first one as well. This text splits into "Path", "C:\a"
    // and "b", so 4 is past the end and gives an empty string. A text without the separator comes
    // back whole even when field 2 is asked for.
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 1), QStringLiteral("Path"));
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 3), QStringLiteral("b"));
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 0), QStringLiteral("Path"));
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 4), QString());
    EXPECT_EQ(GetString(QStringLiteral("sans separateur"), u'=', 2), QStringLiteral("sans separateur"));
}

TEST(PathRewrite, EveryLineHoldingARoamingOrCDrivePathPointsIntoParam)
{
    struct Case {
        const char *line;
        const char *expected; // nullptr: unchanged
    };
    const Case cases[] = {
        {"Path=C:\\Users\\jean\\AppData\\Roaming\\Quillane\\entete.rtf", "Path=Param\\entete.rtf"},
        // The last part alone, whatever the folders above it, on any drive under \Roaming\.
        {"Path=E:\\Profils\\jean\\AppData\\Roaming\\Quillane\\Series\\serie1.txt", "Path=Param\\serie1.txt"},
        // A file that was never in the classic folder too.
        {"Logo=C:\\Images\\logo.bmp", "Logo=Param\\logo.bmp"},
        // The key ends at the first "=".
        {"Cle=a=C:\\Temp\\b.txt", "Cle=Param\\b.txt"},
        {"C:\\Users\\jean\\entete.rtf", "C:\\Users\\jean\\entete.rtf=Param\\entete.rtf"},
        {"Dossier=C:\\Users\\jean\\AppData\\Roaming\\Quillane\\", "Dossier=Param\\"},
        // Another drive without \Roaming\, and other cases of the words, stay.
        {"Liste=D:\\Donnees\\liste.txt", nullptr},
        {"Path=c:\\users\\jean\\appdata\\roaming\\quillane\\entete.rtf", nullptr},
        {"Path=D:\\ROAMING\\entete.rtf", nullptr},
        {"[SA]", nullptr},
        {"Nom=Dupont", nullptr},
    };
    for (const Case &c : cases) {
        // The closing break ends the line and does not open an empty second one, hence a total of
        // 1 below.
        const QByteArray line = QByteArray(c.line) + "\r\n";
        const PathRewrite::Result r = PathRewrite::rewrite(line);
        EXPECT_EQ(r.bytes, c.expected ? QByteArray(c.expected) + "\r\n" : line) << c.line;
        EXPECT_EQ(r.replaced, c.expected ? 1 : 0) << c.line;
        EXPECT_EQ(r.total, 1) << c.line;
    }
}

TEST(PathRewrite, CountsLinesEndsEachWithCrLfAndListsTheRewrittenOnesWithTheirSection)
{
    // A lone LF and a missing final break come out as CR LF; Windows-1252 bytes stay as they were.
    const QByteArray file =
        "Avant=C:\\a.txt\r\n[RTF]\r\nPath=C:\\Users\\jean\\AppData\\Roaming\\Quillane\\entete.rtf\n"
        "Nom=Dupont \xe9\r\n\r\n[SA]\r\nListe=D:\\s.txt\r\nPath=C:\\Users\\jean\\Series\\serie1.txt";
    const PathRewrite::Result r = PathRewrite::rewrite(file);
    EXPECT_EQ(r.bytes, QByteArray("Avant=Param\\a.txt\r\n[RTF]\r\nPath=Param\\entete.rtf\r\nNom=Dupont \xe9\r\n\r\n"
                                  "[SA]\r\nListe=D:\\s.txt\r\nPath=Param\\serie1.txt\r\n"));
    EXPECT_EQ(r.replaced, 3);
    // The blank line and both section headers count: four lines before the blank one, the blank
    // one, then three from [SA] on.
    EXPECT_EQ(r.total, 8);
    ASSERT_EQ(r.rewritten.size(), 3);
    // Section, text and path, in file order. The section is empty above the first header and
    // otherwise keeps its brackets; the text is the line after the rewrite, without its break.
    const std::tuple<QString, QString, QString> expected[] = {
        {QString(), QStringLiteral("Avant=Param\\a.txt"), QStringLiteral("Param\\a.txt")},
        {QStringLiteral("[RTF]"), QStringLiteral("Path=Param\\entete.rtf"), QStringLiteral("Param\\entete.rtf")},
        {QStringLiteral("[SA]"), QStringLiteral("Path=Param\\serie1.txt"), QStringLiteral("Param\\serie1.txt")},
    };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(r.rewritten[i].section, std::get<0>(expected[i]));
        EXPECT_EQ(r.rewritten[i].text, std::get<1>(expected[i]));
        EXPECT_EQ(r.rewritten[i].path, std::get<2>(expected[i]));
    }
}
