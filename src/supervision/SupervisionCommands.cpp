#include "supervision/SupervisionCommands.h"

#include <QAction>
#include <QToolButton>

#include "app/TMainFormQL.h"
#include "platform/HandlerGuard.h"
#include "supervision/IpLookup.h"
#include "supervision/TSupervision.h"
#include "supervision/UpdateCheck.h"

void connectSupervisionCommands(TMainFormQL &w)
{
    auto *detect = w.ctl<QAction>(QStringLiteral("DetectIP"));
    QObject::connect(detect, &QAction::triggered, &w, guarded([detect] { IpLookup::StartIpLookup(detect); }));
    auto *update = w.ctl<QAction>(QStringLiteral("ppmMisesAJour"));
    QObject::connect(update, &QAction::triggered, &w, guarded([&w, update] { VerifMisesAJourClick(w, update); }));
    QObject::connect(w.ctl<QToolButton>(QStringLiteral("btnSupervision")), &QToolButton::clicked, &w,
                     guarded([&w] { SupervisionClick(w); }));
}
