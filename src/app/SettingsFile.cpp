/*
 * Gives the place of the settings file, Quilpar.ini in Param.
 */
#include "app/SettingsFile.h"

#include "platform/ProgramFolder.h"

QString SettingsFile::path()
{
    return ProgramFolder::file(QStringLiteral("Param\\Quilpar.ini"));
}
