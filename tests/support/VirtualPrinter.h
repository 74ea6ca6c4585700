#pragma once

#include "platform/QtPrinterDevice.h"

#include <QString>

// A printer for tests: a chosen resolution and physical offsets, each job written as PDF to the
// given path (replacing the previous one). The offsets are an unprintable edge, so what is drawn
// at canvas (0, 0) lands (offsetX, offsetY) device pixels from the sheet's corner, as on a real
// printer with an unprintable edge.
class VirtualPrinter : public QtPrinterDevice
{
public:
    VirtualPrinter(const QString &name, int dpi, int offsetX, int offsetY, const QString &outputPath);
    ~VirtualPrinter() override;

    QString outputPath() const { return m_outputPath; }
    int jobsEnded() const { return m_jobsEnded; }
    int jobsAborted() const { return m_jobsAborted; }
    QString lastDocumentName() const { return printer().docName(); }

    void restoreOutput() override;

    // Makes the printer list hand out a new virtual printer with these settings whenever the
    // printer of that name is opened (the list itself is set with Printers::setSystemSourceForTests).
    static void substituteFor(const QString &name, int dpi, int offsetX, int offsetY, const QString &outputPath);
    // The system then has this one printer, default, virtual with these settings.
    static void installOnly(const QString &name, int dpi, int offsetX, int offsetY, const QString &outputPath);

protected:
    bool prepareJob(QString *error) override;
    bool finishJob(bool completed, QString *error) override;

private:
    QString m_outputPath;
    int m_jobsEnded = 0;
    int m_jobsAborted = 0;
};
