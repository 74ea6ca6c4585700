/*
 * Tests a lock that admits one holder at a time, between objects of one process as well as between
 * processes. Outside contention comes from a helper program whose first output line tells whether
 * it got the lock. The cases go from a plain hand-over, through a helper that ends normally or is
 * killed, to a lock path that cannot be opened.
 */
#include "platform/SingleInstance.h"
#include "support/ProgramFolderFixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

namespace {
class SingleInstanceTest : public ProgramFolderFixture
{
protected:
    // A helper process that tries the lock; its first line says how it went.
    QString startHelper(QProcess &helper)
    {
        helper.start(QStringLiteral(PLATFORM_HELPER), {QStringLiteral("lock")});
        if (!helper.waitForStarted(10000))
            return QStringLiteral("not started");
        // The wait itself reads the pipe, so the body stays empty. If the helper ends or stays
        // silent for 10 s, the loop stops and the returned text matches neither expected word.
        while (!helper.canReadLine() && helper.waitForReadyRead(10000)) {
        }
        return QString::fromUtf8(helper.readLine()).trimmed();
    }
};
} // namespace

TEST_F(SingleInstanceTest, OneHolderAtATimeInTheRuntimeFolder)
{
    SingleInstance first;
    EXPECT_EQ(first.path(), runtimeDir() + QStringLiteral("/MonMtx"));
    ASSERT_TRUE(first.acquire());
    EXPECT_TRUE(QFile::exists(first.path()));
    SingleInstance second;
    EXPECT_FALSE(second.acquire());
    // Finding the lock taken is a refusal, not a failure; failed() is for a lock file that cannot
    // be opened.
    EXPECT_FALSE(second.failed());
    first.release();
    EXPECT_FALSE(first.held());
    EXPECT_TRUE(second.acquire());
    {
        SingleInstance third;
        EXPECT_FALSE(third.acquire());
    }
}

TEST_F(SingleInstanceTest, AnotherProcessIsRefusedWhileTheLockIsHeld)
{
    {
        SingleInstance ours;
        ASSERT_TRUE(ours.acquire());
        QProcess refused;
        EXPECT_EQ(startHelper(refused), QStringLiteral("refused"));
        refused.waitForFinished(10000);
    } // released at destruction

    QProcess holder;
    ASSERT_EQ(startHelper(holder), QStringLiteral("acquired"));
    SingleInstance ours;
    EXPECT_FALSE(ours.acquire());
    holder.closeWriteChannel(); // the helper ends normally
    ASSERT_TRUE(holder.waitForFinished(10000));
    EXPECT_TRUE(ours.acquire());
}

TEST_F(SingleInstanceTest, ACrashedHolderNeverBlocksTheNextStart)
{
    QProcess holder;
    ASSERT_EQ(startHelper(holder), QStringLiteral("acquired"));
    holder.kill();
    ASSERT_TRUE(holder.waitForFinished(10000));
    SingleInstance ours;
    EXPECT_TRUE(ours.acquire());
    ours.release();

    // A lock file left behind naming a process that no longer exists.
    QFile stale(ours.path());
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Linux hands out no pid above 4194304, so no live process can match this one.
    stale.write("999999999\n");
    stale.close();
    ASSERT_TRUE(ours.acquire());
    QFile now(ours.path());
    ASSERT_TRUE(now.open(QIODevice::ReadOnly));
    EXPECT_EQ(now.readAll().trimmed(), QByteArray::number(QCoreApplication::applicationPid()));
}

TEST_F(SingleInstanceTest, ALockFileThatCannotBeOpenedIsAFailure)
{
    // A folder under the lock's name cannot be opened for writing, even by root.
    ASSERT_TRUE(QDir(runtimeDir()).mkdir(QStringLiteral("MonMtx")));
    SingleInstance lock;
    EXPECT_FALSE(lock.acquire());
    EXPECT_TRUE(lock.failed());
}
