#include "core/program/ProgramEnd.h"
#include "platform/ProgramModule.h"
#include "platform/QuillaneApplication.h"
#include "support/ErrorBoxRecorder.h"
#include "support/PrivateProcessHome.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir scratch;
    usePrivateProcessHome(scratch.path());

    QuillaneApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    ProgramModule::setFolderForTests(QStringLiteral(QUILLANE_MODULE_DIR));
    // No test may block on a dialog or reach the real desktop: outside a test's own doubles, a
    // prompt fails the test and the shell only records.
    ScriptedPrompter noPrompts;
    RecordingShell noDesktop;
    ErrorBoxRecorder::installFailingSink();
    // The program ending itself would end the message loop of every later test.
    ProgramEnd::setEnderForTests([] { ADD_FAILURE() << "the program ended itself"; });
    return RUN_ALL_TESTS();
}
