/*
 * Connects the IP lookup item, the update check item and the supervision button to their handlers,
 * each wrapped in guarded. The window is the context object of each connection, so Qt drops them
 * when it is destroyed.
 */
#include "supervision/SupervisionCommands.h"

#include <QAction>
#include <QToolButton>

#include "app/MainShell.h"
#include "app/TMainFormQL.h"
#include "platform/HandlerGuard.h"
#include "supervision/IpLookup.h"
#include "supervision/TSupervision.h"
#include "supervision/UpdateCheck.h"

void connectSupervisionCommands(TMainFormQL &w)
{
    QAction *detect = w.shell().ipLookupItem();
    QObject::connect(detect, &QAction::triggered, &w, guarded([detect] { IpLookup::StartIpLookup(detect); }));
    QAction *update = w.shell().updateCheckItem();
    QObject::connect(update, &QAction::triggered, &w, guarded([&w, update] { VerifMisesAJourClick(w, update); }));
    QObject::connect(w.shell().supervisionButton(), &QToolButton::clicked, &w, guarded([&w] { SupervisionClick(w); }));
}
