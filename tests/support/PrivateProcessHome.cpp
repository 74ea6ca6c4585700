/*
 * Makes an owner-only runtime folder under scratch and names it in the process's environment, so
 * it must run before whatever reads those variables.
 */
#include "support/PrivateProcessHome.h"

#include <QDir>
#include <QFile>

void usePrivateProcessHome(const QString &scratch)
{
    QDir(scratch).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(scratch + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(scratch + QStringLiteral("/runtime")));
    qputenv("HOME", QFile::encodeName(scratch));
    // An empty value counts as unset.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
