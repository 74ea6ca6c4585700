/*
 * Checks the lookup of files below the program folder and the changes FileOps makes on disk, above
 * all that a refused or failed change leaves the old content as it was. Each test works in the
 * folder its fixture provides, through path(), writeFile() and readFile(). Failures come from
 * three sources: ordinary conflicts such as an existing target, faults injected through
 * FileFaults, and a real limit on file size.
 */
#include "platform/FileFaults.h"
#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"
#include "support/FileSizeLimit.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

using FileOpsTest = ProgramFolderFixture;

TEST_F(FileOpsTest, ProgramFolderEndsWithSlashAndFindsFilesWhateverTheirCase)
{
    EXPECT_TRUE(ProgramFolder::path().endsWith('/'));
    EXPECT_EQ(ProgramFolder::path(), programFolder());
    writeFile("Param/Quilpar.ini", "x");
    writeFile("Doc/Notes.TXT", "y");
    // Backslashes and any letter case are accepted, but the result carries the spelling found on
    // disk, since a case-sensitive file system opens nothing else.
    EXPECT_EQ(ProgramFolder::file("param\\QUILPAR.INI"), path("Param/Quilpar.ini"));
    EXPECT_EQ(ProgramFolder::file("DOC/notes.txt"), path("Doc/Notes.TXT"));
    // What does not exist keeps its given spelling below the part that matched.
    EXPECT_EQ(ProgramFolder::file("PARAM/J_New.txt"), path("Param/J_New.txt"));
    EXPECT_EQ(ProgramFolder::file("Nothing/Here.txt"), path("Nothing/Here.txt"));
}

TEST_F(FileOpsTest, ProgramFolderWithSpacesAndAccents)
{
    const QString odd = home() + QStringLiteral("/Mes programmes/Quillané/");
    QDir().mkpath(odd + "Param");
    ProgramFolder::setForTests(odd);
    // Only the Param folder exists here, so the file name is kept as given while the backslash
    // still becomes a slash.
    EXPECT_EQ(ProgramFolder::file("Param\\Quilpar.ini"), odd + "Param/Quilpar.ini");
}

TEST_F(FileOpsTest, RenameNeverReplaces)
{
    writeFile("Param/a.txt", "a");
    writeFile("Param/b.txt", "b");
    QString error;
    EXPECT_FALSE(FileOps::renameNoReplace(path("Param/a.txt"), path("Param/b.txt"), &error));
    EXPECT_FALSE(error.isEmpty());
    // Both files must survive the refusal: the target keeps its content and the source keeps its
    // name.
    EXPECT_EQ(readFile("Param/b.txt"), "b");
    EXPECT_EQ(readFile("Param/a.txt"), "a");

    EXPECT_TRUE(FileOps::renameNoReplace(path("Param/a.txt"), path("Param/c.txt")));
    EXPECT_FALSE(QFileInfo::exists(path("Param/a.txt")));
    EXPECT_EQ(readFile("Param/c.txt"), "a");
    EXPECT_FALSE(FileOps::renameNoReplace(path("Param/missing.txt"), path("Param/d.txt")));
    // Where the file system ignores case, the new name already finds the file itself, which must
    // not count as a target in the way.
    EXPECT_TRUE(FileOps::renameNoReplace(path("Param/c.txt"), path("Param/C.txt"))) << "a change of case only";
}

TEST_F(FileOpsTest, CopyReportsFailure)
{
    writeFile("Param/src.txt", "data");
    EXPECT_TRUE(FileOps::copy(path("Param/src.txt"), path("Doc/dst.txt")));
    EXPECT_EQ(readFile("Doc/dst.txt"), "data");
    EXPECT_FALSE(FileOps::copy(path("Param/src.txt"), path("Doc/dst.txt"))) << "target exists";
    // The third argument allows the target to be replaced; left out, an existing target is a
    // failure.
    EXPECT_TRUE(FileOps::copy(path("Param/src.txt"), path("Doc/dst.txt"), true));
    EXPECT_FALSE(FileOps::copy(path("Param/none.txt"), path("Doc/x.txt")));
    // A missing target folder is a failure too; copy does not create it.
    EXPECT_FALSE(FileOps::copy(path("Param/src.txt"), path("NoFolder/x.txt")));
}

