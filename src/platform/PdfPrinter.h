#pragma once

#include "platform/QtPrinterDevice.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

class QTemporaryFile;

// The built-in printer "PDF": each job becomes a new file Quillane-<yyyymmdd-hhmmss>-<n>.pdf in
// the desktop folder (created when missing), <n> counting up from 1 until the name is free; no
// file is ever replaced. The job is written beside it under a temporary name and takes its final
// name only once complete, so an aborted or failed job leaves nothing behind.
class PdfPrinter : public QtPrinterDevice
{
public:
    static constexpr int Resolution = 600;

    // The clock gives the time in the file name (the job's start); the folder defaults to the
    // desktop, looked up at each job.
    explicit PdfPrinter(const QString &name, std::function<QDateTime()> clock = {}, const QString &folder = {});
    ~PdfPrinter() override;

    // The file of the last job that ended well; empty before.
    QString lastFile() const { return m_lastFile; }

    void restoreOutput() override;

protected:
    bool prepareJob(QString *error) override;
    bool finishJob(bool completed, QString *error) override;

private:
    QString folder() const;

    std::function<QDateTime()> m_clock;
    QString m_folder;
    QString m_jobFolder;
    QString m_stamp;
    std::unique_ptr<QTemporaryFile> m_part;
    QString m_lastFile;
};
