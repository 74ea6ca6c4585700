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

