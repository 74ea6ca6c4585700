#pragma once

#include <QString>

// What a write killed at its last step leaves beside its target: the temporary file of an atomic
// write ("Quilpar.ini.AbCdEf") or of a PDF print job (".Quillane-AbCdEf.part.pdf"). Removed at
// start, once the single-instance lock is held, so no running write can lose its file.
class LeftoverFiles
{
public:
    // Removes the leftovers of the program's own files: settings, list file and journals in the
    // Param folder, print jobs and journal exports on the desktop. Failures are ignored.
    static void removeAll();
};
