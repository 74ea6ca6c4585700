// The ends of a job handed to CUPS, and the later looks at it, against a CUPS scheduler of the
// test's own that writes every job to its disk at once: stopped, killed and started again by its
// pid while the job is on its way. An end that CUPS may still change names the job, which is found
// again by its uuid.
#include "platform/CupsClient.h"
#include "platform/CupsPrinterDevice.h"
#include "support/PrivateCupsScheduler.h"
#include "support/QtPrinters.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QPainter>
#include <QPrinterInfo>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include <signal.h>

using B = Prompter::Button;
using Backend = PrivateCupsScheduler::Backend;
using Step = CupsClient::Step;
using Paper = PrinterDevice::JobEnd::Paper;
using Fate = PrinterDevice::JobLook::Fate;
using JobRef = PrinterDevice::JobRef;

namespace {

const QString kQueue = QStringLiteral("Cheques");
const QString kWaits = QStringLiteral("attend toujours sur l'imprimante Cheques");
const QStringList kAbortJob{QStringLiteral("-o"), QStringLiteral("printer-error-policy=abort-job")};
// A hung request gives up after its timeout; a call makes at most two in a row on a hung scheduler.
const qint64 kBoundMs = 3LL * CupsClient::RequestTimeoutSeconds * 1000 + 5000;
// The window goes on while CUPS does not answer: no wait between two of its rounds of events.
const qint64 kLongestGapMs = 3000;

const char *fateName(Fate f)
{
    switch (f) {
    case Fate::Completed:
        return "Completed";
    case Fate::NeverPrinted:
        return "NeverPrinted";
    case Fate::MayHavePrinted:
        return "MayHavePrinted";
    case Fate::StillHeld:
        return "StillHeld";
    case Fate::NoAnswer:
        break;
    }
    return "NoAnswer";
}

// Sends SIGCONT to a scheduler still stopped after a while, so that a request made without its
// timeout shows as a call that lasted too long instead of a test that never ends.
class Rescue
{
public:
    explicit Rescue(qint64 pid)
        : m_thread([this, pid] {
              std::unique_lock<std::mutex> lock(m_mutex);
              if (!m_ended.wait_for(lock, std::chrono::milliseconds(kBoundMs + 10000), [this] { return m_done; }))
                  ::kill(pid_t(pid), SIGCONT);
          })
    {
    }
    ~Rescue()
    {
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_done = true;
        }
        m_ended.notify_all();
        m_thread.join();
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_ended;
    bool m_done = false;
    std::thread m_thread;
};

class CupsJobTest : public ::testing::Test
{
public:
    void SetUp() override
    {
        if (!PrivateCupsScheduler::installed())
            GTEST_SKIP() << "cupsd is not installed (Debian packages cups-daemon and cups-client)";
        startScheduler();
        if (HasFatalFailure())
            return;
        // Made while the scheduler answers: Qt asks it about the printer on the window's thread.
        device();
        m_clock.onSleep = [this](int index) { onSleep(index); };
    }

    void TearDown() override
    {
        CupsClient::setStepHookForTests({});
        m_clock.onSleep = {};
        if (m_cups)
            m_cups->resume();
        m_device.reset();
        m_cups.reset();
    }

    // A scheduler on fresh folders, writing everything to its disk at once, with the queue.
    void startScheduler()
    {
        m_cups = std::make_unique<PrivateCupsScheduler>();
        m_cups->keepEverythingOnDisk();
        QString error;
        ASSERT_TRUE(m_cups->start(&error)) << error.toStdString();
        ASSERT_TRUE(m_cups->addQueue(kQueue, Backend::Capture));
    }

    // The same scheduler started again on its folders, after kill().
    void restart()
    {
        QString error;
        ASSERT_TRUE(m_cups->start(&error)) << error.toStdString();
    }

    void useBackend(Backend backend, const QStringList &options = {})
    {
        ASSERT_TRUE(
            m_cups->run(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-p"), kQueue, QStringLiteral("-v"),
                                                               m_cups->deviceUri(kQueue, backend)} +
                                                       options));
    }
    void cups(const QString &program, const QStringList &arguments)
    {
        QString out;
        ASSERT_TRUE(m_cups->run(program, arguments, &out)) << out.toStdString();
    }

    CupsPrinterDevice &device()
    {
        if (!m_device)
            m_device = std::make_unique<CupsPrinterDevice>(kQueue, QPrinterInfo::printerInfo(kQueue));
        return *m_device;
    }

