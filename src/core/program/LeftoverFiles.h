#pragma once

#include <QString>

// What a write killed at its last step leaves beside its target: the temporary file of an atomic
// write or of a PDF print job, or the folder of a copy to the desktop, all named with
// FileOps::TemporaryMark, which no file of the user carries. Removed at start, once the
// single-instance lock is held, so no running write can lose its file.
class LeftoverFiles
{
public:
    // Removes the leftovers in the Param folder and its subfolders, on the desktop (print jobs,
    // exports, folder copies), and those of the current series file beside it. Failures are ignored.
    static void removeAll();
    // Removes the marked temporary files in the folder, and in its subfolders when asked; only
    // those of the file named only when a name is given.
    static void removeAtomicWriteLeftovers(const QString &folder, bool subfolders, const QString &only = QString());
};
