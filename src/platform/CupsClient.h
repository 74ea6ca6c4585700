#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <functional>

// The print jobs of the system's printers, through the CUPS scheduler the system names
// (CUPS_SERVER, client.conf). Each call opens a connection of its own, so a scheduler that went
// away is found out at that call, and gives up after RequestTimeoutSeconds without an answer, so a
// hung scheduler never holds a caller for ever. A call may run on any thread. The texts given back
// are CUPS's own words only where the scheduler answered.
class CupsClient
{
public:
    // Name and value of each job option, as given to cupsPrintFile.
    using Options = QList<QPair<QByteArray, QByteArray>>;

    enum class JobState { Unknown, Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed };

    static constexpr int RequestTimeoutSeconds = 10;

    struct Submitted {
        int jobId = 0;            // 0: no job exists, unless mayPrint
        QByteArray uuid;          // the job's job-uuid: its id alone may name another job later
        bool unreachable = false; // the scheduler took no connection or did not answer
        // The whole document went out but the scheduler did not answer it: the job of jobId and
        // uuid may print once it does.
        bool mayPrint = false;
        QString said;           // why not, when jobId is 0
        QString printerMessage; // the printer's state message then, if any
    };

    struct JobStatus {
        JobState state = JobState::Unknown;
        bool answered = false;       // the scheduler answered the look
        QString message;             // the job's or else the printer's state message
        bool printerStopped = false; // the queue is stopped (disabled, paused)
        bool started = false;        // its processing began: its data may have reached the printer
        bool gone = false;           // the scheduler takes no connection: it is not running
        bool lost = false;           // the scheduler knows no such job, or another job has its id
        QString error;               // why the state is unknown; the scheduler's words when answered
    };

    struct Withdrawal {
        JobStatus before;       // the job as the scheduler told it first
        bool asked = false;     // a cancel went out: the job was still to print
        bool answered = false;  // the scheduler answered the cancel
        bool cancelled = false; // it cancelled the job
        QString said;           // its words when it refused
        JobStatus after;        // the job after the cancel; as before when none went out
    };

    // Creates a job titled so on the queue (a name without its instance) and sends the file as its
    // one document, typed by CUPS.
    static Submitted submit(const QString &queue, const QString &title, const QString &file, const Options &options);
    // The job of that id, if it is still the one of that uuid.
    static JobStatus job(const QString &queue, int jobId, const QByteArray &uuid);
    // Cancels the job of that id only while it is the one of that uuid and has not ended, then
    // looks at it again.
    static Withdrawal withdraw(const QString &queue, int jobId, const QByteArray &uuid);

    // Tests: the next calls on this thread (Qt's printer list included) read CUPS_SERVER again.
    static void resetServerForTests();

    // The requests a call makes; DocumentSent is reached once the whole document went out, before
    // its answer is read.
    enum class Step { Create, Look, Document, DocumentSent, Cancel };
    // Tests: called on the calling thread before each step, so that a test can make the scheduler
    // hang or move on exactly there. An empty function removes it.
    static void setStepHookForTests(std::function<void(Step)> hook);
};