    // Runs a call of the device: how long it took, and the longest time the window went without
    // processing its events meanwhile.
    template <class F> auto timed(F call)
    {
        m_longestGap = 0;
        QElapsedTimer t;
        t.start();
        m_gapTimer.start();
        auto result = call();
        m_elapsed = t.elapsed();
        m_longestGap = qMax(m_longestGap, m_gapTimer.elapsed());
        m_gapTimer.invalidate();
        EXPECT_LT(m_elapsed, kBoundMs) << "a request to CUPS went on without its timeout";
        EXPECT_LT(m_longestGap, kLongestGapMs) << "the window waited for CUPS";
        return result;
    }

    // One page as the program prints it, followed to its end.
    PrinterDevice::JobEnd print()
    {
        QString error;
        EXPECT_TRUE(device().beginJob(QStringLiteral("Quillane"), &error)) << error.toStdString();
        if (QPainter *p = device().canvas())
            p->drawText(200, 200, QStringLiteral("Chèque n° 0000100"));
        return timed([this] { return device().endJobFollowed(); });
    }

    // A job of the test's own, made as the program makes its jobs: its id and uuid.
    JobRef submit()
    {
        const QString file =
            QDir(QDir::tempPath()).filePath(QStringLiteral("cheque-%1.txt").arg(qApp->applicationPid()));
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("Chèque n° 0000100\n");
        f.close();
        const CupsClient::Submitted s = CupsClient::submit(kQueue, QStringLiteral("Quillane"), file, {});
        QFile::remove(file);
        EXPECT_GT(s.jobId, 0) << s.said.toStdString();
        JobRef ref;
        ref.printer = ref.queue = kQueue;
        ref.id = s.jobId;
        ref.uuid = s.uuid;
        return ref;
    }

    PrinterDevice::JobLook lookUp(const JobRef &job)
    {
        return timed([&] { return device().lookUp(job); });
    }
    PrinterDevice::JobLook withdraw(const JobRef &job)
    {
        return timed([&] { return device().withdraw(job); });
    }
    // Looks until the job's fate is that one, as it moves on for real.
    PrinterDevice::JobLook lookUpUntil(const JobRef &job, Fate fate)
    {
        QElapsedTimer t;
        t.start();
        PrinterDevice::JobLook l = lookUp(job);
        while (l.fate != fate && t.elapsed() < 20000) {
            QThread::msleep(100);
            l = lookUp(job);
        }
        return l;
    }

    // The job's state as CUPS says it, waited for until it is that one.
    bool waitForState(const JobRef &job, CupsClient::JobState state)
    {
        QElapsedTimer t;
        t.start();
        while (CupsClient::job(kQueue, job.id, job.uuid).state != state) {
            if (t.elapsed() > 20000)
                return false;
            QThread::msleep(20);
        }
        return true;
    }

    // What the world does at each look of the program at the job, on the window's thread.
    std::function<void()> atPoll;

    // What the world does just before the program's next call reaches that step; the call waits
    // meanwhile. Run on the window's thread, inside the program's wait for the answer.
    void atStep(Step step, std::function<void()> action)
    {
        auto armed = std::make_shared<Armed>();
        armed->step = step;
        armed->action = std::move(action);
        m_armed = armed;
        CupsClient::setStepHookForTests([armed](Step reached) {
            if (reached != armed->step || armed->state.exchange(1) != 0)
                return;
            // Bounded: a call made on the window's thread never lets the action run.
            for (int i = 0; i < 5000 && armed->state.load() != 2; ++i)
                QThread::msleep(2);
        });
    }

    // The action armed last ran where it was meant to.
    bool armedRan() const { return !m_armed || m_armed->state.load() == 2; }

    // The program's looks at the job, counted as they go out.
    void countLooks()
    {
        CupsClient::setStepHookForTests([this](Step reached) {
            if (reached == Step::Look)
                ++m_looks;
        });
    }

    TestClock m_clock;
    ScriptedPrompter m_prompter;
    std::unique_ptr<PrivateCupsScheduler> m_cups;
    std::unique_ptr<CupsPrinterDevice> m_device;
    std::atomic<int> m_looks{0};
    qint64 m_elapsed = 0;

private:
    struct Armed {
        Step step;
        std::function<void()> action;
        std::atomic<int> state{0}; // armed, reached, done
    };

