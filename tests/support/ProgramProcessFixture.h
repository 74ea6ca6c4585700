#pragma once

#include "support/FileSizeLimit.h"
#include "support/ProgramProcess.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

// A test's program folder (Base: ProgramFolderFixture or one of its fixtures) with the real
// program placed in it to run as a process; the fixture's own window, where Base has one, can be
// started there afterwards as the program's next run.
template <typename Base> class ProgramProcessFixture : public Base
{
protected:
    void SetUp() override
    {
        Base::SetUp();
        if (!this->HasFatalFailure())
            ProgramProcess::placeIn(this->programFolder());
    }

    void TearDown() override
    {
        if (m_process.state() != QProcess::NotRunning)
            ProgramProcess::killByPid(m_process);
        Base::TearDown();
    }

    // Starts the program with these test switches ("NAME" or "NAME=value"); whether it started.
    bool startProgram(QProcess &p, const QStringList &switches)
    {
        return ProgramProcess::start(p, this->programFolder(), this->home(), switches);
    }

    // Starts the program with QUILLANE_PRINT_STOP_AT set to the point, its errors on the test's
    // own: once painted, it prints the cheque of its face as the print button does and stops
    // itself (SIGSTOP) at that point of the print. True once it has stopped there, for the test to
    // look at the files and kill it. A size limit is that of every file it writes.
    bool runUntil(const char *point, qint64 fileSizeLimit = 0)
    {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        if (fileSizeLimit > 0)
            limitFileSize(m_process, fileSizeLimit);
        return startProgram(m_process, {QStringLiteral("QUILLANE_PRINT_STOP_AT=") + QString::fromLatin1(point)}) &&
               ProgramProcess::stopped(m_process);
    }

    // The program of runUntil killed by its pid.
    void kill() { ProgramProcess::killByPid(m_process); }

    QProcess m_process;
};
