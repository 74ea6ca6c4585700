/*
 * Runs a cupsd of its own in a temporary folder, with its own configuration, spool and shell
 * script backends that keep jobs as files or fail on purpose. start() lays out the folder,
 * launches the daemon and points CUPS_SERVER at its socket. addQueue() then ties a queue to a
 * backend by a device URI, and captured() reads the jobs back from the queue's folder under
 * capture. The command line tools go through run(), which gives them the same socket. The
 * destructor stops the daemon, then restores the caller's CUPS_SERVER.
 */
#include "support/PrivateCupsScheduler.h"

#include "platform/CupsClient.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QRegularExpression>
#include <QThread>

#include <algorithm>

#include <signal.h>

namespace {

// A job that prints again (restored by a scheduler that started again) gets <job id>.<n>.job.
#define QUILLANE_FREE_NAME                                                                                             \
    "name=\"$folder/$1.job\"; n=2\n"                                                                                   \
    "while [ -e \"$name\" ]; do name=\"$folder/$1.$n.job\"; n=$((n+1)); done\n"

// CUPS calls a backend with the job id, user, title, copies, options and perhaps a file; without
// $6 the data comes on standard input. The data is written to a dotted .part file and renamed once
// whole, so captured(), which lists *.job, never sees half a job, and the options are there before
// it. Job 7 gives 7.job, and printed again 7.2.job.
const char *const kCapture = R"(#!/bin/sh
# Copies each job to <folder>/<job id>.job and its options to <job id>.options, the folder named
# by the device URI capture:<folder>.
if [ $# -eq 0 ]; then echo 'direct capture "Unknown" "Capture"'; exit 0; fi
folder="${DEVICE_URI#capture:}"
)" QUILLANE_FREE_NAME R"(printf '%s\n' "$5" > "$folder/$1.options"
if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$folder/.$1.part" || exit 1
mv "$folder/.$1.part" "$name"
)";

// CUPS takes an ERROR: line on standard error as the printer's message, and the non-zero exit as a
// failed backend. What becomes of the job then depends on the queue's error policy.
const char *const kFailing = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct failing "Unknown" "Failing"'; exit 0; fi
echo "ERROR: Bourrage papier" >&2
exit 1
)";

// Keeps the data before it fails, so a test finds both a captured file and an error; if job 3 is
// tried again, its second copy is 3.2.job.
const char *const kCaptureThenFailing = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct capturefailing "Unknown" "Capture then failing"'; exit 0; fi
folder="${DEVICE_URI#capturefailing:}"
)" QUILLANE_FREE_NAME R"(if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$name" || exit 1
echo "ERROR: Fin de ruban" >&2
exit 1
)";

// The job file appears first, then the backend stays busy until a file named release exists in the
// folder, looking every 50 ms. A test can thus act while the job is captured but not finished.
const char *const kSlow = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct slow "Unknown" "Slow"'; exit 0; fi
folder="${DEVICE_URI#slow:}"
)" QUILLANE_FREE_NAME R"(if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$folder/.$1.part" || exit 1
mv "$folder/.$1.part" "$name"
while [ ! -e "$folder/release" ]; do sleep 0.05; done
)";

// Waits like the slow backend but ends in an error, so the test chooses the moment of the failure.
const char *const kSlowThenFailing = R"(#!/bin/sh
if [ $# -eq 0 ]; then echo 'direct slowfailing "Unknown" "Slow then failing"'; exit 0; fi
folder="${DEVICE_URI#slowfailing:}"
)" QUILLANE_FREE_NAME R"(if [ $# -ge 6 ]; then cat "$6"; else cat; fi > "$folder/.$1.part" || exit 1
mv "$folder/.$1.part" "$name"
while [ ! -e "$folder/release" ]; do sleep 0.05; done
echo "ERROR: Fin de ruban" >&2
exit 1
)";

// Empty permissions leave the file with those it was created with. An empty text still creates the
// file, which release() relies on.
bool writeText(const QString &path, const QByteArray &text, QFileDevice::Permissions permissions = {})
{
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(text) != text.size())
        return false;
    f.close();
    return !permissions || f.setPermissions(permissions);
}

} // namespace

