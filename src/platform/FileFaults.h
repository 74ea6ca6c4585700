#pragma once

#include <QString>
#include <QStringList>

// File-system failures that tests inject, since the tests run as root and permissions do not
// stop them. Every write, rename, copy, removal and folder creation of FileOps asks here first.
class FileFaults
{
public:
    // Everything at or below the folder refuses to be written (a read-only folder).
    static void setReadOnly(const QString &folder);
    // Every write fails, as on a full disk.
    static void setDiskFull(bool full);
    // The file is in use, as on Windows: renaming it fails, though its folder can be written.
    static void setInUse(const QString &file);
    static void clear();

    static bool writeRefused(const QString &path);
    static bool inUse(const QString &path);

private:
    static QStringList s_readOnly;
    static QStringList s_inUse;
    static bool s_diskFull;
};