    void onSleep(int index)
    {
        if (m_gapTimer.isValid())
            m_longestGap = qMax(m_longestGap, m_gapTimer.elapsed());
        const int ms = m_clock.sleeps()[index];
        // Each pause between two looks takes real time, so CUPS moves on meanwhile.
        if (ms == CupsPrinterDevice::PollMs) {
            QThread::msleep(40);
            if (atPoll)
                atPoll();
        } else {
            QThread::msleep(2);
        }
        if (m_armed && m_armed->state.load() == 1) {
            m_armed->action();
            m_armed->state.store(2);
        }
        m_gapTimer.start();
    }

    std::shared_ptr<Armed> m_armed;
    QElapsedTimer m_gapTimer;
    qint64 m_longestGap = 0;
};

// How a job of the program ends as the world acts on its way, and what then becomes of it.
struct EndCase {
    const char *name;
    std::function<void(CupsJobTest &)> arrange; // the queue, the prompts, what happens on the way
    Paper paper;
    bool named; // the end names the job: CUPS may still print it
    QStringList told;
    QStringList notTold;
    std::function<void(CupsJobTest &, const JobRef &)> later;
};

void PrintTo(const EndCase &c, std::ostream *os)
{
    *os << c.name;
}

class CupsJobEndTest : public CupsJobTest, public ::testing::WithParamInterface<EndCase>
{
};

const QStringList kNoCupsWords{QStringLiteral("«")};

// Stops the queue and kills the scheduler once it holds the job (waiting, on its disk).
void killOnceItWaits(CupsJobTest &t)
{
    t.cups(QStringLiteral("cupsdisable"), {kQueue});
    t.atPoll = [&t, done = false]() mutable {
        if (!done && !t.m_cups->waitingJobs(kQueue).isEmpty()) {
            done = true;
            t.m_cups->kill();
        }
    };
}

// The user gives the waiting job up.
void giveUp(CupsJobTest &t)
{
    t.cups(QStringLiteral("cupsdisable"), {kQueue});
    t.m_prompter.expectMessage(kWaits, B::No);
}

} // namespace

TEST_P(CupsJobEndTest, EndsAsCupsLeftItAndIsFoundAgainByItsUuid)
{
    const EndCase &c = GetParam();
    c.arrange(*this);
    if (HasFatalFailure())
        return;
    std::unique_ptr<Rescue> rescue = std::make_unique<Rescue>(m_cups->pid());
    const PrinterDevice::JobEnd end = print();
    rescue.reset();
    EXPECT_TRUE(armedRan()) << "the world did not act while the program waited for CUPS";
    EXPECT_EQ(m_prompter.pending(), 0);
    EXPECT_EQ(end.paper, c.paper) << end.said.toStdString();
    for (const QString &t : c.told)
        EXPECT_TRUE(end.said.contains(t)) << "missing: " << t.toStdString() << "\nin: " << end.said.toStdString();
    for (const QString &t : c.notTold)
        EXPECT_FALSE(end.said.contains(t)) << "not CUPS's words: " << end.said.toStdString();
    EXPECT_EQ(end.job.valid(), c.named) << end.said.toStdString();
    if (c.named) {
        EXPECT_EQ(end.job.printer, kQueue);
        EXPECT_EQ(end.job.queue, kQueue);
        EXPECT_GT(end.job.id, 0);
    }
    CupsClient::setStepHookForTests({});
    atPoll = {};
    if (c.later && !HasFailure())
        c.later(*this, end.job);
}

