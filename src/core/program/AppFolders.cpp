#include "core/program/AppFolders.h"

#include <QDir>
#include <QStandardPaths>

#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"

namespace {
constexpr int CSIDL_DESKTOP = 0;

QString desktopPath()
{
    const QString home = QDir::cleanPath(QDir::homePath());
    QString desktop = QDir::cleanPath(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
    // Files are written to the desktop, so never "/" nor HOME itself (an XDG desktop set to
    // $HOME) and never Qt's guess below a missing HOME ("/Desktop"): HOME/Desktop, or nothing.
    const bool realHome = !home.isEmpty() && home != QLatin1String("/");
    if (desktop.isEmpty() || desktop == QLatin1String("/") || desktop == home)
        desktop = realHome ? home + QStringLiteral("/Desktop") : QString();
    else if (!realHome && desktop == QLatin1String("/Desktop"))
        desktop.clear();
    return desktop;
}

QString desktopFolder()
{
    const QString desktop = desktopPath();
    if (desktop.isEmpty() || !FileOps::makeFolder(desktop))
        return {};
    return desktop;
}
} // namespace

QString DesktopFolderPath()
{
    return desktopPath();
}

QString DonneFolderAppli()
{
    return ProgramFolder::path();
}

QString SpecialFolder(int csidl)
{
    if (csidl == CSIDL_DESKTOP)
        return desktopFolder();
    return {};
}
