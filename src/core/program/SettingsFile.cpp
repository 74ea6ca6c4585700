/*
 * Builds the settings file's path from the program folder.
 */
#include "core/program/SettingsFile.h"

#include "platform/ProgramFolder.h"

QString SettingsFile::path()
{
    return ProgramFolder::file(QStringLiteral("Param\\Quilpar.ini"));
}
