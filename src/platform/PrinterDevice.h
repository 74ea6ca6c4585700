#pragma once

#include <QByteArray>
#include <QString>

class QPainter;

// One printer as the print code sees it: its device capabilities and a canvas for one job at a
// time. Capabilities follow the orientation chosen for the next job. The canvas works in device
// pixels with its origin at the top-left corner of the printable area, so what is drawn at
// (0, 0) lands physicalOffsetX/Y pixels from the corner of the paper.
class PrinterDevice
{
public:
    virtual ~PrinterDevice() = default;

    virtual QString name() const = 0;

    // Dots per inch across and down.
    virtual int dpiX() const = 0;
    virtual int dpiY() const = 0;
    // Distance from the paper's corner to the printable area, in device pixels.
    virtual int physicalOffsetX() const = 0;
    virtual int physicalOffsetY() const = 0;
    // The whole sheet, in device pixels.
    virtual int physicalWidth() const = 0;
    virtual int physicalHeight() const = 0;
    // The printable area, in device pixels.
    virtual int printableWidth() const = 0;
    virtual int printableHeight() const = 0;

    // Orientation of the sheet for the jobs that start from now on; ignored while printing.
    virtual void setLandscape(bool landscape) = 0;
    virtual bool landscape() const = 0;

    // Starts a job titled with the document name. False, with a French message, when the job
    // cannot start (then nothing is printing).
    virtual bool beginJob(const QString &documentName, QString *error = nullptr) = 0;
    // The painter of the running job; null while not printing.
    virtual QPainter *canvas() = 0;
    virtual bool newPage() = 0;
    // Ends the job and hands it over; a system printer's returns once the job is printed. False,
    // with a French message, when it could not be handed over or printed (then nothing counts).
    virtual bool endJob(QString *error = nullptr) = 0;

    // A job handed to a printing system that may hold it after its end was told: the scheduler
    // lost from sight, a withdrawal it did not confirm, a job it keeps on its disk and may restore.
    // Named by its uuid, since its id alone may name another job later.
    struct JobRef {
        QString printer; // the device's name()
        QString queue;   // the scheduler's queue
        int id = 0;
        QByteArray uuid;
        bool valid() const { return !uuid.isEmpty(); }
    };

    // What became of the paper of a job that ended.
    struct JobEnd {
        enum class Paper { Printed, NotPrinted, Unknown };
        Paper paper = Paper::NotPrinted;
        // French: why not printed, why the printing system cannot say, or a notice about a job that
        // printed (empty when there is nothing to tell).
        QString said;
        // Set while the printing system may still print this job (again): its end is then not final.
        JobRef job;
    };

    // A later look at a job of JobRef, made off the window's thread and bounded in time.
    struct JobLook {
        enum class Fate {
            Completed,      // the scheduler, answering, says it printed
            NeverPrinted,   // it ended (cancelled, aborted, withdrawn) before its printing began
            MayHavePrinted, // it ended, or is no longer known, after its data may have gone out; it prints no more
            StillHeld,      // the scheduler holds it (pending, held, processing, stopped): it may print
            NoAnswer,       // the scheduler is unreachable or did not answer in time: it may print
        };
        Fate fate = Fate::NoAnswer;
        bool answered = false; // the scheduler answered; `said` quotes it only then
        QString said;          // French, ready to show
    };
    // The job as the printing system tells it now.
    virtual JobLook lookUp(const JobRef &) { return {}; }
    // Withdraws the job (cancel by uuid), then looks at it again: NeverPrinted only when the
    // scheduler confirms it cancelled before its printing began.
    virtual JobLook withdraw(const JobRef &) { return {}; }
    // As endJob, but a printer that cannot say whether the paper was used says so instead of
    // failing (the scheduler lost the job, or it ended in error after its data went out).
    virtual JobEnd endJobFollowed()
    {
        JobEnd end;
        if (endJob(&end.said))
            end.paper = JobEnd::Paper::Printed;
        return end;
    }
    // Drops the running job; does nothing while not printing.
    virtual void abortJob() = 0;
    virtual bool printing() const = 0;
};
