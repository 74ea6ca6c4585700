/*
 * Checks how a chosen file is copied into a folder: which path comes back, which files exist
 * afterwards, and what a failure gives. The contents are short texts, since the copy compares them
 * without needing a real picture.
 */
#include "core/stub_back/LogoCopy.h"

#include "platform/FileFaults.h"
#include "support/ProgramFolderFixture.h"

#include <QDir>
#include <QFile>

using LogoCopyTest = ProgramFolderFixture;

// The copy never replaces a different file of the folder; the same picture is used as it is.
TEST_F(LogoCopyTest, NeverReplacesADifferentFile)
{
    writeFile("Param/Quilpar.ini", "[SHOW]\r\n");
    writeFile("Param/logo.bmp", "slot A");
    writeFile("Param/logo (2).bmp", "slot B");
    writeFile("Bureau/Quilpar.ini", "image");
    writeFile("Bureau/logo.bmp", "slot C");
    writeFile("Bureau/same/logo.bmp", "slot B");
    writeFile("Bureau/caps/LOGO.BMP", "slot D");
    writeFile("Bureau/caps/Logo (2).bmp", "slot B");
    const QString param = path("Param/");

    struct Case {
        const char *source, *landsAt;
    };
    // The cases share one folder and their order matters. "slot C" finds logo.bmp and logo (2).bmp
    // taken by other contents and becomes logo (3).bmp; only then does LOGO.BMP have to go on to
    // number 4, keeping its own capitals.
    const Case cases[] = {
        {"Bureau/Quilpar.ini", "Param/Quilpar (2).ini"},
        {"Bureau/logo.bmp", "Param/logo (3).bmp"},
        {"Bureau/same/logo.bmp", "Param/logo (2).bmp"}, // same content: no new copy
        {"Param/logo.bmp", "Param/logo.bmp"},           // already there
        // Names taken whatever their case, as on Windows.
        {"Bureau/caps/LOGO.BMP", "Param/LOGO (4).BMP"},
        {"Bureau/caps/Logo (2).bmp", "Param/logo (2).bmp"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(LogoCopy::intoFolder(path(c.source), param), path(c.landsAt)) << c.source;
    EXPECT_EQ(readFile("Param/Quilpar.ini"), "[SHOW]\r\n");
    EXPECT_EQ(readFile("Param/logo.bmp"), "slot A");
    EXPECT_EQ(readFile("Param/logo (2).bmp"), "slot B");
    EXPECT_EQ(readFile("Param/logo (3).bmp"), "slot C");
    EXPECT_EQ(readFile("Param/LOGO (4).BMP"), "slot D");
    // Three files at the start plus three real copies; a needless copy of "slot B" would make it
    // seven.
    EXPECT_EQ(QDir(path("Param")).entryList(QDir::Files).size(), 6)
        << QDir(path("Param")).entryList().join(' ').toStdString();
}

TEST_F(LogoCopyTest, AFailedCopyGivesNoPath)
{
    writeFile("Bureau/logo.bmp", "image");
    QString error;
    EXPECT_TRUE(LogoCopy::intoFolder(path("Bureau/absent.bmp"), path("Param/"), &error).isEmpty());
    EXPECT_FALSE(error.isEmpty());
    // The source exists this time, so the failure comes from the destination.
    FileFaults::setReadOnly(path("Param"));
    EXPECT_TRUE(LogoCopy::intoFolder(path("Bureau/logo.bmp"), path("Param/"), &error).isEmpty());
    // The EXPECT above does not stop the test, so the simulated fault is lifted even when that
    // check fails.
    FileFaults::clear();
    EXPECT_FALSE(QFile::exists(path("Param/logo.bmp")));
}
