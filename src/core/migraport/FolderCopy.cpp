/*
 * Copies a folder tree in separate stages that share the list of items and the backup path. plan()
 * fills the list and settles an action for each item, backUp() saves the files marked for
 * replacement, and run() carries the actions out. They must be called in that order, because run()
 * refuses to replace anything until backUp() has set the backup folder. run() itself first writes
 * temporary copies, then renames them into place, and calls undo() if a rename fails.
 */
#include "core/migraport/FolderCopy.h"

#include "platform/FileOps.h"
#include "platform/ProgramFolder.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <cerrno>

namespace {
// Both folders end in exactly one slash, so a relative name can be cut off or appended by plain
// string work. The root "/" already ends in one and gets no second.
QString withSlash(const QString &folder)
{
    const QString clean = QDir::cleanPath(folder);
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

// A copy keeps the time of its source, as the desktop's copy does, so that later runs can tell
// which side changed since.
void keepTime(const QString &target, const QDateTime &time)
{
    // The time can only be set on an open file. If the opening fails the copy still counts as
    // done, just with another time.
    QFile f(target);
    if (f.open(QIODevice::ReadOnly))
        f.setFileTime(time, QFileDevice::FileModificationTime);
}

bool copyKeepingTime(const QString &from, const QString &to, bool overwrite, QString *error)
{
    if (!FileOps::copy(from, to, overwrite, error))
        return false;
    keepTime(to, QFileInfo(from).lastModified());
    return true;
}
} // namespace

FolderCopy::FolderCopy(const QString &source, const QString &destination)
    : m_source(withSlash(source)), m_destination(withSlash(destination))
{
}

// Only names directly in the folder count: "J_A.TXT" is a journal, "old/J_A.txt" is not.
bool FolderCopy::isJournal(const QString &relative)
{
    if (relative.contains(QLatin1Char('/')))
        return false;
    const QString name = relative.toLower();
    return name == QLatin1String("journal.txt") ||
           (name.startsWith(QLatin1String("j_")) && name.endsWith(QLatin1String(".txt")));
}

// Starts from an empty list, so it can be called again. The order of the tests below decides which
// rule wins when several apply to one file.
bool FolderCopy::plan(const Ask &ask, const QSet<QString> &alwaysReplace)
{
    m_items.clear();
    m_keptJournals.clear();
    QDirIterator it(m_source, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        Item item;
        // Works because the source ends in a slash: with "/a/b/" as source, "/a/b/c/d.txt" gives
        // "c/d.txt".
        item.relative = info.filePath().mid(m_source.size());
        item.source = info.filePath();
        item.folder = info.isDir();
        m_items.push_back(item);
    }
    // Parents before their content, and the same order at every run.
    std::sort(m_items.begin(), m_items.end(), [](const Item &a, const Item &b) { return a.relative < b.relative; });

    bool replaceAll = false;
    for (Item &item : m_items) {
        // Files that came from Windows are found in the destination whatever their case.
        item.target = ProgramFolder::resolveCase(m_destination + item.relative);
        const QFileInfo target(item.target);
        if (!target.exists()) {
            item.action = Action::Create;
            continue;
        }
        // A folder already there needs no work of its own; its content has items of its own.
        if (item.folder) {
            item.action = Action::Keep;
            continue;
        }
        const QFileInfo source(item.source);
        // Tested before the replace rules, so a newer journal is kept even if it is in
        // alwaysReplace or the user chose to replace all. With equal times the journal is treated
        // like any other file.
        if (isJournal(item.relative) && target.lastModified() > source.lastModified()) {
            item.action = Action::Keep;
            m_keptJournals << target.fileName();
            continue;
        }
        // The name is lowered here, so the entries of alwaysReplace must be in lower case to
        // match.
        if (replaceAll || alwaysReplace.contains(item.relative.toLower())) {
            item.action = Action::Replace;
            continue;
        }
        switch (ask({item.relative, item.source, item.target, source.size(), target.size(), source.lastModified(),
                     target.lastModified()})) {
        case Answer::ReplaceAll:
            // The answer covers this file and the later ones; files already answered with Keep
            // stay kept.
            replaceAll = true;
            [[fallthrough]];
        case Answer::Replace:
            item.action = Action::Replace;
            break;
        case Answer::Keep:
            item.action = Action::Keep;
            break;
        case Answer::Cancel:
            // The half-made plan is dropped, so no item is left for a later backUp() or run() to
            // act on.
            m_items.clear();
            m_keptJournals.clear();
            return false;
        }
    }
    return true;
}

bool FolderCopy::willReplaceAny() const
{
    return std::any_of(m_items.begin(), m_items.end(), [](const Item &i) { return i.action == Action::Replace; });
}

bool FolderCopy::backUp(const QString &backupFolder, QString *error)
{
    // Set even when nothing will be replaced. run() takes a path that is not empty as the sign
    // that this step was done, so a failure here must stop the caller from going on to run().
    m_backup = withSlash(backupFolder);
    if (!willReplaceAny())
        return true;
    if (!FileOps::makeFolder(m_backup, error))
        return false;
    for (const Item &item : m_items) {
        if (item.action != Action::Replace)
            continue;
        // What is saved is the destination's present file, under the source's relative name;
        // undo() builds the same path to find it again.
        const QString saved = m_backup + item.relative;
        if (!FileOps::makeFolder(QFileInfo(saved).absolutePath(), error) ||
            !copyKeepingTime(item.target, saved, false, error))
            return false;
    }
    return true;
}

bool FolderCopy::run(QString *error)
{
    m_notPutBack.clear();
    std::vector<const Item *> replaced;
    QStringList createdFiles, createdFolders;
    // Nothing is replaced that could not be put back.
    if (willReplaceAny() && m_backup.isEmpty()) {
        if (error)
            *error = QStringLiteral("Aucune sauvegarde des fichiers à remplacer.");
        return false;
    }
    if (!QFileInfo(m_destination).isDir()) {
        if (!FileOps::makeFolder(m_destination, error))
            return false;
        // Recorded first, so that the reverse walk in the clean-up removes it last, once the
        // folders inside it are gone.
        createdFolders << m_destination;
    }
    // First every file is copied beside its target under a marked temporary name, so that a full
    // disk stops the copy before any file of the destination has changed.
    std::vector<std::pair<const Item *, QString>> staged;
    // Undoes the first stage, where no existing file has been touched yet. The temporary files go
    // first, because rmdir only removes empty folders.
    const auto dropStaged = [&] {
        for (const auto &[item, temporary] : staged)
            FileOps::remove(temporary);
        for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
            QDir().rmdir(*it);
    };
    for (const Item &item : m_items) {
        if (item.action == Action::Keep)
            continue;
        QString failure;
        bool ok = true;
        if (item.folder) {
            // The sorted list puts "a" before "a/b.txt", so a new folder exists by the time a file
            // is staged in it.
            ok = FileOps::makeFolder(item.target, &failure);
            if (ok)
                createdFolders << item.target;
        } else {
            const QFileInfo target(item.target);
            // The temporary file lies in the target's own folder, which keeps the later rename
            // within one folder. Opening it reserves a name that no other file has.
            QTemporaryFile reserved(FileOps::temporaryTemplate(target.absolutePath(), target.fileName()));
            // The object goes out of scope at the end of this branch, long before the rename, and
            // would otherwise delete the file.
            reserved.setAutoRemove(false);
            // Cleared so that an old error code is not reported as the reason; if the opening
            // fails without setting one, EIO is used.
            errno = 0;
            ok = reserved.open();
            if (!ok) {
                failure = FileOps::withReason(QStringLiteral("Impossible de créer un fichier dans le dossier %1")
                                                  .arg(QDir::toNativeSeparators(target.absolutePath())),
                                              errno != 0 ? errno : EIO);
            } else {
                reserved.close();
                // Listed before the copy starts, so that a copy that fails partway is removed by
                // dropStaged() as well.
                staged.emplace_back(&item, reserved.fileName());
                // Overwriting is needed because the reserved file already exists, though empty.
                ok = copyKeepingTime(item.source, reserved.fileName(), true, &failure);
                // The user knows the target's name, not the temporary one, so the message is
                // changed to show the target.
                if (!ok)
                    failure.replace(QDir::toNativeSeparators(reserved.fileName()),
                                    QDir::toNativeSeparators(item.target));
            }
        }
        if (!ok) {
            dropStaged();
            if (error)
                *error = failure;
            return false;
        }
    }
    // Then each file takes its place by a rename, which needs no room on the disk.
    for (const auto &[item, temporary] : staged) {
        QString failure;
        // A file planned as new is not allowed to replace anything, which covers one that appeared
        // in the destination after plan().
        const bool ok = item->action == Action::Replace ? FileOps::renameReplacing(temporary, item->target, &failure)
                                                        : FileOps::renameNoReplace(temporary, item->target, &failure);
        if (ok) {
            if (item->action == Action::Replace)
                replaced.push_back(item);
            else
                createdFiles << item->target;
            continue;
        }
        // Files already renamed no longer exist under their temporary names, so only those still
        // waiting are removed here. This comes before undo(), whose rmdir needs the new folders
        // empty.
        for (const auto &[other, left] : staged)
            if (QFileInfo::exists(left))
                FileOps::remove(left);
        QString undone;
        const bool restored = undo(replaced, createdFiles, createdFolders, &undone);
        if (error) {
            *error = failure;
            if (!restored)
                *error += QStringLiteral("\r\n") + undone;
        }
        return false;
    }
    return true;
}

bool FolderCopy::undo(const std::vector<const Item *> &replaced, const QStringList &createdFiles,
                      const QStringList &createdFolders, QString *error) const
{
    bool ok = true;
    // A failure does not stop the loop: the remaining files are still put back, and each one that
    // could not be is listed for notPutBack(). The backup copies carry the original times, which
    // come back with them.
    for (const Item *item : replaced)
        if (!copyKeepingTime(m_backup + item->relative, item->target, true, error)) {
            ok = false;
            m_notPutBack << item->relative;
        }
    for (const QString &file : createdFiles)
        if (!FileOps::remove(file, error)) {
            ok = false;
            // Created files are held by full path, so the name is made relative again to match the
            // other entries of the list.
            m_notPutBack << QDir(m_destination).relativeFilePath(file);
        }
    // Deepest first; a folder that is not empty is left alone.
    for (auto it = createdFolders.crbegin(); it != createdFolders.crend(); ++it)
        QDir().rmdir(*it);
    return ok;
}
