#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

// The real program as a process: the program built with its test switches, placed with the
// modules, sounds and documents of the portable folder in a test's program folder (Param/ and
// Syst/ stay the test's own), and started there on the offscreen platform, with no print system
// ("PDF" is then its only printer, so the default).
namespace ProgramProcess {

// A loaded machine starts the program slowly.
constexpr int TimeoutMs = 120000;

// Fails the test (fatally) when a file cannot be placed.
void placeIn(const QString &programFolder);
// Starts the copy in that folder with these test switches ("QUILLANE_PRINT_STOP_AT=numbered",
// "QUILLANE_CLOSE_AFTER_FIRST_PAINT" for "=1") and no others; the process's channels and limits
// are the caller's. Whether it started.
bool start(QProcess &p, const QString &programFolder, const QString &home, const QStringList &switches);
// Its standard error until it holds the text or the program ends.
QByteArray errorsUntil(QProcess &p, const QByteArray &text);
// True once it has stopped itself (SIGSTOP) at its stop point.
bool stopped(QProcess &p);
// SIGKILL by its pid, as at a power cut, then reaped.
void killByPid(QProcess &p);

} // namespace ProgramProcess