INSTANTIATE_TEST_SUITE_P(
    Cups, CupsJobEndTest,
    ::testing::Values(
        // Stopped once the whole document went out, before CUPS took it: it prints when CUPS goes on.
        EndCase{"StoppedOnceItsDocumentWentOut",
                [](CupsJobTest &t) { t.atStep(Step::DocumentSent, [&t] { t.m_cups->pause(); }); },
                Paper::Unknown,
                true,
                {QStringLiteral("a été envoyé en entier à l'imprimante Cheques, mais CUPS n'a pas confirmé l'avoir "
                                "reçu."),
                 QStringLiteral("Il n'a pas pu être retiré de la file d'attente : il peut encore s'imprimer.")},
                kNoCupsWords,
                [](CupsJobTest &t, const JobRef &job) {
                    t.m_cups->resume();
                    const PrinterDevice::JobLook l = t.lookUpUntil(job, Fate::Completed);
                    EXPECT_EQ(l.fate, Fate::Completed) << l.said.toStdString();
                    EXPECT_TRUE(l.answered);
                    EXPECT_EQ(t.m_cups->captured(kQueue).size(), 1);
                }},
        // Killed while the job waits on its disk: started again, it restores the job, which prints
        // once the queue goes on.
        EndCase{"KilledWhileItWaits",
                killOnceItWaits,
                Paper::Unknown,
                true,
                {QStringLiteral("Le système d'impression CUPS s'est arrêté pendant le travail d'impression n° 1 sur "
                                "l'imprimante Cheques : il a pu s'imprimer.")},
                kNoCupsWords,
                [](CupsJobTest &t, const JobRef &job) {
                    EXPECT_EQ(t.lookUp(job).fate, Fate::NoAnswer);
                    t.restart();
                    const PrinterDevice::JobLook held = t.lookUp(job);
                    EXPECT_EQ(held.fate, Fate::StillHeld) << fateName(held.fate) << ' ' << held.said.toStdString();
                    EXPECT_TRUE(held.said.contains(QStringLiteral("la file d'attente de l'imprimante est arrêtée")))
                        << held.said.toStdString();
                    t.cups(QStringLiteral("cupsenable"), {kQueue});
                    const PrinterDevice::JobLook printed = t.lookUpUntil(job, Fate::Completed);
                    EXPECT_EQ(printed.fate, Fate::Completed) << printed.said.toStdString() << '\n'
                                                             << t.m_cups->log().toStdString();
                    EXPECT_EQ(t.m_cups->captured(kQueue).size(), 1);
                }},
        EndCase{"KilledWhileItWaitsThenWithdrawn",
                killOnceItWaits,
                Paper::Unknown,
                true,
                {QStringLiteral("s'est arrêté pendant le travail d'impression")},
                kNoCupsWords,
                [](CupsJobTest &t, const JobRef &job) {
                    t.restart();
                    const PrinterDevice::JobLook w = t.withdraw(job);
                    EXPECT_EQ(w.fate, Fate::NeverPrinted) << fateName(w.fate) << ' ' << w.said.toStdString();
                    EXPECT_TRUE(w.answered);
                    EXPECT_EQ(w.said, QStringLiteral("Le travail d'impression n° 1 a été retiré de la file d'attente "
                                                     "de l'imprimante Cheques : il ne sera pas imprimé."));
                    t.cups(QStringLiteral("cupsenable"), {kQueue});
                    EXPECT_EQ(t.lookUp(job).fate, Fate::NeverPrinted);
                    EXPECT_EQ(t.m_cups->waitingJobs(kQueue), QList<int>());
                }},
        // Killed while its backend prints: the backend ends alone, and the job CUPS restores prints
        // the cheque a second time.
        EndCase{"KilledWhileItsBackendPrints",
                [](CupsJobTest &t) {
                    t.useBackend(Backend::Slow);
                    t.atPoll = [&t, done = false]() mutable {
                        if (!done && t.m_cups->captured(kQueue).size() == 1) {
                            done = true;
                            t.m_cups->kill();
                            t.m_cups->release(kQueue);
                        }
                    };
                },
                Paper::Unknown,
                true,
                {QStringLiteral("s'est arrêté pendant le travail d'impression n° 1 sur l'imprimante Cheques")},
                kNoCupsWords,
                [](CupsJobTest &t, const JobRef &job) {
                    t.restart();
                    const PrinterDevice::JobLook l = t.lookUpUntil(job, Fate::Completed);
                    EXPECT_EQ(l.fate, Fate::Completed) << l.said.toStdString();
                    EXPECT_EQ(t.m_cups->captured(kQueue).size(), 2);
                }},
        // A scheduler on other folders gives the job's id to another job: that one is not it, and
        // is left alone.
        EndCase{"KilledThenAnotherJobGetsItsId",
                killOnceItWaits,
                Paper::Unknown,
                true,
                {QStringLiteral("s'est arrêté pendant le travail d'impression n° 1")},
                kNoCupsWords,
                [](CupsJobTest &t, const JobRef &job) {
                    t.m_device.reset();
                    t.m_cups.reset();
                    t.startScheduler();
                    t.cups(QStringLiteral("cupsdisable"), {kQueue});
                    const JobRef other = t.submit();
                    ASSERT_EQ(other.id, job.id);
                    const PrinterDevice::JobLook l = t.lookUp(job);
                    EXPECT_EQ(l.fate, Fate::MayHavePrinted) << fateName(l.fate);
                    EXPECT_TRUE(l.answered);
                    EXPECT_TRUE(l.said.contains(QStringLiteral("CUPS ne connaît plus le travail d'impression n° 1")))
                        << l.said.toStdString();
                    EXPECT_EQ(t.withdraw(job).fate, Fate::MayHavePrinted);
                    EXPECT_EQ(t.m_cups->waitingJobs(kQueue), QList<int>{other.id});
                }},
        // Hung while the user reads the question: the withdrawal gets no answer.
        EndCase{"HungWhileTheUserAnswers",
                [](CupsJobTest &t) {
                    giveUp(t);
                    t.m_prompter.whileOpen = [&t](const ScriptedPrompter::Record &) { t.m_cups->pause(); };
                },
                Paper::Unknown,
                true,
                {QStringLiteral("Vous avez abandonné le travail d'impression n° 1 sur l'imprimante Cheques. Il n'a "
                                "pas pu être retiré de la file d'attente : il peut encore s'imprimer.")},
                kNoCupsWords,
                [](CupsJobTest &t, const JobRef &job) {
                    t.m_prompter.whileOpen = {};
                    EXPECT_EQ(t.lookUp(job).fate, Fate::NoAnswer);
                    t.m_cups->resume();
                    EXPECT_EQ(t.lookUp(job).fate, Fate::StillHeld);
                    EXPECT_EQ(t.withdraw(job).fate, Fate::NeverPrinted);
                }},
        // Hung just as the cancel goes out.
        EndCase{"HungAtTheCancel",
                [](CupsJobTest &t) {
                    giveUp(t);
                    t.atStep(Step::Cancel, [&t] { t.m_cups->pause(); });
                },
                Paper::Unknown,
                true,
                {QStringLiteral("Vous avez abandonné le travail d'impression n° 1 sur l'imprimante Cheques. Il n'a "
                                "pas pu être retiré de la file d'attente : il peut encore s'imprimer.")},
                kNoCupsWords,
                [](CupsJobTest &t, const JobRef &job) {
                    t.m_cups->resume();
                    const PrinterDevice::JobLook w = t.withdraw(job);
                    EXPECT_EQ(w.fate, Fate::NeverPrinted) << fateName(w.fate) << ' ' << w.said.toStdString();
                }},
        // Hung before the job exists: it never gets its document.
        EndCase{"HungAtTheSubmit",
                [](CupsJobTest &t) { t.atStep(Step::Create, [&t] { t.m_cups->pause(); }); },
                Paper::NotPrinted,
                false,
                {QStringLiteral("Le système d'impression CUPS ne répond pas : le travail n'a pas pu être envoyé à "
                                "l'imprimante Cheques.")},
                kNoCupsWords,
                {}},
        // Its data went out, the look saw it printing, then the backend failed.
        EndCase{"ProcessingThenAborted",
                [](CupsJobTest &t) {
                    t.useBackend(Backend::SlowThenFailing, kAbortJob);
                    t.countLooks();
                    t.atPoll = [&t, looksAtCopy = -1]() mutable {
                        if (t.m_cups->captured(kQueue).isEmpty())
                            return;
                        if (looksAtCopy < 0)
                            looksAtCopy = t.m_looks;
                        // The look that went out after the copy was answered: the next one went out.
                        else if (t.m_looks >= looksAtCopy + 2)
                            t.m_cups->release(kQueue);
                    };
                },
                Paper::Unknown,
                false,
                {QStringLiteral("L'impression sur l'imprimante Cheques n'a pas abouti : CUPS a abandonné le travail "
                                "n° 1 alors que son impression avait commencé (« Fin de ruban »)")},
                {},
                [](CupsJobTest &t, const JobRef &) {
                    EXPECT_GE(t.m_looks, 3);
                    EXPECT_EQ(t.m_cups->captured(kQueue).size(), 1);
                }},
        // The job completes between the look after the user's answer and the cancel.
        EndCase{"CompletedJustBeforeTheCancel",
                [](CupsJobTest &t) {
                    giveUp(t);
                    t.atStep(Step::Cancel, [&t] {
                        t.cups(QStringLiteral("cupsenable"), {kQueue});
                        EXPECT_TRUE(t.m_cups->waitForCaptured(kQueue, 1));
                        for (int i = 0; i < 500 && !t.m_cups->unfinishedJobs().isEmpty(); ++i)
                            QThread::msleep(10);
                    });
                },
                Paper::Printed,
                false,
                {QStringLiteral("Le travail d'impression n° 1 s'est achevé sur l'imprimante Cheques avant d'avoir pu "
                                "être retiré de la file d'attente : il est imprimé.")},
                {},
                [](CupsJobTest &t, const JobRef &) { EXPECT_EQ(t.m_cups->captured(kQueue).size(), 1); }},
        // Given up while it waits: CUPS confirms it cancelled it before it printed.
        EndCase{"GivenUpWhileItWaits",
                giveUp,
                Paper::NotPrinted,
                false,
                {QStringLiteral("Il a été retiré de la file d'attente : il ne sera pas imprimé.")},
                {},
                [](CupsJobTest &t, const JobRef &) {
                    t.cups(QStringLiteral("cupsenable"), {kQueue});
                    EXPECT_EQ(t.m_cups->waitingJobs(kQueue), QList<int>());
                }}),
    [](const ::testing::TestParamInfo<EndCase> &info) { return std::string(info.param.name); });

