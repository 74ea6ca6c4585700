/*
 * Tests the one-time renaming of journals from their old fixed names to names built from the
 * formats' display names. The fixture puts down an old settings file and six files, five of them
 * under old journal names, each with its own text so that it can be recognised after the move. The
 * tests alter that folder, start the window and read the files back. The V6 marker under PASSING
 * closes the matter: it is written even when a rename fails, and later starts then leave the old
 * names alone.
 */
#include "app/JournalNameMigration.h"
#include "app/TMainFormQL.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"

#include <QDir>

#include <algorithm>
#include <QFileInfo>

using B = Prompter::Button;

// A settings file of version 5 (it has been through a shut-down, so it has [PATH], but it has no
// journal-name marker) and its Param folder with journals under their old names.
class JournalNameMigrationTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        giveSettings("[PRINT]\r\nMigr4To5=1\r\n[PATH]\r\nProgr1Name=\r\nProgr2Name=\r\n");
        writeFile("Param/J_AXABA1.TXT", "axa 1");
        writeFile("Param/J_CA2_3L.TXT", "ca 3 lignes 2");
        writeFile("Param/J_SG9_.TXT", "sg 9");
        writeFile("Param/J_CCF1.TXT", "hsbc 1");
        // The old name is in lower case here, to check that it is recognised whatever its case.
        writeFile("Param/j_cesu3.txt", "cesu 3, lower case");
        writeFile("Param/J_AUTRE.TXT", "not a journal of a format");
    }

    // The window is never shown: creating it is enough for the renaming to take place.
    void startAndClose()
    {
        ASSERT_TRUE(create());
        close();
    }
    QStringList paramFiles() const
    {
        return QDir(path("Param")).entryList({"J_*", "j_*"}, QDir::Files, QDir::Name);
    }
    // The notice is recognised by its 2 ms sleeps in the test clock's record. Each adds 1, so 1001
    // means that it was shown once and 0 that it was not.
    int noticeRounds() const
    {
        int n = 0;
        for (int ms : clock().sleeps())
            n += ms == 2;
        return n;
    }
};

TEST_F(JournalNameMigrationTest, AnOlderFolderKeepsEveryJournalUnderItsNewNameOnce)
{
    startAndClose();
    EXPECT_EQ(readFile("Param/J_AXA-Banque1.txt"), "axa 1");
    EXPECT_EQ(readFile("Param/J_CA-[3-lignes-en-lettres]3L-2.txt"), "ca 3 lignes 2");
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Société-Générale-[--]_9.txt")), "sg 9");
    EXPECT_EQ(readFile("Param/J_HSBC1.txt"), "hsbc 1");
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Chèque-Emploi-Service-Universel3.txt")), "cesu 3, lower case");
    EXPECT_EQ(readFile("Param/J_AUTRE.TXT"), "not a journal of a format");
    // Five renamed files and the foreign one make six, so nothing was left behind under an old
    // name.
    EXPECT_EQ(paramFiles().size(), 6) << paramFiles().join(", ").toStdString();
    EXPECT_EQ(noticeRounds(), 1001) << "the notice of the passage to version 6";
    EXPECT_TRUE(IniFile(path("Param/Quilpar.ini")).ValueExists("PASSING", "V6"));

    // The second start renames nothing more and shows nothing.
    const QStringList after = paramFiles();
    // An old name that turns up once the marker is set must stay as it is.
    writeFile("Param/J_BPOPU1.TXT", "came back later");
    const int rounds = noticeRounds();
    startAndClose();
    // The record still holds the first start's sleeps, so the count is compared with its earlier
    // value and not with 0.
    EXPECT_EQ(noticeRounds(), rounds);
    EXPECT_EQ(readFile("Param/J_BPOPU1.TXT"), "came back later");
    EXPECT_EQ(paramFiles().size(), after.size() + 1);
}

TEST_F(JournalNameMigrationTest, ATakenNameIsSkippedAndToldOnceNeverReplaced)
{
    // Occupies the name that J_AXABA1.TXT should take, so that this one rename cannot be done.
    writeFile("Param/J_AXA-Banque1.txt", "already there");
    prompter().expectMessage(QStringLiteral("Impossible de renommer le journal J_AXABA1.TXT."), B::Ok);
    ASSERT_TRUE(create());
    EXPECT_EQ(readFile("Param/J_AXA-Banque1.txt"), "already there");
    EXPECT_EQ(readFile("Param/J_AXABA1.TXT"), "axa 1");
    EXPECT_EQ(readFile("Param/J_HSBC1.txt"), "hsbc 1") << "the others went on";
    // The marker is set despite the failure, which is why the second start below does not ask
    // again.
    EXPECT_TRUE(IniFile(path("Param/Quilpar.ini")).ValueExists("PASSING", "V6"));
    show();
    EXPECT_EQ(w()->FormShowDone, 1) << "the start-up went on";
    close();

    startAndClose();
    EXPECT_EQ(readFile("Param/J_AXABA1.TXT"), "axa 1") << "told once: the next start asks nothing";
}

