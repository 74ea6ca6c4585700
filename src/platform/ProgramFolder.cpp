/*
 * Turns relative paths into paths below the executable's folder, or below the test override when
 * one is set. file() joins that root with the slashed relative path and passes the whole to
 * resolveCase(), which checks it against the disk from left to right, the root's own components
 * included. Only the override is kept between calls, so each lookup sees the disk as it is.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString ProgramFolder::s_override;

QString ProgramFolder::path()
{
    QString dir = s_override.isEmpty() ? QCoreApplication::applicationDirPath() : s_override;
    if (!dir.endsWith(QLatin1Char('/')))
        dir += QLatin1Char('/');
    return dir;
}

void ProgramFolder::setForTests(const QString &folder)
{
    s_override = folder;
}

QString ProgramFolder::slashes(const QString &path)
{
    QString p = path;
    p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString ProgramFolder::file(const QString &relative)
{
    return resolveCase(path() + slashes(relative));
}

QString ProgramFolder::resolveCase(const QString &given)
{
    const QString p = slashes(given);
    if (p.isEmpty() || QFileInfo::exists(p))
        return p;

    const bool absolute = p.startsWith(QLatin1Char('/'));
    const QStringList parts = p.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    bool matching = true;
    // Once a component matches nothing, the rest is appended without looking: with only "data" on
    // disk, "Data/New/a.txt" gives "data/New/a.txt".
    for (const QString &part : parts) {
        QString next = part;
        if (matching && part != QLatin1String(".") && part != QLatin1String("..")) {
            const QDir dir(current.isEmpty() ? QStringLiteral(".") : current);
            if (!QFileInfo::exists(dir.filePath(part))) {
                const QStringList entries = dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                          QDir::NoDotAndDotDot);
                matching = false;
                for (const QString &e : entries)
                    if (e.compare(part, Qt::CaseInsensitive) == 0) {
                        next = e;
                        matching = true;
                        break;
                    }
            }
        }
        // An empty start gets no separator, or a relative path would turn absolute.
        if (!current.isEmpty() && !current.endsWith(QLatin1Char('/')))
            current += QLatin1Char('/');
        current += next;
    }
    // The split dropped a trailing slash, so it is put back.
    if (p.endsWith(QLatin1Char('/')) && !current.endsWith(QLatin1Char('/')))
        current += QLatin1Char('/');
    return current;
}
