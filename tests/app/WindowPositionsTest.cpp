/*
 * Checks that a window's place survives a trip through the settings file. RestaurePosFenetre moves
 * a window to the Left and Top of the section that bears its object name, and SauvePosFenetre
 * writes its place back there. The fixture supplies a window named BigDigits, and saved() reads
 * the file afresh. Tests that show a window let Qt handle the pending events before they save, so
 * that showing or maximising has taken effect.
 */
#include "core/program/SettingsFile.h"
#include "frame/WindowPositions.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/QuillaneError.h"
#include "support/ProgramFolderFixture.h"

#include <QApplication>
#include <QWidget>

#include <gtest/gtest.h>

class WindowPositions : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        window.setObjectName(QStringLiteral("BigDigits"));
        window.resize(200, 100);
    }
    QPoint saved() const
    {
        const IniFile ini(SettingsFile::path());
        // The default of -1 tells a key that was not written from a saved 0.
        return {ini.ReadInteger(QStringLiteral("BigDigits"), QStringLiteral("Left"), -1),
                ini.ReadInteger(QStringLiteral("BigDigits"), QStringLiteral("Top"), -1)};
    }
    QWidget window;
};

TEST_F(WindowPositions, RestoreReadsTheSectionNamedLikeTheWindow)
{
    struct Case {
        const char *ini;
        QPoint expected;
    };
    // Without its section the window keeps the 40, 50 it was moved to; with the section, a missing
    // number reads as 0, so Left=120 alone gives 120, 0.
    const Case cases[] = {
        {"", QPoint(40, 50)},                                        // no settings file
        {"[MainFormQL]\r\nLeft=300\r\nTop=200\r\n", QPoint(40, 50)}, // another window's section
        {"[BigDigits]\r\nLeft=120\r\n", QPoint(120, 0)},             // only Left
        {"[bigdigits]\r\nTop=77\r\nLeft=15\r\n", QPoint(15, 77)},    // any case, any order
        {"[BigDigits]\r\nLeft=abc\r\nTop=-30\r\n", QPoint(0, -30)},  // not a number reads as 0
    };
    for (const Case &c : cases) {
        // The case without text writes nothing and has to come first, since the later ones leave
        // their file behind.
        if (*c.ini)
            writeFile(QStringLiteral("Param/Quilpar.ini"), c.ini);
        window.move(40, 50);
        RestaurePosFenetre(&window);
        EXPECT_EQ(window.pos(), c.expected) << c.ini;
    }
}

TEST_F(WindowPositions, RestoreThenSaveGivesTheSameNumbers)
{
    writeFile(QStringLiteral("Param/Quilpar.ini"), "[BigDigits]\r\nLeft=137\r\nTop=59\r\n");
    RestaurePosFenetre(&window);
    window.show();
    QApplication::processEvents();
    SauvePosFenetre(&window);
    EXPECT_EQ(saved(), QPoint(137, 59));

    // A second run starts from what the first saved.
    QWidget next;
    next.setObjectName(QStringLiteral("BigDigits"));
    RestaurePosFenetre(&next);
    next.show();
    QApplication::processEvents();
    SauvePosFenetre(&next);
    EXPECT_EQ(saved(), QPoint(137, 59));
}

TEST_F(WindowPositions, AMaximisedWindowSavesItsRestoredPlace)
{
    window.move(150, 80);
    window.show();
    QApplication::processEvents();
    window.showMaximized();
    QApplication::processEvents();
    ASSERT_TRUE(window.isMaximized());
    SauvePosFenetre(&window);
    EXPECT_EQ(saved(), QPoint(150, 80));
}

TEST_F(WindowPositions, ARefusedWriteReachesTheCaller)
{
    FileFaults::setReadOnly(path(QStringLiteral("Param")));
    EXPECT_THROW(SauvePosFenetre(&window), FileWriteError);
}