namespace {

enum class Call { LookUp, Withdraw };

// A job of the test's own in a state CUPS may answer, and what a look at it or its withdrawal says.
struct LookCase {
    const char *name;
    Call call;
    std::function<void(CupsJobTest &, JobRef &)> prepare;
    Fate fate;
    bool answered;
    QStringList told;
    std::function<void(CupsJobTest &, const JobRef &)> after;
};

void PrintTo(const LookCase &c, std::ostream *os)
{
    *os << c.name;
}

class CupsJobLookTest : public CupsJobTest, public ::testing::WithParamInterface<LookCase>
{
};

void waiting(CupsJobTest &t, JobRef &job)
{
    t.cups(QStringLiteral("cupsdisable"), {kQueue});
    job = t.submit();
}

void completed(CupsJobTest &t, JobRef &job)
{
    job = t.submit();
    ASSERT_TRUE(t.waitForState(job, CupsClient::JobState::Completed));
}

void printing(CupsJobTest &t, JobRef &job)
{
    t.useBackend(Backend::Slow);
    job = t.submit();
    ASSERT_TRUE(t.m_cups->waitForCaptured(kQueue, 1));
    ASSERT_TRUE(t.waitForState(job, CupsClient::JobState::Processing));
}

// The id names another job of the scheduler, which waits.
void anotherJob(CupsJobTest &t, JobRef &job)
{
    waiting(t, job);
    job.uuid = "urn:uuid:00000000-0000-0000-0000-000000000000";
}

void hung(CupsJobTest &t, JobRef &job)
{
    waiting(t, job);
    t.m_cups->pause();
}

void gone(CupsJobTest &t, JobRef &job)
{
    waiting(t, job);
    t.m_cups->stop();
}

void stillWaiting(CupsJobTest &t, const JobRef &job)
{
    t.m_cups->resume();
    EXPECT_EQ(t.m_cups->waitingJobs(kQueue), QList<int>{job.id});
}

} // namespace

