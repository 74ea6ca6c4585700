/*
 * Sends each job to a PDF file: preparing a job removes the old file and sets the output again,
 * finishing it counts the job and drops an aborted one's file. The static functions register
 * factories with Printers.
 */
#include "support/VirtualPrinter.h"

#include "platform/Printers.h"

#include <QFile>

VirtualPrinter::VirtualPrinter(const QString &name, int dpi, int offsetX, int offsetY, const QString &outputPath)
    : QtPrinterDevice(name, dpi, offsetX, offsetY), m_outputPath(outputPath)
{
}

VirtualPrinter::~VirtualPrinter()
{
    // Virtual calls still reach this class's overrides here; once the base destructor runs, they
    // no longer do.
    abortJob();
}

void VirtualPrinter::restoreOutput()
{
    if (printer().outputFormat() != QPrinter::PdfFormat)
        printer().setOutputFormat(QPrinter::PdfFormat);
    printer().setOutputFileName(m_outputPath);
    printer().setFullPage(true);
}

void VirtualPrinter::substituteFor(const QString &name, int dpi, int offsetX, int offsetY, const QString &outputPath)
{
    // The settings are captured by copy, because the factory runs after this call has returned.
    Printers::substituteForTests(
        name, [=] { return std::make_unique<VirtualPrinter>(name, dpi, offsetX, offsetY, outputPath); });
}

void VirtualPrinter::installOnly(const QString &name, int dpi, int offsetX, int offsetY, const QString &outputPath)
{
    Printers::setSystemSourceForTests([name] { return Printers::SystemList{{name}, name}; }, true);
    substituteFor(name, dpi, offsetX, offsetY, outputPath);
}

bool VirtualPrinter::prepareJob(QString *)
{
    QFile::remove(m_outputPath);
    restoreOutput();
    return true;
}

bool VirtualPrinter::finishJob(bool completed, QString *)
{
    if (completed) {
        ++m_jobsEnded;
    } else {
        ++m_jobsAborted;
        QFile::remove(m_outputPath);
    }
    return true;
}