QString PrivateCupsScheduler::cupsd()
{
    return QStringLiteral("/usr/sbin/cupsd");
}

bool PrivateCupsScheduler::installed()
{
    return QFileInfo(cupsd()).isExecutable() && !QStandardPaths::findExecutable(QStringLiteral("lpadmin")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("lpstat")).isEmpty();
}

// CUPS_SERVER is read here, before start() replaces it. The flag tells a variable set to nothing,
// which is put back empty, from one that was not set, which is removed again.
PrivateCupsScheduler::PrivateCupsScheduler()
    : m_dir(QDir::tempPath() + QStringLiteral("/cups-XXXXXX")), m_hadServer(qEnvironmentVariableIsSet("CUPS_SERVER")),
      m_previousServer(qgetenv("CUPS_SERVER"))
{
}

PrivateCupsScheduler::~PrivateCupsScheduler()
{
    // Done in the body, while the folder the daemon works in still exists; the members go only
    // afterwards.
    stop();
    if (m_hadServer)
        qputenv("CUPS_SERVER", m_previousServer);
    else
        qunsetenv("CUPS_SERVER");
    CupsClient::resetServerForTests();
}

// Needs a non-null error, which every failure writes to. It may be called again after kill(): the
// folder and its spool are reused, and the configuration is written afresh. A daemon that started
// but never answered is left to the destructor.
bool PrivateCupsScheduler::start(QString *error)
{
    auto failed = [error](const QString &why) {
        *error = why;
        return false;
    };
    if (!m_dir.isValid())
        return failed(QStringLiteral("no temporary folder"));
    QDir root(m_dir.path());
    for (const char *sub : {"etc", "spool", "tmp", "cache", "state", "log", "bin/backend", "capture"})
        root.mkpath(QString::fromLatin1(sub));
    // The scheduler's helpers are the system's; the backends are ours alone.
    const QDir system(QStringLiteral("/usr/lib/cups"));
    // ServerBin names one folder for all helpers, so the system's are linked in beside our backend
    // folder. On a second start the links exist already, and the result of QFile::link() is not
    // looked at.
    for (const QString &sub : system.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        if (sub != QLatin1String("backend"))
            QFile::link(system.filePath(sub), path(QStringLiteral("bin/") + sub));
    // Mode 0700: cupsd runs such a backend as root, so it may write into this folder.
    const auto ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner;
    if (!writeText(path(QStringLiteral("bin/backend/capture")), kCapture, ownerOnly) ||
        !writeText(path(QStringLiteral("bin/backend/failing")), kFailing, ownerOnly) ||
        !writeText(path(QStringLiteral("bin/backend/capturefailing")), kCaptureThenFailing, ownerOnly) ||
        !writeText(path(QStringLiteral("bin/backend/slow")), kSlow, ownerOnly) ||
        !writeText(path(QStringLiteral("bin/backend/slowfailing")), kSlowThenFailing, ownerOnly))
        return failed(QStringLiteral("cannot write the backends"));

    // TempDir apart from the spool: cupsd empties it as it starts, and one started again after
    // kill() keeps its jobs.
    const QByteArray files = "ServerRoot " + QFile::encodeName(path(QStringLiteral("etc"))) + "\nRequestRoot " +
                             QFile::encodeName(path(QStringLiteral("spool"))) + "\nTempDir " +
                             QFile::encodeName(path(QStringLiteral("tmp"))) + "\nCacheDir " +
                             QFile::encodeName(path(QStringLiteral("cache"))) + "\nStateDir " +
                             QFile::encodeName(path(QStringLiteral("state"))) + "\nServerBin " +
                             QFile::encodeName(path(QStringLiteral("bin"))) + "\nErrorLog " +
                             QFile::encodeName(path(QStringLiteral("log/error_log"))) + "\nAccessLog " +
                             QFile::encodeName(path(QStringLiteral("log/access_log"))) + "\nPageLog " +
                             QFile::encodeName(path(QStringLiteral("log/page_log"))) + "\n";
    // The scheduler listens on its socket alone, and the open policy lets lpadmin add queues
    // without a password. DirtyCleanInterval 0 has cupsd write its state files without the usual
    // delay, so that they are on disk before a kill().
    const QByteArray conf = "Listen " + QFile::encodeName(socket()) + "\nLogLevel info\n" +
                            (m_everythingOnDisk ? "DirtyCleanInterval 0\n" : "") +
                            "Browsing No\nWebInterface No\nDefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n"
                            "</Policy>\n";
    if (!writeText(path(QStringLiteral("cups-files.conf")), files) ||
        !writeText(path(QStringLiteral("cupsd.conf")), conf))
        return failed(QStringLiteral("cannot write the configuration"));

    m_cupsd = std::make_unique<QProcess>();
    m_cupsd->setProcessChannelMode(QProcess::MergedChannels);
    // With -f cupsd stays in the foreground, so the process held here is the daemon itself;
    // state(), pid() and the signals sent by kill(), pause() and resume() depend on that.
    m_cupsd->start(cupsd(), {QStringLiteral("-f"), QStringLiteral("-c"), path(QStringLiteral("cupsd.conf")),
                             QStringLiteral("-s"), path(QStringLiteral("cups-files.conf"))});
    if (!m_cupsd->waitForStarted(5000))
        return failed(QStringLiteral("cupsd did not start: ") + m_cupsd->errorString());
    qputenv("CUPS_SERVER", QFile::encodeName(socket()));
    CupsClient::resetServerForTests();
    QElapsedTimer t;
    t.start();
    QString out;
    while (t.elapsed() < 15000) {
        if (m_cupsd->state() != QProcess::Running)
            return failed(QStringLiteral("cupsd ended: ") + QString::fromLocal8Bit(m_cupsd->readAll()) + log());
        // A socket file can be left over from a killed scheduler, so its presence is not enough:
        // lpstat must get an answer as well.
        if (QFileInfo::exists(socket()) && run(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &out) &&
            out.contains(QStringLiteral("is running")))
            return true;
        QThread::msleep(20);
    }
    return failed(QStringLiteral("cupsd does not answer: ") + out + log());
}

void PrivateCupsScheduler::stop()
{
    if (!m_cupsd || m_cupsd->state() == QProcess::NotRunning)
        return;
    // A paused scheduler cannot act on this request, so without resume() first the whole 10
    // seconds pass before it is killed.
    m_cupsd->terminate();
    if (!m_cupsd->waitForFinished(10000)) {
        m_cupsd->kill();
        m_cupsd->waitForFinished(5000);
    }
}

// SIGKILL gives cupsd no chance to tidy up, as in a crash. Waiting for the end lets start() follow
// at once on the same folder.
void PrivateCupsScheduler::kill()
{
    if (!m_cupsd || m_cupsd->state() == QProcess::NotRunning)
        return;
    ::kill(pid_t(m_cupsd->processId()), SIGKILL);
    m_cupsd->waitForFinished(5000);
}

qint64 PrivateCupsScheduler::pid() const
{
    return m_cupsd && m_cupsd->state() == QProcess::Running ? m_cupsd->processId() : 0;
}

// A stopped process keeps its listening socket, so clients can still connect but then wait for an
// answer until resume().
void PrivateCupsScheduler::pause()
{
    if (m_cupsd && m_cupsd->state() == QProcess::Running)
        ::kill(pid_t(m_cupsd->processId()), SIGSTOP);
}

void PrivateCupsScheduler::resume()
{
    if (m_cupsd && m_cupsd->state() == QProcess::Running)
        ::kill(pid_t(m_cupsd->processId()), SIGCONT);
}

void PrivateCupsScheduler::release(const QString &queue)
{
    // The file stays, so later jobs on this queue no longer wait. The folder must already have
    // been made by addQueue().
    writeText(path(QStringLiteral("capture/") + queue + QStringLiteral("/release")), QByteArray());
}

int PrivateCupsScheduler::lp(const QString &queue, const QString &file) const
{
    QString out;
    if (!run(QStringLiteral("lp"), {QStringLiteral("-d"), queue, file}, &out))
        return 0;
    // The greedy .* makes the last number count: "request id is a-3-12 (1 file(s))" gives 12, not
    // 3. Zero stands for failure.
    const QRegularExpression id(QStringLiteral("request id is .*-(\\d+) "));
    const QRegularExpressionMatch m = id.match(out);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

QList<int> PrivateCupsScheduler::waitingJobs(const QString &queue) const
{
    QString out;
    run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o"), queue},
        &out);
    QList<int> ids;
    // The name is escaped and anchored, and a space must follow the number, so asking for queue a
    // does not pick up job a-3-12 of queue a-3.
    const QRegularExpression id(QStringLiteral("^") + QRegularExpression::escape(queue) + QStringLiteral("-(\\d+)\\s"),
                                QRegularExpression::MultilineOption);
    for (auto it = id.globalMatch(out); it.hasNext();)
        ids << it.next().captured(1).toInt();
    return ids;
}

// The scheme before the colon is the file name of the backend under bin/backend, and each script
// that needs the folder strips that same prefix from DEVICE_URI. The three must change together.
QString PrivateCupsScheduler::deviceUri(const QString &queue, Backend backend) const
{
    const QString folder = path(QStringLiteral("capture/") + queue);
    switch (backend) {
    case Backend::Failing:
        return QStringLiteral("failing:/");
    case Backend::CaptureThenFailing:
        return QStringLiteral("capturefailing:") + folder;
    case Backend::Slow:
        return QStringLiteral("slow:") + folder;
    case Backend::SlowThenFailing:
        return QStringLiteral("slowfailing:") + folder;
    case Backend::Capture:
        break;
    }
    return QStringLiteral("capture:") + folder;
}

bool PrivateCupsScheduler::addQueue(const QString &name, Backend backend, const QStringList &more)
{
    // The scripts do not create their folder, so it must be there before the first job. The raw
    // model sends the data unfiltered, so the captured file holds the bytes that were submitted.
    QDir(path(QStringLiteral("capture"))).mkpath(name);
    return run(QStringLiteral("lpadmin"),
               QStringList{QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                           deviceUri(name, backend), QStringLiteral("-m"), QStringLiteral("raw")} +
                   more);
}

// True only for a normal exit with code 0 within 15 seconds. The output, errors included, is
// handed over in either case, so a caller can quote it.
bool PrivateCupsScheduler::run(const QString &program, const QStringList &arguments, QString *output) const
{
    QProcess p;
    p.setProcessChannelMode(QProcess::MergedChannels);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("CUPS_SERVER"), socket());
    p.setProcessEnvironment(env);
    p.start(program, arguments);
    const bool ended = p.waitForFinished(15000);
    if (output)
        *output = QString::fromLocal8Bit(p.readAll());
    return ended && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

QStringList PrivateCupsScheduler::captured(const QString &queue) const
{
    const QDir folder(path(QStringLiteral("capture/") + queue));
    QStringList files = folder.entryList({QStringLiteral("*.job")}, QDir::Files);
    // By job id, then each job's prints in their order.
    auto key = [](const QString &f) {
        // 12.job gives (12, 1) and 12.2.job gives (12, 2), so the order is 9.job, 12.job,
        // 12.2.job; sorted as text, 12.2.job would come first.
        return std::pair{f.section('.', 0, 0).toInt(), f.count('.') == 1 ? 1 : f.section('.', 1, 1).toInt()};
    };
    std::sort(files.begin(), files.end(), [&key](const QString &a, const QString &b) { return key(a) < key(b); });
    for (QString &f : files)
        f = folder.filePath(f);
    return files;
}

// Counts all jobs in the folder, not just those since the call. It sleeps without running the
// event loop, so work that needs this thread's loop stands still meanwhile.
bool PrivateCupsScheduler::waitForCaptured(const QString &queue, int count, int timeoutMs) const
{
    QElapsedTimer t;
    t.start();
    while (captured(queue).size() < count) {
        if (t.elapsed() > timeoutMs)
            return false;
        QThread::msleep(20);
    }
    return true;
}

QString PrivateCupsScheduler::unfinishedJobs() const
{
    QString out;
    // Without a queue after -o, lpstat lists the jobs of all queues.
    run(QStringLiteral("lpstat"), {QStringLiteral("-W"), QStringLiteral("not-completed"), QStringLiteral("-o")}, &out);
    return out.trimmed();
}

QString PrivateCupsScheduler::log() const
{
    QFile f(path(QStringLiteral("log/error_log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
}
