/*
 * Keeps injected failures in process-wide lists and a flag that the two queries consult. Setters
 * and queries normalise paths alike, so different spellings of a path match; entries pile up until
 * clear() drops them.
 */
#include "platform/FileFaults.h"

#include <QDir>
#include <QFileInfo>

QStringList FileFaults::s_readOnly;
QStringList FileFaults::s_inUse;
bool FileFaults::s_diskFull = false;

static QString normalised(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

void FileFaults::setReadOnly(const QString &folder)
{
    s_readOnly.append(normalised(folder));
}

void FileFaults::setDiskFull(bool full)
{
    s_diskFull = full;
}

void FileFaults::setInUse(const QString &file)
{
    s_inUse.append(normalised(file));
}

void FileFaults::clear()
{
    s_readOnly.clear();
    s_inUse.clear();
    s_diskFull = false;
}

bool FileFaults::writeRefused(const QString &path)
{
    if (s_diskFull)
        return true;
    const QString p = normalised(path);
    // The added slash keeps siblings out: with /a/b listed, /a/b/c is refused but /a/bc is not.
    for (const QString &f : s_readOnly)
        if (p == f || p.startsWith(f + QLatin1Char('/')))
            return true;
    return false;
}

bool FileFaults::inUse(const QString &path)
{
    return s_inUse.contains(normalised(path));
}
