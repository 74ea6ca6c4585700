#pragma once

#include <QString>

// What a write killed at its last step leaves beside its target: the temporary file of an atomic
// write (".Quilpar.ini.AbCdEf.part", "Quilpar.ini.AbCdEf" from earlier builds) or of a PDF print
// job (".Quillane-AbCdEf.part.pdf"). Removed at start, once the single-instance lock is held, so no
// running write can lose its file.
class LeftoverFiles
{
public:
    // Removes the leftovers in the Param folder (settings, lists, journals, backups, pictures) and
    // on the desktop (print jobs, journal exports), and those of the current series file beside it.
    // Failures are ignored.
    static void removeAll();
    // Removes what killed atomic writes left in the folder, and in its subfolders when asked; only
    // the names such writes give: ".<name>.XXXXXX.part", or ".<only>.XXXXXX.part" when a name is given.
    static void removeAtomicWriteLeftovers(const QString &folder, bool subfolders, const QString &only = QString());
};