TEST_P(CupsJobLookTest, SaysWhatCupsAnswers)
{
    const LookCase &c = GetParam();
    JobRef job;
    c.prepare(*this, job);
    if (HasFatalFailure())
        return;
    std::unique_ptr<Rescue> rescue;
    if (m_cups->pid())
        rescue = std::make_unique<Rescue>(m_cups->pid());
    const PrinterDevice::JobLook l = c.call == Call::LookUp ? lookUp(job) : withdraw(job);
    rescue.reset();
    EXPECT_TRUE(armedRan()) << "the world did not act while the program waited for CUPS";
    EXPECT_EQ(l.fate, c.fate) << fateName(l.fate) << ' ' << l.said.toStdString();
    EXPECT_EQ(l.answered, c.answered) << l.said.toStdString();
    for (const QString &t : c.told)
        EXPECT_TRUE(l.said.contains(t)) << "missing: " << t.toStdString() << "\nin: " << l.said.toStdString();
    if (!l.answered) {
        EXPECT_FALSE(l.said.contains(QStringLiteral("«"))) << l.said.toStdString();
    }
    CupsClient::setStepHookForTests({});
    if (c.after)
        c.after(*this, job);
}

INSTANTIATE_TEST_SUITE_P(
    Cups, CupsJobLookTest,
    ::testing::Values(
        LookCase{"Completed",
                 Call::LookUp,
                 completed,
                 Fate::Completed,
                 true,
                 {QStringLiteral("Le travail d'impression n° 1 s'est achevé sur l'imprimante Cheques : il est "
                                 "imprimé.")},
                 {}},
        LookCase{"WaitingOnAStoppedQueue",
                 Call::LookUp,
                 waiting,
                 Fate::StillHeld,
                 true,
                 {QStringLiteral("Le travail d'impression n° 1 attend toujours sur l'imprimante Cheques : il est en "
                                 "attente, la file d'attente de l'imprimante est arrêtée")},
                 {}},
        LookCase{"Held",
                 Call::LookUp,
                 [](CupsJobTest &t, JobRef &job) {
                     waiting(t, job);
                     t.cups(QStringLiteral("lp"),
                            {QStringLiteral("-i"), QStringLiteral("%1-%2").arg(kQueue).arg(job.id),
                             QStringLiteral("-H"), QStringLiteral("indefinite")});
                 },
                 Fate::StillHeld,
                 true,
                 {QStringLiteral("il est retenu dans la file d'attente")},
                 {}},
        LookCase{"Printing",
                 Call::LookUp,
                 printing,
                 Fate::StillHeld,
                 true,
                 {QStringLiteral("il est en cours d'impression")},
                 {}},
        LookCase{"CancelledBeforeItPrinted",
                 Call::LookUp,
                 [](CupsJobTest &t, JobRef &job) {
                     waiting(t, job);
                     t.cups(QStringLiteral("cancel"), {QStringLiteral("%1-%2").arg(kQueue).arg(job.id)});
                 },
                 Fate::NeverPrinted,
                 true,
                 {QStringLiteral("CUPS a annulé le travail d'impression n° 1 de l'imprimante Cheques avant que son "
                                 "impression ne commence")},
                 {}},
        LookCase{"CancelledWhilePrinting",
                 Call::LookUp,
                 [](CupsJobTest &t, JobRef &job) {
                     printing(t, job);
                     t.cups(QStringLiteral("cancel"), {QStringLiteral("%1-%2").arg(kQueue).arg(job.id)});
                     ASSERT_TRUE(t.waitForState(job, CupsClient::JobState::Cancelled));
                 },
                 Fate::MayHavePrinted,
                 true,
                 {QStringLiteral("alors que son impression avait commencé")},
                 {}},
        LookCase{"AbortedOnceItsDataWentOut",
                 Call::LookUp,
                 [](CupsJobTest &t, JobRef &job) {
                     t.useBackend(Backend::CaptureThenFailing, kAbortJob);
                     job = t.submit();
                     ASSERT_TRUE(t.waitForState(job, CupsClient::JobState::Aborted));
                 },
                 Fate::MayHavePrinted,
                 true,
                 {QStringLiteral("CUPS a abandonné le travail d'impression n° 1 de l'imprimante Cheques alors que son "
                                 "impression avait commencé (« Fin de ruban »)")},
                 {}},
        LookCase{"AnotherJobHasItsId",
                 Call::LookUp,
                 anotherJob,
                 Fate::MayHavePrinted,
                 true,
                 {QStringLiteral("CUPS ne connaît plus le travail d'impression n° 1")},
                 {}},
        LookCase{"UnknownToTheScheduler",
                 Call::LookUp,
                 [](CupsJobTest &t, JobRef &job) {
                     completed(t, job);
                     job.id = 4242;
                 },
                 Fate::MayHavePrinted,
                 true,
                 {QStringLiteral("CUPS ne connaît plus le travail d'impression n° 4242")},
                 {}},
        LookCase{"SchedulerHung",
                 Call::LookUp,
                 hung,
                 Fate::NoAnswer,
                 false,
                 {QStringLiteral("Le système d'impression CUPS ne répond pas")},
                 {}},
        LookCase{"SchedulerGone",
                 Call::LookUp,
                 gone,
                 Fate::NoAnswer,
                 false,
                 {QStringLiteral("Le système d'impression CUPS est arrêté")},
                 {}},
        LookCase{"WithdrawnWhileWaiting",
                 Call::Withdraw,
                 waiting,
                 Fate::NeverPrinted,
                 true,
                 {QStringLiteral("Le travail d'impression n° 1 a été retiré de la file d'attente de l'imprimante "
                                 "Cheques : il ne sera pas imprimé.")},
                 [](CupsJobTest &, const JobRef &job) {
                     EXPECT_EQ(CupsClient::job(kQueue, job.id, job.uuid).state, CupsClient::JobState::Cancelled);
                 }},
        LookCase{"WithdrawnWhilePrinting",
                 Call::Withdraw,
                 printing,
                 Fate::MayHavePrinted,
                 true,
                 {QStringLiteral("alors que son impression avait commencé")},
                 {}},
        LookCase{"WithdrawnOnceCompleted", Call::Withdraw, completed, Fate::Completed, true, {}, {}},
        // Only the job of that uuid is cancelled.
        LookCase{"WithdrawingWhenAnotherJobHasItsId",
                 Call::Withdraw,
                 anotherJob,
                 Fate::MayHavePrinted,
                 true,
                 {QStringLiteral("CUPS ne connaît plus le travail d'impression n° 1")},
                 stillWaiting},
        LookCase{"WithdrawingOnAHungScheduler",
                 Call::Withdraw,
                 hung,
                 Fate::NoAnswer,
                 false,
                 {QStringLiteral("Le système d'impression CUPS ne répond pas")},
                 stillWaiting},
        LookCase{"WithdrawingWhenTheCancelGetsNoAnswer",
                 Call::Withdraw,
                 [](CupsJobTest &t, JobRef &job) {
                     waiting(t, job);
                     t.atStep(Step::Cancel, [&t] { t.m_cups->pause(); });
                 },
                 Fate::NoAnswer,
                 false,
                 {QStringLiteral("CUPS n'a pas répondu à la demande de retrait du travail d'impression n° 1 de "
                                 "l'imprimante Cheques : il peut encore s'imprimer.")},
                 {}},
        LookCase{"WithdrawingWhenTheSchedulerIsGone",
                 Call::Withdraw,
                 gone,
                 Fate::NoAnswer,
                 false,
                 {QStringLiteral("Le système d'impression CUPS est arrêté")},
                 {}}),
    [](const ::testing::TestParamInfo<LookCase> &info) { return std::string(info.param.name); });

