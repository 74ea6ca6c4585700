#pragma once

#include <QString>

// Puts a logo picture chosen by the user into the program's Param folder. The copy never
// replaces a different file already there (the settings, a journal, another slot's logo): a
// name that is taken by another file gets " (2)", " (3)"... before its extension. A file that
// is already there with the same content, or is the chosen file itself, is used as it is.
class LogoCopy
{
public:
    // The path the logo lands at; empty (and the reason in error) when the copy failed.
    static QString intoFolder(const QString &source, const QString &folder, QString *error = nullptr);
};
