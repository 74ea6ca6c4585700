#pragma once

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QThread>

// True once the process has stopped itself (SIGSTOP), as the program built for the tests does at
// its stop points; false when it ended first or the time ran out.
inline bool waitUntilStopped(QProcess &p, qint64 timeoutMs)
{
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs && p.state() == QProcess::Running) {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(p.processId()));
        if (stat.open(QIODevice::ReadOnly)) {
            const QByteArray s = stat.readAll();
            const qsizetype end = s.lastIndexOf(')');
            if (end > 0 && s.mid(end + 2, 1) == "T")
                return true;
        }
        QThread::msleep(5);
    }
    return false;
}
