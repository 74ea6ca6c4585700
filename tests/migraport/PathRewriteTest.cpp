#include "migraport/PathRewrite.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

namespace {
const QString kClassic = QStringLiteral("/home/x/.local/share/Quillane");
const QSet<QString> kCopied = {QStringLiteral("entete.rtf"), QStringLiteral("modeles"),
                               QStringLiteral("modeles/entete.rtf"), QStringLiteral("series"),
                               QStringLiteral("series/serie1.txt")};
} // namespace

TEST(GetString, FieldsOfTheText)
{
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 1), QStringLiteral("Path"));
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 3), QStringLiteral("b"));
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 0), QStringLiteral("Path"));
    EXPECT_EQ(GetString(QStringLiteral("Path=C:\\a=b"), u'=', 4), QString());
    EXPECT_EQ(GetString(QStringLiteral("sans separateur"), u'=', 2), QStringLiteral("sans separateur"));
}

TEST(PathRewrite, OnlySettingsThatLeadIntoTheCopiedFolderChange)
{
    struct Case {
        const char *line;
        const char *expected; // nullptr: unchanged
    };
    const Case cases[] = {
        {"Path=C:\\Users\\x\\AppData\\Roaming\\Quillane\\entete.rtf", "Path=Param\\entete.rtf"},
        // Sub-folders are kept, the folder is matched whatever its case, on any drive.
        {"Path=C:\\Users\\x\\AppData\\Roaming\\Quillane\\Modeles\\entete.rtf", "Path=Param\\Modeles\\entete.rtf"},
        {"Path=c:\\users\\x\\appdata\\ROAMING\\quillane\\MODELES\\Entete.rtf", "Path=Param\\MODELES\\Entete.rtf"},
        {"Path=E:\\Profils\\x\\AppData\\Roaming\\Quillane\\Series\\serie1.txt", "Path=Param\\Series\\serie1.txt"},
        // The classic folder as this machine names it.
        {"Path=/home/x/.local/share/Quillane/Series/serie1.txt", "Path=Param\\Series\\serie1.txt"},
        {"Path=/HOME/x/.local/share/quillane/entete.rtf", "Path=Param\\entete.rtf"},
        {"Path = \"C:\\Users\\x\\AppData\\Roaming\\Quillane\\entete.rtf\"", "Path =Param\\entete.rtf"},
        // The folder itself, and a copied folder, keep their final "\".
        {"Dossier=C:\\Users\\x\\AppData\\Roaming\\Quillane\\", "Dossier=Param\\"},
        {"Dossier=C:\\Users\\x\\AppData\\Roaming\\Quillane\\Modeles\\", "Dossier=Param\\Modeles\\"},
        // Paths that were not copied.
        {"Path=D:\\Donnees\\liste.txt", nullptr},
        {"Image=C:\\Images\\logo.bmp", nullptr},
        {"Autre=C:\\Users\\x\\AppData\\Roaming\\Autre\\entete.rtf", nullptr},
        {"Absent=C:\\Users\\x\\AppData\\Roaming\\Quillane\\absent.rtf", nullptr},
        {"Sortie=C:\\Users\\x\\AppData\\Roaming\\Quillane\\..\\entete.rtf", nullptr},
        {"Voisin=/home/x/.local/share/QuillaneBis/entete.rtf", nullptr},
        // No setting at all.
        {"[C:\\Users\\x\\AppData\\Roaming\\Quillane\\entete.rtf]", nullptr},
        {";Path=C:\\Users\\x\\AppData\\Roaming\\Quillane\\entete.rtf", nullptr},
        {"C:\\Users\\x\\AppData\\Roaming\\Quillane\\entete.rtf", nullptr},
    };
    const PathRewrite rewrite(kClassic, kCopied);
    for (const Case &c : cases) {
        const QByteArray line = QByteArray(c.line) + "\r\n";
        const PathRewrite::Result r = rewrite.rewrite(line);
        EXPECT_EQ(r.bytes, c.expected ? QByteArray(c.expected) + "\r\n" : line) << c.line;
        EXPECT_EQ(r.replaced, c.expected ? 1 : 0) << c.line;
        EXPECT_EQ(r.total, 1) << c.line;
    }
}

TEST(PathRewrite, CountsLinesAndEndsEachWithCrLf)
{
    // A lone LF and a missing final break come out as CR LF; Windows-1252 bytes stay as they were.
    const QByteArray file = "[RTF]\r\nPath=C:\\Users\\x\\AppData\\Roaming\\Quillane\\entete.rtf\n"
                            "Nom=Dupont \xe9\r\n\r\n[SA]\r\nPath=D:\\s.txt";
    const PathRewrite::Result r = PathRewrite(kClassic, kCopied).rewrite(file);
    EXPECT_EQ(r.bytes,
              QByteArray("[RTF]\r\nPath=Param\\entete.rtf\r\nNom=Dupont \xe9\r\n\r\n[SA]\r\nPath=D:\\s.txt\r\n"));
    EXPECT_EQ(r.replaced, 1);
    EXPECT_EQ(r.total, 6);
}
