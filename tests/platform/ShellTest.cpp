/*
 * Checks how programs are started and how files and web pages are opened. The real Shell starts a
 * helper that writes down its working folder and arguments, which are compared with what was
 * given. Opening is checked through RecordingShell, which takes the place of Shell::instance() and
 * keeps a list of what would have been opened or started. The fixture supplies the home and
 * program folders.
 */
#include "platform/ProgramFolder.h"
#include "platform/Shell.h"
#include "support/ProgramFolderFixture.h"
#include "support/RecordingShell.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using ShellTest = ProgramFolderFixture;

TEST_F(ShellTest, StartedProgramGetsEveryArgumentUnchanged)
{
    const QString work = home() + QStringLiteral("/travail dossier");
    ASSERT_TRUE(QDir().mkpath(work));
    const QString out = home() + QStringLiteral("/argv.bin");
    // Each of these would change if a command shell or careless quoting came between:
    // substitutions, separators, wildcards, quotes, an empty argument, a line break.
    const QStringList given = {QStringLiteral("deux mots"),
                               QStringLiteral("$(touch pirate)"),
                               QStringLiteral("; touch pirate2"),
                               QStringLiteral("`id`"),
                               QStringLiteral("'simple' \"double\""),
                               QStringLiteral("*"),
                               QString(),
                               QStringLiteral("é à ç"),
                               QStringLiteral("C:\\Quillane\\Param"),
                               QStringLiteral("a|b&c>d<e"),
                               QStringLiteral("ligne\nsuivante")};
    Shell real;
    ASSERT_TRUE(
        real.startDetached(QStringLiteral(PLATFORM_HELPER), QStringList{QStringLiteral("argv"), out} + given, work));
    // The program runs detached, so its output is waited for, up to ten seconds.
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(out); }, 10000));
    QFile f(out);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QList<QByteArray> parts = f.readAll().split('\0');
    ASSERT_FALSE(parts.isEmpty());
    // Every entry ends with a NUL, so splitting "a\0b\0" gives "a", "b" and an empty piece. Only
    // that last piece goes; an empty piece before it is a real empty argument.
    parts.removeLast(); // after the last NUL
    QStringList received;
    for (const QByteArray &p : parts)
        received.append(QString::fromUtf8(p));
    ASSERT_FALSE(received.isEmpty());
    // The first entry is the working folder. Taking it off leaves just the arguments for the next
    // comparison.
    EXPECT_EQ(received.takeFirst(), work);
    EXPECT_EQ(received, given);
    // A command run by a shell would have created these files in the working folder.
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/pirate")));
    EXPECT_FALSE(QFile::exists(work + QStringLiteral("/pirate2")));
}

TEST_F(ShellTest, StartingAMissingProgramFails)
{
    Shell real;
    EXPECT_FALSE(real.startDetached(programFolder() + QStringLiteral("Syst/Migraport"), {}));
    // An empty program name is refused in the same way as a path that does not exist.
    EXPECT_FALSE(real.startDetached(QString(), {}));
}

TEST_F(ShellTest, OpensExistingLocalFilesAsFileUrlsAndWebPagesAsGiven)
{
    RecordingShell shell;
    writeFile(QStringLiteral("Doc/Notes.TXT"), "notes");
    Shell *s = Shell::instance();
    ASSERT_EQ(s, &shell);
    // Backslashes are accepted as separators; the list below expects the same file as a normal
    // local URL.
    EXPECT_TRUE(s->openPath(QString(programFolder()).replace('/', '\\') + QStringLiteral("Doc\\Notes.TXT")));
    EXPECT_TRUE(s->openPath(programFolder() + QStringLiteral("Doc")));
    EXPECT_FALSE(s->openPath(programFolder() + QStringLiteral("Doc/Absent.txt")));
    EXPECT_FALSE(s->openPath(QString()));
    EXPECT_TRUE(s->openUrl(QUrl(QStringLiteral("https://exemple.fr/faq_ql.html"))));
    EXPECT_TRUE(s->startDetached(QStringLiteral("/opt/Quillane/Syst/Migraport"), {}));
    const QList<QUrl> expected = {QUrl::fromLocalFile(path(QStringLiteral("Doc/Notes.TXT"))),
                                  QUrl::fromLocalFile(path(QStringLiteral("Doc"))),
                                  QUrl(QStringLiteral("https://exemple.fr/faq_ql.html"))};
    // Five requests to open, three entries: the absent file and the empty path returned false and
    // were not recorded.
    EXPECT_EQ(shell.opened(), expected);
    ASSERT_EQ(shell.started().size(), 1);
    EXPECT_EQ(shell.started().at(0).program, QStringLiteral("/opt/Quillane/Syst/Migraport"));
}
