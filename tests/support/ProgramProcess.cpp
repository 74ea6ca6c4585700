/*
 * Copies a built program into a test's folder and drives it as a child process. placeIn() must
 * come before start(), which builds the child's environment and launches it from that folder. The
 * caller keeps the QProcess and hands it to the waiting and killing functions, which share one
 * time limit.
 */
#include "support/ProgramProcess.h"

#include "support/StoppedProcess.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <csignal>

#include <unistd.h>

#include <gtest/gtest.h>

namespace {

void place(const QString &from, const QString &to)
{
    QDir().mkpath(QFileInfo(to).absolutePath());
    // A hard link where it can: the program is large and never writes itself.
    if (::link(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        // Taken when linking fails, for instance across file systems. QFile::copy does not
        // overwrite, so an existing target fails the test.
        ASSERT_TRUE(QFile::copy(from, to)) << to.toStdString();
    }
}

} // namespace

void ProgramProcess::placeIn(const QString &programFolder)
{
    const QString portable = QStringLiteral(QUILLANE_PORTABLE_DIR "/");
    QDirIterator it(portable, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString rel = from.mid(portable.size());
        if (rel.startsWith(QLatin1String("Param/")) || rel.startsWith(QLatin1String("Syst/")) ||
            rel == QLatin1String("Quillane"))
            continue;
        ASSERT_NO_FATAL_FAILURE(place(from, programFolder + rel));
    }
    const QString program = programFolder + QStringLiteral("Quillane");
    ASSERT_NO_FATAL_FAILURE(place(QStringLiteral(QUILLANE_TESTHOOKS_DIR "/Quillane"), program));
    ASSERT_TRUE(QFileInfo(program).isExecutable());
}

bool ProgramProcess::start(QProcess &p, const QString &programFolder, const QString &home, const QStringList &switches)
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Switches inherited from the caller's environment would otherwise act on the child as well.
    for (const char *name :
         {"QUILLANE_QUIT_AFTER_FIRST_PAINT", "QUILLANE_CLOSE_AFTER_FIRST_PAINT", "QUILLANE_PRINT_STOP_AT"})
        env.remove(QString::fromLatin1(name));
    for (const QString &s : switches) {
        // Only the first "=" splits: "A=b=c" sets A to "b=c", and a bare "A" sets it to "1".
        const qsizetype eq = s.indexOf(QLatin1Char('='));
        if (eq < 0)
            env.insert(s, QStringLiteral("1"));
        else
            env.insert(s.left(eq), s.mid(eq + 1));
    }
    // Set after the switches, so no switch can override these two.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("CUPS_SERVER"), home + QStringLiteral("/no-cups.sock"));
    p.setProcessEnvironment(env);
    p.setProgram(programFolder + QStringLiteral("Quillane"));
    p.setArguments({});
    p.setWorkingDirectory(programFolder);
    p.start();
    return p.waitForStarted(TimeoutMs);
}

QByteArray ProgramProcess::errorsUntil(QProcess &p, const QByteArray &text)
{
    QByteArray err;
    QElapsedTimer t;
    t.start();
    // Waits in slices of 200 ms, so the process state and the time limit are checked again even
    // when nothing arrives.
    while (!err.contains(text) && p.state() == QProcess::Running && t.elapsed() < TimeoutMs) {
        p.waitForReadyRead(200);
        err += p.readAllStandardError();
    }
    return err + p.readAllStandardError();
}

bool ProgramProcess::stopped(QProcess &p)
{
    return waitUntilStopped(p, TimeoutMs);
}

// The process must still be running: processId() is 0 otherwise, and kill() with 0 signals the
// caller's whole process group. SIGKILL also ends a process held by SIGSTOP.
void ProgramProcess::killByPid(QProcess &p)
{
    ::kill(pid_t(p.processId()), SIGKILL);
    p.waitForFinished(TimeoutMs);
}
