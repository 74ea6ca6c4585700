/*
 * Lets a test build press the program's print button by itself and stop its own process at a point
 * named in the environment. Without QUILLANE_TEST_HOOKS, stopAt is empty, so armed is false and
 * neither reached nor watchWrites does anything.
 */
#include "app/PrintStopPoint.h"

#include "app/TMainFormQL.h"
#include "platform/FileOps.h"

#include <QPushButton>

#include <csignal>

namespace {

// Only a build made for the tests answers it: a user's build never prints by itself.
QByteArray stopAt()
{
#ifdef QUILLANE_TEST_HOOKS
    static const QByteArray point = qgetenv("QUILLANE_PRINT_STOP_AT");
    return point;
#else
    return {};
#endif
}

} // namespace

void PrintStopPoint::reached(const char *point)
{
    if (!stopAt().isEmpty() && stopAt() == point)
        std::raise(SIGSTOP);
}

namespace {
const QByteArray kWrite = "write:";
}

bool PrintStopPoint::armed()
{
    return !stopAt().isEmpty() && !stopAt().startsWith(kWrite);
}

void PrintStopPoint::watchWrites()
{
    // The hook passes "write:" plus the file name to reached, so the whole variable has to match.
    if (stopAt().startsWith(kWrite))
        FileOps::setBeforeRename([](const QString &fileName) { reached((kWrite + fileName.toUtf8()).constData()); });
}

void PrintStopPoint::pressPrint(TMainFormQL &main)
{
    main.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->click();
    main.ctl<QPushButton>(QStringLiteral("BtnPrintCheque"))->click();
}
