#pragma once

#include <QString>

// The single-instance guard "MonMtx": an exclusive lock on a file of that name in the user's
// runtime folder, held while the program runs. The kernel drops the lock when its holder ends, so a
// crashed instance never blocks the next start, whatever the file still says.
class SingleInstance
{
public:
    explicit SingleInstance(const QString &name = QStringLiteral("MonMtx"));
    ~SingleInstance();
    SingleInstance(const SingleInstance &) = delete;
    SingleInstance &operator=(const SingleInstance &) = delete;

    // True when this object holds the lock afterwards. False when another live instance holds it,
    // or when the lock file cannot be opened at all (then failed() is true).
    bool acquire();
    // Gives the lock up; needed before the program starts itself again. Harmless when not held.
    void release();

    bool held() const { return m_fd >= 0; }
    bool failed() const { return m_failed; }
    // The lock file: <runtime folder>/<name>.
    QString path() const { return m_path; }

private:
    QString m_path;
    int m_fd = -1;
    bool m_failed = false;
};
