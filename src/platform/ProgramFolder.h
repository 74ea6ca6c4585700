#pragma once

#include <QString>

// The root of the portable layout: the folder of the running executable, with a trailing "/".
// Tests point it at a temporary folder. Paths given with "\" (as stored by the Windows
// editions) are taken with "/", and files that came from Windows are found whatever their case.
class ProgramFolder
{
public:
    static QString path();
    static void setForTests(const QString &folder);

    // The program folder followed by the relative path, resolved case-insensitively below it.
    static QString file(const QString &relative);

    // "\" becomes "/".
    static QString slashes(const QString &path);

    // The existing file or folder that the path names when its components are compared without
    // regard to case, each component matched in its parent folder; components that match
    // nothing are kept as given, so the result also serves to create a file. An exact match
    // always wins.
    static QString resolveCase(const QString &path);

private:
    static QString s_override;
};
