#include "platform/FileOps.h"

#include "platform/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <unistd.h>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

QString refused(const QString &path)
{
    return QStringLiteral("Impossible d'écrire dans le fichier %1").arg(QDir::toNativeSeparators(path));
}

} // namespace

std::atomic<unsigned> FileOps::s_changes{0};

bool FileOps::writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    ++s_changes;
    if (FileFaults::writeRefused(path))
        return fail(error, refused(path));
    // Through a link, the file it names is replaced, and the link stays.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    // A hidden temporary beside the target, named so that the start-up knows a leftover of a
    // killed write for ours and nothing else: ".<name>.XXXXXX.part".
    QTemporaryFile f(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX.part"));
    if (!f.open())
        return fail(error, refused(path));
    // Qt's buffered write fails only at the flush on a full disk: flush and check, and sync so that
    // a crash after the rename finds the new bytes on disk.
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError || ::fsync(f.handle()) != 0)
        return fail(error, refused(path));
    f.setPermissions(target.exists() ? target.permissions()
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    if (std::rename(QFile::encodeName(f.fileName()).constData(),
                    QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(error, refused(path));
    f.setAutoRemove(false);
    return true;
}

bool FileOps::append(const QString &path, const QByteArray &bytes, QString *error)
{
    ++s_changes;
    if (FileFaults::writeRefused(path))
        return fail(error, refused(path));
    QFile f(path);
    // Unbuffered: a buffer that failed to flush would stop the truncation below and be written
    // again when the file closes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(error, refused(path));
    const qint64 before = f.size();
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError) {
        // A part that reached the file would glue the next append to a torn record.
        f.resize(before);
        return fail(error, refused(path));
    }
    return true;
}

bool FileOps::read(const QString &path, QByteArray *bytes, QString *error)
{
    bytes->clear();
    QFile f(path);
    if (!f.exists())
        return true;
    if (!f.open(QIODevice::ReadOnly))
        return fail(error, QStringLiteral("Impossible de lire le fichier %1").arg(QDir::toNativeSeparators(path)));
    *bytes = f.readAll();
    return true;
}

bool FileOps::renameNoReplace(const QString &from, const QString &to, QString *error)
{
    ++s_changes;
    const QString text = QStringLiteral("Impossible de renommer %1 en %2")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
    if (FileFaults::writeRefused(from) || FileFaults::writeRefused(to) || FileFaults::inUse(from))
        return fail(error, text);
    if (!QFileInfo::exists(from))
        return fail(error, text);
    // A name that differs only in case names the same file on Windows: renaming to it is allowed.
    const bool caseOnly = from.compare(to, Qt::CaseInsensitive) == 0 && from != to;
    if (!caseOnly) {
        // link() fails when the target exists, so no other process can slip a file in between.
        const QByteArray f = QFile::encodeName(from), t = QFile::encodeName(to);
        if (::link(f.constData(), t.constData()) == 0) {
            ::unlink(f.constData());
            return true;
        }
        if (errno == EEXIST || QFileInfo::exists(to))
            return fail(error, text);
        // Folders and file systems without hard links: check, then rename.
    } else if (QFileInfo::exists(to) && QFileInfo(from).canonicalFilePath() != QFileInfo(to).canonicalFilePath()) {
        return fail(error, text);
    }
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(error, text);
    return true;
}

bool FileOps::renameReplacing(const QString &from, const QString &to, QString *error)
{
    ++s_changes;
    const QString text = QStringLiteral("Impossible de renommer %1 en %2")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
    if (FileFaults::writeRefused(from) || FileFaults::writeRefused(to) || !QFileInfo::exists(from))
        return fail(error, text);
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(error, text);
    return true;
}

bool FileOps::copy(const QString &from, const QString &to, bool overwrite, QString *error)
{
    ++s_changes;
    const QString text = QStringLiteral("Impossible de copier %1 vers %2")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
    if (FileFaults::writeRefused(to))
        return fail(error, text);
    if (QFileInfo::exists(to) && !overwrite)
        return fail(error, text);
    QByteArray bytes;
    QFile src(from);
    if (!src.open(QIODevice::ReadOnly))
        return fail(error, text);
    bytes = src.readAll();
    if (src.error() != QFileDevice::NoError)
        return fail(error, text);
    if (!writeAtomically(to, bytes))
        return fail(error, text);
    QFile::setPermissions(to, src.permissions());
    return true;
}

bool FileOps::remove(const QString &path, QString *error)
{
    ++s_changes;
    const QString text = QStringLiteral("Impossible de supprimer le fichier %1").arg(QDir::toNativeSeparators(path));
    if (FileFaults::writeRefused(path))
        return fail(error, text);
    if (!QFile::remove(path))
        return fail(error, text);
    return true;
}

bool FileOps::makeFolder(const QString &path, QString *error)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString text = QStringLiteral("Impossible de créer le dossier %1").arg(QDir::toNativeSeparators(path));
    if (FileFaults::writeRefused(path))
        return fail(error, text);
    if (!QDir().mkpath(path))
        return fail(error, text);
    return true;
}
