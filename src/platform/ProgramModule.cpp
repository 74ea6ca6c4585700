/*
 * Looks up a function in a shared library, first beside the executable, then in the test folder if
 * one is set. The first file that loads decides, even when it lacks the symbol.
 */
#include "platform/ProgramModule.h"

#include <QCoreApplication>
#include <QLibrary>

namespace {
QString &testFolder()
{
    static QString folder;
    return folder;
}
} // namespace

void *ProgramModule::resolve(const char *library, const char *symbol)
{
    // The executable's folder is known only once the application object exists.
    if (!qApp)
        return nullptr;
    const QString file = QStringLiteral("/lib") + QLatin1String(library) + QStringLiteral(".so");
    for (const QString &folder : {QCoreApplication::applicationDirPath(), testFolder()}) {
        if (folder.isEmpty())
            continue;
        QLibrary module(folder + file); // going out of scope does not unload it
        if (module.load())
            return reinterpret_cast<void *>(module.resolve(symbol));
    }
    return nullptr;
}

void ProgramModule::setFolderForTests(const QString &folder)
{
    testFolder() = folder;
}
