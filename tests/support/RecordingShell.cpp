/*
 * Installs itself as the Shell on construction and puts the previous one back on destruction, so
 * nested recorders must end innermost first.
 */
#include "support/RecordingShell.h"

RecordingShell::RecordingShell() : m_previous(Shell::instance())
{
    Shell::setInstance(this);
}

RecordingShell::~RecordingShell()
{
    Shell::setInstance(m_previous);
}

bool RecordingShell::openUrl(const QUrl &url)
{
    m_opened.append(url);
    return m_succeeds;
}

bool RecordingShell::startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder)
{
    m_started.append({program, arguments, workingFolder});
    return m_succeeds;
}
