#include "core/program/LeftoverFiles.h"

#include "core/program/AppFolders.h"

#include "core/program/SettingsFile.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>

void LeftoverFiles::removeAtomicWriteLeftovers(const QString &folder, bool subfolders, const QString &only)
{
    const QString prefix = QStringLiteral(".") + only + FileOps::TemporaryMark;
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!info.isSymLink() && FileOps::isTemporaryName(info.fileName()) &&
            (only.isEmpty() || info.fileName().startsWith(prefix)))
            FileOps::remove(info.filePath());
    if (!subfolders)
        return;
    for (const QFileInfo &sub : QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!sub.isSymLink())
            removeAtomicWriteLeftovers(sub.filePath(), true);
}

void LeftoverFiles::removeAll()
{
    removeAtomicWriteLeftovers(ProgramFolder::file(QStringLiteral("Param")), true);
    // The current series file may be kept in any folder: there, only the leftovers of its own
    // writes, beside the file a link leads to.
    QString series = IniFile(SettingsFile::path()).ReadString(QStringLiteral("SA"), QStringLiteral("Path"), QString());
    series.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (const QFileInfo given(series); !series.isEmpty() && !given.fileName().isEmpty()) {
        const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
        removeAtomicWriteLeftovers(target.absolutePath(), false, target.fileName());
    }
    const QString desktop = DesktopFolderPath();
    if (desktop.isEmpty())
        return;
    removeAtomicWriteLeftovers(desktop, false);
    // A folder copy killed before its end left its marked folder, named after the copy's folder
    // and nothing more: a folder of another name is the user's, whatever it holds.
    const QString copyFolder = QStringLiteral(".") + DesktopCopyName + FileOps::TemporaryMark;
    for (const QFileInfo &sub : QDir(desktop).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!sub.isSymLink() && FileOps::isTemporaryName(sub.fileName()) && sub.fileName().startsWith(copyFolder) &&
            sub.fileName().size() == copyFolder.size() + 6)
            QDir(sub.filePath()).removeRecursively();
}
