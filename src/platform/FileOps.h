#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// File operations of the whole program. Each reports failure instead of raising, asks
// FileFaults first, and never replaces a file that it was not asked to replace.
class FileOps
{
public:
    // Writes the bytes to a hidden temporary file beside the target (".<name>.XXXXXX.part") and
    // renames it over the target once they are on disk, so a crash or a full disk leaves the old
    // file whole. The folder must exist.
    static bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // Appends to the file, creating it when missing.
    static bool append(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // The whole file; false when it cannot be read (a missing file is not an error: empty bytes).
    static bool read(const QString &path, QByteArray *bytes, QString *error = nullptr);

    // Renames a file; fails when the target exists (it is never replaced) or the source is missing.
    static bool renameNoReplace(const QString &from, const QString &to, QString *error = nullptr);
    // Renames a file over the target in one step: the target stays whole until the new one is in
    // place. Fails when the source is missing.
    static bool renameReplacing(const QString &from, const QString &to, QString *error = nullptr);
    // Copies a file; fails when the target exists unless overwrite is asked for.
    static bool copy(const QString &from, const QString &to, bool overwrite = false, QString *error = nullptr);
    static bool remove(const QString &path, QString *error = nullptr);
    // Creates the folder and its parents; true when it exists afterwards.
    static bool makeFolder(const QString &path, QString *error = nullptr);

    // Counts the writes, renames, copies and removals tried so far in this process, so that a
    // reader can tell that none of the program's own changes can have touched its file.
    static unsigned changes() { return s_changes.load(std::memory_order_relaxed); }

private:
    static std::atomic<unsigned> s_changes;
};
