#include "platform/FileOps.h"

#include "platform/FileFaults.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>

#include <sys/stat.h>
#include <unistd.h>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

// Why a call failed, in the user's words.
QString reason(int err)
{
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return QStringLiteral("le disque est plein");
    case EACCES:
    case EPERM:
        return QStringLiteral("l'accès est refusé (dossier ou fichier en lecture seule)");
    case EROFS:
        return QStringLiteral("le disque est en lecture seule");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("le fichier ou son dossier est introuvable");
    case EISDIR:
        return QStringLiteral("c'est un dossier");
    case EEXIST:
        return QStringLiteral("un fichier de ce nom existe déjà");
    case EIO:
        return QStringLiteral("erreur de lecture ou d'écriture sur le disque");
    default:
        return QStringLiteral("erreur système n° %1").arg(err);
    }
}

QString because(const QString &text, int err)
{
    return err == 0 ? text : text + QStringLiteral(" : ") + reason(err);
}

QString refused(const QString &path, int err)
{
    return because(QStringLiteral("Impossible d'écrire dans le fichier %1").arg(QDir::toNativeSeparators(path)), err);
}

// errno of the call that just failed; EIO when the library kept none.
int lastError()
{
    return errno != 0 ? errno : EIO;
}

} // namespace

std::atomic<unsigned> FileOps::s_changes{0};

QString FileOps::withReason(const QString &text, int err)
{
    return because(text, err);
}

QString FileOps::temporaryTemplate(const QString &folder, const QString &name, const QString &suffix)
{
    return folder + QStringLiteral("/.") + name + TemporaryMark + QStringLiteral("XXXXXX") + suffix;
}

bool FileOps::isTemporaryName(const QString &fileName)
{
    static const QRegularExpression re(QRegularExpression::anchoredPattern(QStringLiteral("\\..*") +
                                                                           QRegularExpression::escape(TemporaryMark) +
                                                                           QStringLiteral("[A-Za-z0-9]{6}(\\.pdf)?")));
    return re.match(fileName).hasMatch();
}

QString FileOps::notAFile(const QString &path)
{
    struct stat st;
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &st) != 0 || S_ISREG(st.st_mode))
        return {};
    if (S_ISDIR(st.st_mode))
        return QStringLiteral("un dossier");
    if (S_ISFIFO(st.st_mode))
        return QStringLiteral("un tube nommé (FIFO)");
    if (S_ISSOCK(st.st_mode))
        return QStringLiteral("une prise de communication (socket)");
    if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode))
        return QStringLiteral("un périphérique");
    return QStringLiteral("un élément qui n'est pas un fichier");
}

QString FileOps::notAFileMessage(const QString &path)
{
    const QString what = notAFile(path);
    if (what.isEmpty())
        return {};
    return QStringLiteral("%1 n'est pas un fichier : c'est %2. Quillane ne lit et n'écrit que des fichiers ; "
                          "renommez ou déplacez cet élément.")
        .arg(QDir::toNativeSeparators(path), what);
}

bool FileOps::writeAtomically(const QString &path, const QByteArray &bytes, QString *error)
{
    ++s_changes;
    if (FileFaults::writeRefused(path))
        return fail(error, refused(path, EACCES));
    // Through a link, the file it names is replaced, and the link stays.
    const QFileInfo given(path);
    const QFileInfo target(given.isSymLink() ? given.symLinkTarget() : given.absoluteFilePath());
    if (const QString what = notAFileMessage(target.absoluteFilePath()); !what.isEmpty())
        return fail(error, what);
    QTemporaryFile f(temporaryTemplate(target.absolutePath(), target.fileName()));
    errno = 0;
    if (!f.open())
        return fail(error, refused(path, lastError()));
    // Qt's buffered write fails only at the flush on a full disk: flush and check, and sync so that
    // a crash after the rename finds the new bytes on disk.
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError || ::fsync(f.handle()) != 0)
        return fail(error, refused(path, lastError()));
    f.setPermissions(target.exists() ? target.permissions()
                                     : QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser |
                                           QFileDevice::WriteUser | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // Where the system allows it, Qt writes into a file without a name, which a crash leaves
    // nowhere; the name comes here, just before the rename, the only moment a kill can leave it.
    const QByteArray temporary = QFile::encodeName(f.fileName());
    if (s_beforeRename)
        s_beforeRename(target.fileName());
    if (std::rename(temporary.constData(), QFile::encodeName(target.absoluteFilePath()).constData()) != 0)
        return fail(error, refused(path, lastError()));
    f.setAutoRemove(false);
    return true;
}

