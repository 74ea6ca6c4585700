/*
 * Passes files, folders and addresses to the desktop through Qt and starts programs as separate
 * processes. A local path is normalised by ProgramFolder::slashes, checked on disk and turned into
 * a file URL. It then goes through the virtual openUrl, so a shell set with setInstance receives
 * files and web pages by the same route. The two OrTell methods wrap this with a sound and a
 * warning box when the attempt returns false.
 */
#include "platform/Shell.h"

#include "platform/ProgramFolder.h"
#include "platform/Prompter.h"
#include "platform/SoundCues.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {
// A static inside a function is initialised at the first call, so setInstance works even during
// the static initialisation of another file.
Shell *&current()
{
    static Shell *s = nullptr;
    return s;
}
} // namespace

Shell *Shell::instance()
{
    static Shell real;
    return current() ? current() : &real;
}

void Shell::setInstance(Shell *shell)
{
    current() = shell;
}

Shell::~Shell() = default;

bool Shell::openUrl(const QUrl &url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

bool Shell::openPath(const QString &path)
{
    const QString local = ProgramFolder::slashes(path);
    if (local.isEmpty() || !QFileInfo::exists(local))
        return false;
    // Made absolute against the current directory first, because fromLocalFile would turn a
    // relative path into a relative URL.
    return openUrl(QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()));
}

QString Shell::notOpenedText(const QString &pathOrAddress, bool address)
{
    if (address)
        return QStringLiteral("L'adresse suivante n'a pas pu être ouverte :\r\n") + pathOrAddress +
               QStringLiteral("\r\n\r\nAucun programme de votre bureau ne l'a prise en charge : vous pouvez la "
                              "copier dans votre navigateur ou votre messagerie.");
    // Looked up after the failure: a path that does not exist is not a folder, so it gets the
    // wording for a file.
    const bool folder = QFileInfo(ProgramFolder::slashes(pathOrAddress)).isDir();
    return (folder ? QStringLiteral("Le dossier suivant n'a pas pu être ouvert :\r\n")
                   : QStringLiteral("Le fichier suivant n'a pas pu être ouvert :\r\n")) +
           ProgramFolder::slashes(pathOrAddress) +
           QStringLiteral("\r\n\r\nAucun programme de votre bureau ne l'a pris en charge : vous pouvez l'ouvrir "
                          "vous-même à partir de ce chemin.");
}

bool Shell::openPathOrTell(const QString &path)
{
    if (openPath(path))
        return true;
    SoundCues::JoueSon000();
    Prompter::instance()->warning(QString(), notOpenedText(path, false));
    return false;
}

bool Shell::openUrlOrTell(const QUrl &url)
{
    if (openUrl(url))
        return true;
    SoundCues::JoueSon000();
    Prompter::instance()->warning(QString(), notOpenedText(url.toString(), true));
    return false;
}

bool Shell::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    const QString exe = ProgramFolder::slashes(program);
    if (exe.isEmpty())
        return false;
    return QProcess::startDetached(exe, arguments, ProgramFolder::slashes(workingFolder));
}