// While an earlier job is looked at or withdrawn, what runs meanwhile on the window's thread (a
// series' timer) starts no job on the printer.
TEST_F(CupsJobTest, NoJobStartsWhileAnEarlierOneIsLookedAt)
{
    JobRef job;
    waiting(*this, job);
    for (const Call call : {Call::LookUp, Call::Withdraw}) {
        QString refused;
        bool started = true;
        atStep(Step::Look, [&] { started = device().beginJob(QStringLiteral("Quillane"), &refused); });
        const PrinterDevice::JobLook l = call == Call::LookUp ? lookUp(job) : withdraw(job);
        EXPECT_TRUE(armedRan());
        EXPECT_FALSE(started);
        EXPECT_EQ(refused, QStringLiteral("L'imprimante Cheques est déjà en cours d'impression."));
        EXPECT_EQ(l.fate, call == Call::LookUp ? Fate::StillHeld : Fate::NeverPrinted) << l.said.toStdString();
        device().abortJob();
    }
}

// What the user types while an earlier job is looked at again or withdrawn reaches no window: the
// cheque in hand must not change before its number is known. Once CUPS answered, keys go through.
TEST_F(CupsJobTest, TheWindowsTakeNoKeyWhileAnEarlierJobIsLookedAt)
{
    JobRef job;
    waiting(*this, job);
    QLineEdit edit;
    edit.show();
    QApplication::setActiveWindow(&edit);
    edit.setFocus();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&edit));
    for (const Call call : {Call::LookUp, Call::Withdraw}) {
        edit.clear();
        atStep(Step::Look, [&] { QTest::keyClick(edit.windowHandle(), Qt::Key_A); });
        const PrinterDevice::JobLook l = call == Call::LookUp ? lookUp(job) : withdraw(job);
        EXPECT_TRUE(armedRan());
        EXPECT_EQ(edit.text(), QString()) << fateName(l.fate);
        QTest::keyClick(edit.windowHandle(), Qt::Key_B);
        EXPECT_EQ(edit.text(), QStringLiteral("b"));
    }
}
