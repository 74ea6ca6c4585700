#include "platform/QtPrinterDevice.h"

#include <QPageLayout>
#include <QPageSize>

#include <cmath>

namespace {

bool fail(QString *error, const QString &text)
{
    if (error)
        *error = text;
    return false;
}

int rounded(double v)
{
    return static_cast<int>(std::lround(v));
}

} // namespace

QtPrinterDevice::QtPrinterDevice(const QString &name, const QPrinterInfo &info)
    : m_printer(info, QPrinter::HighResolution), m_name(name), m_systemName(info.printerName()),
      m_available(!info.isNull())
{
    m_printer.setFullPage(false);
    if (!info.defaultPageSize().isValid())
        m_printer.setPageSize(QPageSize(QPageSize::A4));
}

QtPrinterDevice::QtPrinterDevice(const QString &name, int dpi, int offsetX, int offsetY)
    : m_printer(QPrinter::HighResolution), m_name(name)
{
    m_printer.setOutputFormat(QPrinter::PdfFormat);
    m_printer.setResolution(dpi);
    m_printer.setPageSize(QPageSize(QPageSize::A4));
    // Page margins are kept in whole points, too coarse for a pixel offset: the shift is exact.
    m_printer.setFullPage(true);
    m_printer.shift = QPoint(offsetX, offsetY);
}

QPaintDevice *QtPrinterDevice::ShiftedPrinter::redirected(QPoint *offset) const
{
    if (shift.isNull())
        return nullptr;
    *offset = -shift;
    return const_cast<ShiftedPrinter *>(this);
}

QtPrinterDevice::~QtPrinterDevice()
{
    abortJob();
}

int QtPrinterDevice::dpiX() const
{
    return m_printer.logicalDpiX();
}

int QtPrinterDevice::dpiY() const
{
    return m_printer.logicalDpiY();
}

int QtPrinterDevice::physicalOffsetX() const
{
    if (!m_printer.shift.isNull())
        return m_printer.shift.x();
    return rounded(m_printer.pageRect(QPrinter::DevicePixel).left() -
                   m_printer.paperRect(QPrinter::DevicePixel).left());
}

int QtPrinterDevice::physicalOffsetY() const
{
    if (!m_printer.shift.isNull())
        return m_printer.shift.y();
    return rounded(m_printer.pageRect(QPrinter::DevicePixel).top() - m_printer.paperRect(QPrinter::DevicePixel).top());
}

int QtPrinterDevice::physicalWidth() const
{
    return rounded(m_printer.paperRect(QPrinter::DevicePixel).width());
}

int QtPrinterDevice::physicalHeight() const
{
    return rounded(m_printer.paperRect(QPrinter::DevicePixel).height());
}

int QtPrinterDevice::printableWidth() const
{
    if (!m_printer.shift.isNull())
        return physicalWidth() - 2 * m_printer.shift.x();
    return rounded(m_printer.pageRect(QPrinter::DevicePixel).width());
}

int QtPrinterDevice::printableHeight() const
{
    if (!m_printer.shift.isNull())
        return physicalHeight() - 2 * m_printer.shift.y();
    return rounded(m_printer.pageRect(QPrinter::DevicePixel).height());
}

void QtPrinterDevice::setLandscape(bool landscape)
{
    if (printing())
        return;
    m_printer.setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrinterDevice::landscape() const
{
    return m_printer.pageLayout().orientation() == QPageLayout::Landscape;
}

bool QtPrinterDevice::beginJob(const QString &documentName, QString *error)
{
    const QString refused = QStringLiteral("L'impression sur l'imprimante %1 n'a pas pu commencer.").arg(m_name);
    if (printing())
        return fail(error, QStringLiteral("L'imprimante %1 est déjà en cours d'impression.").arg(m_name));
    if (!m_available)
        return fail(error, QStringLiteral("L'imprimante %1 est introuvable.").arg(m_name));
    if (!prepareJob(error))
        return false;
    m_printer.setDocName(documentName);
    if (!m_painter.begin(&m_printer)) {
        finishJob(false, nullptr);
        return fail(error, refused);
    }
    return true;
}

QPainter *QtPrinterDevice::canvas()
{
    return printing() ? &m_painter : nullptr;
}

bool QtPrinterDevice::newPage()
{
    return printing() && m_printer.newPage();
}

bool QtPrinterDevice::endJob(QString *error)
{
    if (!printing())
        return fail(error, QStringLiteral("Aucune impression en cours sur l'imprimante %1.").arg(m_name));
    const bool ended = m_painter.end();
    if (!finishJob(ended, error))
        return false;
    if (!ended)
        return fail(error, QStringLiteral("L'impression sur l'imprimante %1 a échoué.").arg(m_name));
    return true;
}

void QtPrinterDevice::abortJob()
{
    if (!printing())
        return;
    // Qt's CUPS output cannot withdraw a job once drawn: the pages drawn so far still go out.
    m_printer.abort();
    if (m_painter.isActive())
        m_painter.end();
    finishJob(false, nullptr);
}

bool QtPrinterDevice::printing() const
{
    return m_painter.isActive();
}

void QtPrinterDevice::restoreOutput()
{
    if (m_systemName.isEmpty())
        return;
    if (m_printer.outputFormat() != QPrinter::NativeFormat)
        m_printer.setOutputFormat(QPrinter::NativeFormat);
    if (m_printer.printerName() != m_systemName)
        m_printer.setPrinterName(m_systemName);
    m_printer.setFullPage(false);
}

bool QtPrinterDevice::prepareJob(QString *)
{
    return true;
}

bool QtPrinterDevice::finishJob(bool, QString *)
{
    return true;
}
