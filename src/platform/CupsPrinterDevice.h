#pragma once

#include "platform/CupsClient.h"
#include "platform/QtPrinterDevice.h"

#include <memory>

class QTemporaryFile;

// A system printer (a CUPS queue). Qt renders each job to a file with the printer's page and the
// options of its print dialog; the file goes to CUPS as a job of ours, which is followed until
// CUPS has printed it. Qt's own hand-over to CUPS drops the answer, so it is not used.
// A job ends well only once CUPS reports it completed. A refused job, or one that ends stopped,
// cancelled or aborted, ends in failure with CUPS's words. A job that still waits after a while
// (a paused queue, a printer switched off) is the user's to decide: keep waiting, or give it up,
// which cancels it in CUPS so that it can never print later.
class CupsPrinterDevice : public QtPrinterDevice
{
public:
    // Between two looks at the job, and the wait before the user is asked, in the clock's time.
    static constexpr int PollMs = 250;
    static constexpr int AskAfterMs = 15000;

    CupsPrinterDevice(const QString &name, const QPrinterInfo &info);
    ~CupsPrinterDevice() override;

    // Also while the job is followed: no other job starts meanwhile.
    bool printing() const override;
    bool endJob(QString *error = nullptr) override;
    void abortJob() override;

protected:
    bool prepareJob(QString *error) override;
    bool finishJob(bool completed, QString *error) override;

private:
    // The options Qt gives CUPS for a job of this printer.
    CupsClient::Options options() const;
    bool follow(int jobId, QString *error);
    // After the user gave the job up, or CUPS stopped it: cancelled, it never prints. True when
    // it printed all the same.
    bool withdraw(int jobId, const QString &why, QString *error);

    QString m_queue;
    std::unique_ptr<QTemporaryFile> m_file;
    bool m_following = false;
};
