#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// The print jobs of the system's printers, through the CUPS scheduler the system names
// (CUPS_SERVER, client.conf). Each call opens a connection of its own, so a scheduler that went
// away is found out at that call, and gives up after RequestTimeoutSeconds without an answer, so a
// hung scheduler never holds a caller for ever. A call may run on any thread. The texts given back
// are CUPS's own words.
class CupsClient
{
public:
    // Name and value of each job option, as given to cupsPrintFile.
    using Options = QList<QPair<QByteArray, QByteArray>>;

    enum class JobState { Unknown, Pending, Held, Processing, Stopped, Cancelled, Aborted, Completed };

    static constexpr int RequestTimeoutSeconds = 10;

    struct Submitted {
        int jobId = 0;            // 0: no job exists
        QByteArray uuid;          // the job's job-uuid: its id alone may name another job later
        bool unreachable = false; // the scheduler did not answer
        // No job id, yet the whole document went out and the job could not be withdrawn: it may
        // print.
        bool mayPrint = false;
        QString said;           // why not, when jobId is 0
        QString printerMessage; // the printer's state message then, if any
    };

    struct JobStatus {
        JobState state = JobState::Unknown;
        QString message;             // the job's or else the printer's state message
        bool printerStopped = false; // the queue is stopped (disabled, paused)
        bool started = false;        // its processing began: its data may have reached the printer
        bool gone = false;           // the scheduler takes no connection: it is not running
        bool lost = false;           // the scheduler knows no such job, or another job has its id
        QString error;               // why the state is unknown
    };

    // Creates a job titled so on the queue (a name without its instance) and sends the file as its
    // one document, typed by CUPS.
    static Submitted submit(const QString &queue, const QString &title, const QString &file, const Options &options);
    // The job of that id, if it is still the one of that uuid.
    static JobStatus job(const QString &queue, int jobId, const QByteArray &uuid);
    // False, with what CUPS said, when the job could not be cancelled.
    static bool cancel(const QString &queue, int jobId, QString *said);

    // Tests: the next calls on this thread (Qt's printer list included) read CUPS_SERVER again.
    static void resetServerForTests();
};