bool FileOps::append(const QString &path, const QByteArray &bytes, QString *error)
{
    ++s_changes;
    if (FileFaults::writeRefused(path))
        return fail(error, refused(path, EACCES));
    if (const QString what = notAFileMessage(path); !what.isEmpty())
        return fail(error, what);
    QFile f(path);
    errno = 0;
    // Unbuffered: a buffer that failed to flush would stop the truncation below and be written
    // again when the file closes.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
        return fail(error, refused(path, lastError()));
    const qint64 before = f.size();
    errno = 0;
    if (f.write(bytes) != bytes.size() || !f.flush() || f.error() != QFileDevice::NoError) {
        const int err = lastError();
        // A part that reached the file would glue the next append to a torn record.
        f.resize(before);
        return fail(error, refused(path, err));
    }
    return true;
}

bool FileOps::read(const QString &path, QByteArray *bytes, QString *error)
{
    bytes->clear();
    if (const QString what = notAFileMessage(path); !what.isEmpty())
        return fail(error, what);
    QFile f(path);
    if (!f.exists())
        return true;
    errno = 0;
    if (!f.open(QIODevice::ReadOnly))
        return fail(error,
                    because(QStringLiteral("Impossible de lire le fichier %1").arg(QDir::toNativeSeparators(path)),
                            lastError()));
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
    if (FileFaults::writeRefused(from) || FileFaults::writeRefused(to))
        return fail(error, because(text, EACCES));
    if (!QFileInfo::exists(from))
        return fail(error, because(text, ENOENT));
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return fail(error, because(text, lastError()));
    return true;
}

bool FileOps::copy(const QString &from, const QString &to, bool overwrite, QString *error)
{
    ++s_changes;
    const QString text = QStringLiteral("Impossible de copier %1 vers %2")
                             .arg(QDir::toNativeSeparators(from), QDir::toNativeSeparators(to));
    if (FileFaults::writeRefused(to))
        return fail(error, because(text, EACCES));
    for (const QString &p : {from, to})
        if (const QString what = notAFileMessage(p); !what.isEmpty())
            return fail(error, what);
    if (QFileInfo::exists(to) && !overwrite)
        return fail(error, because(text, EEXIST));
    QByteArray bytes;
    QFile src(from);
    errno = 0;
    if (!src.open(QIODevice::ReadOnly))
        return fail(error, because(text, lastError()));
    bytes = src.readAll();
    if (src.error() != QFileDevice::NoError)
        return fail(error, because(text, lastError()));
    // The reason of a failed write is the last part of writeAtomically's text.
    QString written;
    if (!writeAtomically(to, bytes, &written)) {
        const qsizetype colon = written.lastIndexOf(QStringLiteral(" : "));
        return fail(error, colon < 0 ? text : text + written.mid(colon));
    }
    QFile::setPermissions(to, src.permissions());
    return true;
}

bool FileOps::remove(const QString &path, QString *error)
{
    ++s_changes;
    const QString text = QStringLiteral("Impossible de supprimer le fichier %1").arg(QDir::toNativeSeparators(path));
    if (FileFaults::writeRefused(path))
        return fail(error, text);
    errno = 0;
    if (!QFile::remove(path))
        return fail(error, because(text, lastError()));
    return true;
}

bool FileOps::makeFolder(const QString &path, QString *error)
{
    if (QFileInfo(path).isDir())
        return true;
    const QString text = QStringLiteral("Impossible de créer le dossier %1").arg(QDir::toNativeSeparators(path));
    if (FileFaults::writeRefused(path))
        return fail(error, because(text, EACCES));
    errno = 0;
    if (!QDir().mkpath(path))
        return fail(error, because(text, lastError()));
    return true;
}

QString FileOps::userTempFolder()
{
    // Our own folder below the user's cache, never a fixed name in the shared /tmp.
    QString dir = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (dir.isEmpty())
        dir = QDir::homePath() + QStringLiteral("/.cache/Quillane");
    dir += QStringLiteral("/tmp/");
    QDir().mkpath(dir);
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    return dir;
}
