#include "app/PrintStopPoint.h"

#include "app/TMainFormQL.h"

#include <QPushButton>

#include <csignal>

namespace {

QByteArray stopAt()
{
    static const QByteArray point = qgetenv("QUILLANE_PRINT_STOP_AT");
    return point;
}

} // namespace

void PrintStopPoint::reached(const char *point)
{
    if (!stopAt().isEmpty() && stopAt() == point)
        std::raise(SIGSTOP);
}

bool PrintStopPoint::armed()
{
    return !stopAt().isEmpty();
}

void PrintStopPoint::pressPrint(TMainFormQL &main)
{
    main.ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->click();
    main.ctl<QPushButton>(QStringLiteral("BtnPrintCheque"))->click();
}