TEST(JournalNamePairs, TheDefaultNamesGiveTheVersionSixNames)
{
    const auto pairs = JournalNameMigration::pairs({});
    // The 26 formats have 3 accounts each, except two that have 9: 24 x 3 + 2 x 9 = 90.
    ASSERT_EQ(pairs.size(), 90u);
    EXPECT_EQ(pairs.front().legacy, QStringLiteral("J_AXABA1.TXT")) << "the table's order, accounts upward";
    // The examples cover names with something between the display name and the digit, such as 3L-
    // before 2, and names where the digit follows directly, as in AXA-Banque1.
    const std::pair<const char *, const char *> examples[] = {
        {"J_AXABA1.TXT", "J_AXA-Banque1.txt"},
        {"J_CA2_3L.TXT", "J_CA-[3-lignes-en-lettres]3L-2.txt"},
        {"J_SG9_.TXT", "J_Société-Générale-[--]_9.txt"},
        {"J_CCF1.TXT", "J_HSBC1.txt"},
        {"J_CA3_.TXT", "J_Crédit-Agricole-[--]_3.txt"},
        {"J_CEPAR1.TXT", "J_Caisse-d'Épargne-Écureuil1.txt"},
    };
    for (const auto &[legacy, current] : examples) {
        const auto it = std::find_if(pairs.begin(), pairs.end(), [&](const auto &p) { return p.legacy == QLatin1String(legacy); });
        // Must stop the test here, as the next line reads through the iterator.
        ASSERT_NE(it, pairs.end()) << legacy;
        EXPECT_EQ(it->current, QString::fromUtf8(current)) << legacy;
    }
}

TEST_F(JournalNameMigrationTest, JournalsTakeTheCurrentDisplayNames)
{
    // Written before the start so that the renaming finds it. The file name drops the ampersand
    // and turns the space into a hyphen: Ma &banque gives Ma-banque.
    IniFile(path("Param/Quilpar.ini")).WriteString("NOMS BANQUES", "Axa", "Ma &banque");
    startAndClose();
    EXPECT_EQ(readFile("Param/J_Ma-banque1.txt"), "axa 1") << paramFiles().join(", ").toStdString();
}

TEST_F(JournalNameMigrationTest, ANewSettingsFileOnlyGetsTheMarker)
{
    // Replaces the fixture's settings with an empty file, which lacks the [PATH] section of a used
    // one, so the old journals must be left alone.
    giveSettings("");
    startAndClose();
    EXPECT_EQ(noticeRounds(), 0);
    EXPECT_EQ(readFile("Param/J_AXABA1.TXT"), "axa 1");
    EXPECT_TRUE(IniFile(path("Param/Quilpar.ini")).ValueExists("PASSING", "V6"));
}

TEST_F(JournalNameMigrationTest, JournalsThatCannotBeRenamedAreToldTogetherOnce)
{
    writeFile("Param/J_AXA-Banque1.txt", "already there");
    // Adds a second cause of failure, a protected file beside a taken name, to check that both end
    // up in one message.
    FileFaults::setReadOnly(path("Param/J_SG9_.TXT"));
    prompter().expectMessage(QStringLiteral("Impossible de renommer les journaux J_AXABA1.TXT, J_SG9_.TXT."), B::Ok);
    ASSERT_TRUE(create());
    EXPECT_EQ(prompter().prompts().size(), 1) << "one message for both";
    EXPECT_EQ(readFile("Param/J_SG9_.TXT"), "sg 9");
    EXPECT_EQ(readFile("Param/J_AXA-Banque1.txt"), "already there");
    // A journal with no obstacle is still renamed between the two that fail.
    EXPECT_EQ(readFile("Param/J_CA-[3-lignes-en-lettres]3L-2.txt"), "ca 3 lignes 2");
    EXPECT_TRUE(IniFile(path("Param/Quilpar.ini")).ValueExists("PASSING", "V6"));
    close();
    // Lifts the read-only fault so that it does not outlast the test.
    FileFaults::clear();
}
