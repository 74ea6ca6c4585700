#include "platform/Shell.h"

#include "platform/ProgramFolder.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>

namespace {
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
    return openUrl(QUrl::fromLocalFile(QFileInfo(local).absoluteFilePath()));
}

bool Shell::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    const QString exe = ProgramFolder::slashes(program);
    if (exe.isEmpty())
        return false;
    return QProcess::startDetached(exe, arguments, ProgramFolder::slashes(workingFolder));
}
