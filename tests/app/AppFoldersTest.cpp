/*
 * Tests where the program looks for its own folder and for the desktop. The desktop tests change
 * what SpecialFolder depends on, such as the directories, the XDG setting, HOME or write access,
 * then check both the path returned and what exists on disk.
 */
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "platform/FileFaults.h"
#include "platform/ProgramFolder.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using AppFolders = ProgramFolderFixture;

TEST_F(AppFolders, TheProgramFolderKeepsItsTrailingSlashAndHoldsTheSettingsFile)
{
    EXPECT_EQ(DonneFolderAppli(), programFolder());

    // Spaces and accents must come through unchanged, and the slash missing here must be added.
    const QString odd = home() + QStringLiteral("/Mes Chèques à été/Quillane");
    ASSERT_TRUE(QDir().mkpath(odd));
    ProgramFolder::setForTests(odd);
    EXPECT_EQ(DonneFolderAppli(), odd + QLatin1Char('/'));
    EXPECT_EQ(SettingsFile::path(), odd + QStringLiteral("/Param/Quilpar.ini"));
}

TEST_F(AppFolders, TheDesktopIsCreatedUnderHomeWhenMissing)
{
    const QString desktop = home() + QStringLiteral("/Desktop");
    // Removed first, so that the next call has to create it.
    ASSERT_TRUE(QDir(desktop).removeRecursively());
    EXPECT_EQ(SpecialFolder(0), desktop);
    EXPECT_TRUE(QFileInfo(desktop).isDir());
    EXPECT_EQ(SpecialFolder(0), desktop); // already there
}

TEST_F(AppFolders, ADesktopSetToHomeItselfBecomesHomeDesktop)
{
    writeFile(QStringLiteral("../home/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/\"\n");
    EXPECT_EQ(SpecialFolder(0), home() + QStringLiteral("/Desktop"));

    const QString chosen = home() + QStringLiteral("/Bureau");
    writeFile(QStringLiteral("../home/.config/user-dirs.dirs"), "XDG_DESKTOP_DIR=\"$HOME/Bureau\"\n");
    EXPECT_EQ(SpecialFolder(0), chosen);
    EXPECT_TRUE(QFileInfo(chosen).isDir());
}

TEST_F(AppFolders, NoDesktopGivesAnEmptyPath)
{
    // No usable HOME: never the root nor a folder created in it.
    const bool rootDesktopBefore = QFileInfo::exists(QStringLiteral("/Desktop"));
    // The fallback under this HOME would be /Desktop. Its existence is compared before and after,
    // since the machine may already have one.
    qputenv("HOME", "/");
    EXPECT_EQ(SpecialFolder(0), QString());
    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/Desktop")), rootDesktopBefore);
    qputenv("HOME", QFile::encodeName(home()));

    ASSERT_TRUE(QDir(home() + QStringLiteral("/Desktop")).removeRecursively());
    // The desktop is missing and cannot be created in a read-only home, so the path must be empty.
    FileFaults::setReadOnly(home());
    EXPECT_EQ(SpecialFolder(0), QString());

    EXPECT_EQ(SpecialFolder(0x1A), QString()); // no other folder is known
}
