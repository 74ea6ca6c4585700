#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>

// File operations of the whole program. Each reports failure instead of raising, asks
// FileFaults first, and never replaces a file that it was not asked to replace.
class FileOps
{
public:
    // Every temporary file of the program carries this in its name, and no file of the user does:
    // the start-up removes what a killed write left by this mark alone.
    static inline const QString TemporaryMark = QStringLiteral(".quillane-tmp-");
    // The template of a temporary file beside name in the folder: ".<name>.quillane-tmp-XXXXXX<suffix>".
    static QString temporaryTemplate(const QString &folder, const QString &name, const QString &suffix = QString());
    // Whether a file name is one that temporaryTemplate gives.
    static bool isTemporaryName(const QString &fileName);

    // Empty when the path holds nothing or a regular file (also through a link); otherwise what
    // is there, in French ("un dossier", "un tube nommé (FIFO)"...). Such a path is never opened:
    // a pipe would keep the program waiting for ever.
    static QString notAFile(const QString &path);
    // The refusal of such a path, naming it and what is there; empty when it is a file or nothing.
    static QString notAFileMessage(const QString &path);

    // Writes the bytes to a hidden temporary file beside the target (temporaryTemplate) and
    // renames it over the target once they are on disk, so a crash or a full disk leaves the old
    // file whole. The folder must exist.
    static bool writeAtomically(const QString &path, const QByteArray &bytes, QString *error = nullptr);
    // For the crash tests: called with the target's file name once its bytes are in the temporary
    // file, just before the rename.
    static void setBeforeRename(void (*hook)(const QString &fileName)) { s_beforeRename = hook; }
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

    // The user's own temporary folder, with its trailing "/" (created when missing).
    static QString userTempFolder();

    // The text followed by why a call failed (err is its errno), in the user's words.
    static QString withReason(const QString &text, int err);

    // Counts the writes, renames, copies and removals tried so far in this process, so that a
    // reader can tell that none of the program's own changes can have touched its file.
    static unsigned changes() { return s_changes.load(std::memory_order_relaxed); }

private:
    static std::atomic<unsigned> s_changes;
    static inline void (*s_beforeRename)(const QString &) = nullptr;
};
