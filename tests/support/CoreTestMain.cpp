#include "core/program/ProgramEnd.h"
#include "support/PrivateProcessHome.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The main of the test programs that link the core alone: a Gui application (fonts are measured)
// without Widgets, with the same private HOME and runtime folder as the window tests' main.
int main(int argc, char **argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QTemporaryDir scratch;
    usePrivateProcessHome(scratch.path());

    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("Quillane"));
    ProgramEnd::setEnderForTests([] { ADD_FAILURE() << "the program ended itself"; });
    return RUN_ALL_TESTS();
}
