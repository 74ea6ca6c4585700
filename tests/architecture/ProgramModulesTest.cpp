#include "platform/ProgramModule.h"

#include <QFile>

#include <gtest/gtest.h>

// The audio and network libraries are loaded at their first use, through the program's modules:
// the executable itself must not name them, or every start maps them again.
TEST(Architecture, TheProgramLinksNeitherQtMultimediaNorQtNetwork)
{
    QFile program(QStringLiteral(PROGRAM_FILE));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    const QByteArray bytes = program.readAll();
    EXPECT_FALSE(bytes.contains("libQt6Multimedia.so"));
    EXPECT_FALSE(bytes.contains("libQt6Network.so"));
}

// The switches by which the process tests drive the program live in its test build alone: a user
// who happens to set one gets the program as ever.
TEST(Architecture, OnlyTheProgramBuiltForTheTestsHoldsTheTestSwitches)
{
    const QByteArray switches[] = {"QUILLANE_PRINT_STOP_AT", "QUILLANE_QUIT_AFTER_FIRST_PAINT",
                                   "QUILLANE_CLOSE_AFTER_FIRST_PAINT"};
    QFile program(QStringLiteral(PROGRAM_FILE));
    ASSERT_TRUE(program.open(QIODevice::ReadOnly));
    QFile testProgram(QStringLiteral(TESTHOOKS_PROGRAM_FILE));
    ASSERT_TRUE(testProgram.open(QIODevice::ReadOnly));
    const QByteArray bytes = program.readAll();
    const QByteArray testBytes = testProgram.readAll();
    for (const QByteArray &name : switches) {
        SCOPED_TRACE(name.constData());
        EXPECT_FALSE(bytes.contains(name));
        EXPECT_TRUE(testBytes.contains(name));
    }
}

TEST(Architecture, TheModulesResolveTheirEntryPointsAndAMissingOneResolvesNothing)
{
    EXPECT_NE(ProgramModule::resolve("quillane_sound", "quillaneSoundPlay"), nullptr);
    EXPECT_NE(ProgramModule::resolve("quillane_sound", "quillaneSoundStop"), nullptr);
    EXPECT_NE(ProgramModule::resolve("quillane_sound", "quillaneSoundTone"), nullptr);
    EXPECT_NE(ProgramModule::resolve("quillane_net", "quillaneHttpGet"), nullptr);
    EXPECT_NE(ProgramModule::resolve("quillane_net", "quillaneLocalIp"), nullptr);
    EXPECT_EQ(ProgramModule::resolve("quillane_net", "quillaneNoSuchFunction"), nullptr);
    EXPECT_EQ(ProgramModule::resolve("quillane_no_such_module", "quillaneSoundPlay"), nullptr);
}

