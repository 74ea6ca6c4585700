#include "app/LeftoverFiles.h"

#include "app/AppFolders.h"

#include "app/SettingsFile.h"
#include "platform/FileOps.h"
#include "platform/IniFile.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
// Qt names its temporary files with six ASCII letters in place of "XXXXXX", after a dot when the
// template has none.
const QString kTemp = QStringLiteral("[A-Za-z]{6}");
// Beside a user's own files, only a mix of both cases: "Quilpar.ini.backup" or "Journal.txt.ANCIEN"
// may be the user's copy, and a leftover of one case only (one in thirty-two) is rather left behind.
const QString kMixedTemp = QStringLiteral("(?=[A-Za-z]{0,5}[a-z])(?=[A-Za-z]{0,5}[A-Z])[A-Za-z]{6}");

// The regular files directly in the folder whose whole name the pattern matches.
void removeIn(const QString &folder, const QString &pattern)
{
    const QRegularExpression re(QRegularExpression::anchoredPattern(pattern));
    for (const QFileInfo &info : QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (!info.isSymLink() && re.match(info.fileName()).hasMatch())
            FileOps::remove(info.filePath());
}

// What FileOps::writeAtomically leaves when killed: ".<name>.XXXXXX.part" beside its target.
const QString kOurs = QStringLiteral("\\..+\\.[A-Za-z0-9]{6}\\.part");
} // namespace

void LeftoverFiles::removeAtomicWriteLeftovers(const QString &folder, bool subfolders, const QString &only)
{
    const QString pattern = only.isEmpty() ? kOurs
                                           : QStringLiteral("\\.") + QRegularExpression::escape(only) +
                                                 QStringLiteral("\\.[A-Za-z0-9]{6}\\.part");
    removeIn(folder, pattern);
    if (!subfolders)
        return;
    for (const QFileInfo &sub : QDir(folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot))
        if (!sub.isSymLink())
            removeAtomicWriteLeftovers(sub.filePath(), true);
}

void LeftoverFiles::removeAll()
{
    // Earlier builds left "<name>.XXXXXX", beside the program's own files only.
    removeIn(ProgramFolder::file(QStringLiteral("Param")),
             kOurs + QStringLiteral("|(?i:Quilpar\\.ini|ListRec\\.cfg|J_.+\\.txt|Journal\\.txt)\\.") + kMixedTemp);
    // The current series file may be kept in any folder: there, only the leftovers of its own
    // writes, named as writeAtomically names them beside the file a link leads to.
    QString series = IniFile(SettingsFile::path()).ReadString(QStringLiteral("SA"), QStringLiteral("Path"), QString());
    series.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (const QFileInfo given(series); !series.isEmpty() && !given.fileName().isEmpty()) {
        const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
        removeAtomicWriteLeftovers(target.absolutePath(), false, target.fileName());
    }
    const QString desktop = DesktopFolderPath();
    if (!desktop.isEmpty())
        removeIn(desktop, kOurs + QStringLiteral("|\\.Quillane-%1\\.part\\.pdf|(?i:J_.+\\.csv|Journal\\.csv)\\.%2")
                                      .arg(kTemp, kMixedTemp));
}