TEST_F(FileOpsTest, InjectedFaultsRefuseEveryChange)
{
    writeFile("Param/a.txt", "a");
    FileFaults::setReadOnly(path("Param"));
    EXPECT_FALSE(FileOps::writeAtomically(path("Param/a.txt"), "new"));
    EXPECT_FALSE(FileOps::append(path("Param/a.txt"), "more"));
    EXPECT_FALSE(FileOps::renameNoReplace(path("Param/a.txt"), path("Param/b.txt")));
    EXPECT_FALSE(FileOps::copy(path("Doc/../Param/a.txt"), path("Param/c.txt")));
    EXPECT_FALSE(FileOps::remove(path("Param/a.txt")));
    EXPECT_FALSE(FileOps::makeFolder(path("Param/Sub")));
    EXPECT_EQ(readFile("Param/a.txt"), "a");
    EXPECT_TRUE(FileOps::writeAtomically(path("Doc/ok.txt"), "ok")) << "other folders stay writable";

    // The read-only fault is lifted first, so the failure below can come only from the full disk.
    FileFaults::clear();
    FileFaults::setDiskFull(true);
    QString error;
    EXPECT_FALSE(FileOps::writeAtomically(path("Doc/ok.txt"), "full", &error));
    EXPECT_TRUE(error.contains("ok.txt"));
    EXPECT_EQ(readFile("Doc/ok.txt"), "ok");
}

TEST_F(FileOpsTest, AtomicWriteReplacesWholeAndAppendAppends)
{
    // The file does not exist yet: an atomic write creates it as well as replacing it.
    EXPECT_TRUE(FileOps::writeAtomically(path("Param/j.txt"), "one\r\n"));
    EXPECT_TRUE(FileOps::append(path("Param/j.txt"), "two\r\n"));
    EXPECT_EQ(readFile("Param/j.txt"), "one\r\ntwo\r\n");
    EXPECT_TRUE(FileOps::writeAtomically(path("Param/j.txt"), "x"));
    EXPECT_EQ(readFile("Param/j.txt"), "x");
    EXPECT_EQ(QDir(path("Param")).entryList(QDir::Files), QStringList({"j.txt"})) << "no temporary file left";
}

// A real full disk: Qt's buffered write fails only at the flush, after which its commit would
// still replace the target.
TEST_F(FileOpsTest, RealWriteFailureLeavesTheOldFileWhole)
{
    writeFile("Param/Quilpar.ini", "[BANQUES]\r\nold=1\r\n");
    const QString target = path("Param/Quilpar.ini");
    // Small enough for Qt to keep in its buffer: the write itself succeeds, and only the flush at
    // the end meets the limit, which a plain commit reports as a success.
    const QByteArray big(12 * 1024, 'x');
    const int written = runWithFileSizeLimit(8 * 1024, [&] {
        QString error;
        const bool ok = FileOps::writeAtomically(target, big, &error);
        // The outcome comes back as a number: 0 for a reported success, 1 for a failure that names
        // both the file and the full disk, 2 for a failure with some other text. Only 1 passes.
        return ok ? 0
                  : (error.contains("Quilpar.ini") && error.contains(QStringLiteral("le disque est plein")) ? 1 : 2);
    });
    EXPECT_EQ(written, 1) << "the failed write is reported, names the file and why";
    EXPECT_EQ(readFile("Param/Quilpar.ini"), "[BANQUES]\r\nold=1\r\n");
    EXPECT_EQ(QDir(path("Param")).entryList(QDir::Files | QDir::Hidden).size(), 1) << "no temporary file is left";

    // The file holds 18 bytes, so part of the 12288 new ones would fit below the limit of 8192.
    // That part must not stay behind.
    const int appended = runWithFileSizeLimit(8 * 1024, [&] { return FileOps::append(target, big) ? 0 : 1; });
    EXPECT_EQ(appended, 1);
    EXPECT_EQ(readFile("Param/Quilpar.ini"), "[BANQUES]\r\nold=1\r\n") << "a failed append leaves no torn part";
    // A short append fails only when its buffer is flushed, part of it written.
    const int shortAppend = runWithFileSizeLimit(readFile("Param/Quilpar.ini").size() + 4, [&] {
        return FileOps::append(target, "[PRINT]\r\nnew=1\r\n") ? 0 : 1;
    });
    EXPECT_EQ(shortAppend, 1);
    EXPECT_EQ(readFile("Param/Quilpar.ini"), "[BANQUES]\r\nold=1\r\n");
}
