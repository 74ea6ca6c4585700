#pragma once

#include "platform/CupsClient.h"
#include "platform/QtPrinterDevice.h"

#include <memory>
#include <optional>

class QTemporaryFile;

// A system printer (a CUPS queue). Qt renders each job to a file with the printer's page and the
// options of its print dialog; the file goes to CUPS as a job of ours, which is followed until
// CUPS has printed it. Qt's own hand-over to CUPS drops the answer, so it is not used.
// A job is followed by its id and its uuid, each look at it off the window's thread while the
// window goes on with the user's input held. It ends well only once CUPS reports it completed. A
// refused job, or one cancelled or aborted before its processing began, ends in failure with
// CUPS's words. Where CUPS cannot say whether the paper was used (the scheduler gone or the job
// lost, a job stopped, cancelled or aborted after its processing began), the end is unknown. A
// job that still waits after a while (a paused queue, a printer switched off) is the user's to
// decide: keep waiting, or give it up, which cancels it in CUPS so that it can never print later;
// its state is read again after the answer. An end that CUPS may still change (the scheduler gone
// or silent, a withdrawal it did not confirm) names the job, which lookUp and withdraw find again
// by its uuid, also on a scheduler that restarted and restored it.
class CupsPrinterDevice : public QtPrinterDevice
{
public:
    // Between two looks at the job, and the wait before the user is asked, in the clock's time.
    static constexpr int PollMs = 250;
    static constexpr int AskAfterMs = 15000;
    // The steps of the wait for one answer of CUPS.
    static constexpr int AnswerStepMs = 20;

    CupsPrinterDevice(const QString &name, const QPrinterInfo &info);
    ~CupsPrinterDevice() override;

    // Also while a job is followed, looked at again or withdrawn: no other job starts meanwhile.
    bool printing() const override;
    bool endJob(QString *error = nullptr) override;
    JobEnd endJobFollowed() override;
    void abortJob() override;
    JobLook lookUp(const JobRef &job) override;
    JobLook withdraw(const JobRef &job) override;

protected:
    bool prepareJob(QString *error) override;
    bool finishJob(bool completed, QString *error) override;

private:
    // The options Qt gives CUPS for a job of this printer.
    CupsClient::Options options() const;
    JobEnd follow(int jobId, const QByteArray &uuid);
    // The end of a job in that state, if it ended.
    std::optional<JobEnd> ended(const CupsClient::JobStatus &s, int jobId, const QByteArray &uuid, bool started);
    // After the user gave the job up, CUPS stopped it or did not confirm its hand-over: cancelled,
    // it never prints.
    JobEnd withdrawn(const CupsClient::Withdrawal &w, int jobId, const QByteArray &uuid, const QString &why,
                     bool started);
    JobRef ref(int jobId, const QByteArray &uuid) const;

    QString m_queue;
    JobEnd m_end; // of the job handed over last
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_following = false;
};
