#pragma once

#include "platform/Shell.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

// Records what the program asks the shell to open or start, and does none of it, while it exists.
class RecordingShell : public Shell
{
public:
    struct Started {
        QString program;
        QStringList arguments;
        QString workingFolder;
    };

    RecordingShell();
    ~RecordingShell() override;
    RecordingShell(const RecordingShell &) = delete;
    RecordingShell &operator=(const RecordingShell &) = delete;

    bool openUrl(const QUrl &url) override;
    bool startDetached(const QString &program, const QStringList &arguments, const QString &workingFolder) override;

    // What every call answers (true by default), as a desktop that refuses would.
    void setSucceeds(bool succeeds) { m_succeeds = succeeds; }

    const QList<QUrl> &opened() const { return m_opened; }
    const QList<Started> &started() const { return m_started; }

private:
    QList<QUrl> m_opened;
    QList<Started> m_started;
    bool m_succeeds = true;
    Shell *m_previous = nullptr;
};
