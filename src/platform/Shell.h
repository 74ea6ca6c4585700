#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>

// The desktop's shell: opening files, folders and web pages with their default application, and
// starting programs. A program always gets its arguments as a list, never through a shell
// command line. Tests install a recording double in place of the process-wide instance.
class Shell
{
public:
    static Shell *instance();
    // nullptr puts the real shell back.
    static void setInstance(Shell *shell);

    virtual ~Shell();

    // A web page, or a local file or folder given as a file URL. True when the desktop took it.
    virtual bool openUrl(const QUrl &url);
    // A local file or folder ("\" taken as "/"); false without asking the desktop when it is missing.
    bool openPath(const QString &path);

    // The same, for a command of the user's: when the desktop cannot open it (no program for it,
    // no xdg-open), the user is told so with its path or address, since nothing else would show.
    bool openPathOrTell(const QString &path);
    bool openUrlOrTell(const QUrl &url);

    // Starts the program on its own, not waiting for it; an empty working folder keeps ours.
    virtual bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder = {});

private:
    // The message of the two above, for a local path or a web (or mail) address.
    static QString notOpenedText(const QString &pathOrAddress, bool address);
};
