#include "app/ProgramRestart.h"

#include "app/InstanceLock.h"
#include "app/TipOfDay.h"
#include "core/program/ProgramEnd.h"
#include "platform/Clock.h"
#include "platform/Prompter.h"
#include "platform/Shell.h"

#include <QCoreApplication>

void ProgramRestart::restart(WindowFrame &w, const std::function<void()> &endWithoutSaving)
{
    // The restored file must not be overwritten by this run's settings.
    endWithoutSaving();
    TipOfDayRelease(w);
    Clock::processEvents();
    // The new instance would be refused while this one still holds the lock.
    InstanceLock::releaseSingleInstance();
    if (!Shell::instance()->startDetached(QCoreApplication::applicationFilePath(), {}))
        Prompter::instance()->error(QString(), QStringLiteral("Le fichier de configuration est restauré, mais "
                                                              "Quillane n'a pas pu être relancé : relancez-le "
                                                              "vous-même."));
    ProgramEnd::now();
}
