#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

// A CUPS scheduler of the test's own: its configuration, spool, state and a socket in a temporary
// folder, and backends of its own: "capture" copies each job to a file of the queue's folder,
// "failing" says "Bourrage papier" on its error output and exits 1, "capturefailing" copies the
// job whole, then says "Fin de ruban" and exits 1, "slow" copies the job, then goes on printing
// until release() lets it end, "slowfailing" does the same, then says "Fin de ruban" and exits 1.
// A job printed again (restored by a scheduler started again) is copied beside its first copy.
// While it runs, CUPS_SERVER
// names its socket for this process (libcups and Qt's printer list read it again); the previous
// value comes back when it is destroyed, which also ends cupsd.
class PrivateCupsScheduler
{
public:
    enum class Backend { Capture, Failing, CaptureThenFailing, Slow, SlowThenFailing };

    static QString cupsd();
    // cupsd and the CUPS commands are there.
    static bool installed();

    PrivateCupsScheduler();
    ~PrivateCupsScheduler();
    PrivateCupsScheduler(const PrivateCupsScheduler &) = delete;
    PrivateCupsScheduler &operator=(const PrivateCupsScheduler &) = delete;

    // Before start(): the scheduler writes each job and queue change to its disk at once
    // (DirtyCleanInterval 0), as it does anyway within 30 s, so that once killed and started
    // again it restores them: the queue as it was (disabled, enabled), the jobs with their ids and
    // uuids, a job that was printing printed again.
    void keepEverythingOnDisk() { m_everythingOnDisk = true; }
    // Starts cupsd and waits until it answers; false with the reason.
    bool start(QString *error);
    // Ends cupsd and waits for it to go.
    void stop();
    // SIGKILL to cupsd by its pid, waited for: its running backends go on alone. start() again
    // brings up a new scheduler on the same folders.
    void kill();
    // cupsd's pid while it runs, else 0.
    qint64 pid() const;
    // SIGSTOP and SIGCONT to cupsd by its pid: a hung scheduler, and back.
    void pause();
    void resume();
    // Lets the slow backend of the queue end its jobs.
    void release(const QString &queue);

    // A raw queue on that backend, enabled and accepting jobs; extra lpadmin arguments after.
    bool addQueue(const QString &name, Backend backend, const QStringList &more = {});
    // The device URI of that backend for the queue.
    QString deviceUri(const QString &queue, Backend backend) const;
    // Runs a CUPS command (lpadmin, cupsreject, lp, lpstat...) on this scheduler; true when it
    // exited with 0. Its output (standard and error) in *output.
    bool run(const QString &program, const QStringList &arguments, QString *output = nullptr) const;

    // The files the capture backends wrote for the queue, oldest job first, a job printed twice
    // twice.
    QStringList captured(const QString &queue) const;
    // Waits for real until the queue holds that many captured jobs; false when time ran out.
    bool waitForCaptured(const QString &queue, int count, int timeoutMs = 10000) const;
    // Prints the file with lp on the queue: the job's id, 0 when refused.
    int lp(const QString &queue, const QString &file) const;
    // The ids of the queue's jobs that have not ended.
    QList<int> waitingJobs(const QString &queue) const;
    // The jobs that have not ended, as lpstat lists them.
    QString unfinishedJobs() const;
    // The scheduler's log, for failure messages.
    QString log() const;
    QString socket() const { return m_dir.filePath(QStringLiteral("cups.sock")); }

private:
    QString path(const QString &relative) const { return m_dir.filePath(relative); }

    QTemporaryDir m_dir;
    std::unique_ptr<QProcess> m_cupsd;
    bool m_everythingOnDisk = false;
    bool m_hadServer = false;
    QByteArray m_previousServer;
};
