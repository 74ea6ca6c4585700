#pragma once

#include "platform/PrinterDevice.h"

#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>

// A printer device over a QPrinter in high resolution, the origin at the printable area (full
// page off). The system's printers (CupsPrinterDevice) and the PDF outputs derive from it and
// choose their file around each job.
class QtPrinterDevice : public PrinterDevice
{
public:
    // A system printer; when the system no longer knows it, its jobs refuse to start.
    QtPrinterDevice(const QString &name, const QPrinterInfo &info);
    ~QtPrinterDevice() override;

    QString name() const override { return m_name; }
    int dpiX() const override;
    int dpiY() const override;
    int physicalOffsetX() const override;
    int physicalOffsetY() const override;
    int physicalWidth() const override;
    int physicalHeight() const override;
    int printableWidth() const override;
    int printableHeight() const override;

    void setLandscape(bool landscape) override;
    bool landscape() const override;

    bool beginJob(const QString &documentName, QString *error = nullptr) override;
    QPainter *canvas() override;
    bool newPage() override;
    bool endJob(QString *error = nullptr) override;
    void abortJob() override;
    bool printing() const override;

    // For the properties dialog, which edits the job settings in place.
    QPrinter &qprinter() { return printer(); }
    // Puts back what the properties dialog must not change (the output).
    virtual void restoreOutput();

protected:
    // A PDF output of its own: A4 at the given resolution. Physical offsets other than 0 stand for
    // an unprintable edge of that many pixels on each side, which moves everything drawn.
    QtPrinterDevice(const QString &name, int dpi, int offsetX, int offsetY);

    // Around each job: choose the output before the painter starts, hand the result over (or
    // drop it when not completed) after it ended.
    virtual bool prepareJob(QString *error);
    virtual bool finishJob(bool completed, QString *error);

    // Whether Qt's PDF engine wrote the file whole (it reports success after a failed write).
    static bool pdfWrittenWhole(const QString &path);

    // A QPrinter whose painters draw shifted by the offset, below any transform they set.
    class ShiftedPrinter : public QPrinter
    {
    public:
        using QPrinter::QPrinter;
        QPoint shift;

    protected:
        QPaintDevice *redirected(QPoint *offset) const override;
    };

    // The QPrinter of a PDF output is made at its first use: making one asks the print system
    // for its printers, which writing a PDF never needs.
    ShiftedPrinter &printer() const;

private:
    mutable std::unique_ptr<ShiftedPrinter> m_printer;
    int m_pdfDpi = 0; // a PDF output's resolution, 0 for a system printer
    QPoint m_pdfShift;
    QString m_name;
    QString m_systemName;
    bool m_available = true;
    QPainter m_painter;
};
