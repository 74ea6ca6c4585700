/*
 * Prints through a QPrinter, either a system printer, set up at once, or a PDF printer, created
 * when first needed. Sizes and offsets are in device pixels and come from the page layout or, for
 * a shifted PDF, from the shift. A job goes from beginJob() through canvas() and newPage() to
 * endJob() or abortJob(). The active painter is the only sign that a job is running, and
 * prepareJob() and finishJob() bracket it.
 */
#include "platform/QtPrinterDevice.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>

#include <cmath>

#include <unistd.h>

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

// A null info still gives an object, but beginJob() then refuses to print on it.
QtPrinterDevice::QtPrinterDevice(const QString &name, const QPrinterInfo &info)
    : m_printer(std::make_unique<ShiftedPrinter>(info, QPrinter::HighResolution)), m_name(name),
      m_systemName(info.printerName()), m_available(!info.isNull())
{
    m_printer->setFullPage(false);
    if (!info.defaultPageSize().isValid())
        m_printer->setPageSize(QPageSize(QPageSize::A4));
}

QtPrinterDevice::QtPrinterDevice(const QString &name, int dpi, int offsetX, int offsetY)
    : m_pdfDpi(dpi), m_pdfShift(offsetX, offsetY), m_name(name)
{
}

// Even the const getters may create the PDF printer here, so building the device stays cheap.
QtPrinterDevice::ShiftedPrinter &QtPrinterDevice::printer() const
{
    if (!m_printer) {
        m_printer = std::make_unique<ShiftedPrinter>(QPrinter::HighResolution);
        m_printer->setOutputFormat(QPrinter::PdfFormat);
        m_printer->setResolution(m_pdfDpi);
        m_printer->setPageSize(QPageSize(QPageSize::A4));
        // Page margins are kept in whole points, too coarse for a pixel offset: the shift is exact.
        m_printer->setFullPage(true);
        // At 600 dpi a shift of 105 pixels is 12.6 points, which no whole-point margin can give.
        m_printer->shift = m_pdfShift;
    }
    return *m_printer;
}

// The painter subtracts this offset from what it draws, so the negated shift moves the drawing
// right and down: with a shift of (30, 40), the point (0, 0) lands on pixel (30, 40). Null means
// no redirection.
QPaintDevice *QtPrinterDevice::ShiftedPrinter::redirected(QPoint *offset) const
{
    if (shift.isNull())
        return nullptr;
    *offset = -shift;
    return const_cast<ShiftedPrinter *>(this);
}

// In a destructor only this class's own finishJob() can run; a derived class with more to tidy
// must abort the job in its own destructor.
QtPrinterDevice::~QtPrinterDevice()
{
    abortJob();
}

// Answers from the requested resolution while the PDF printer does not exist, without creating it.
int QtPrinterDevice::dpiX() const
{
    if (!m_printer)
        return m_pdfDpi;
    return m_printer->logicalDpiX();
}

int QtPrinterDevice::dpiY() const
{
    if (!m_printer)
        return m_pdfDpi;
    return m_printer->logicalDpiY();
}

// In full-page mode the page and paper rectangles coincide, so their difference would be 0; the
// shift is the real offset.
int QtPrinterDevice::physicalOffsetX() const
{
    if (!printer().shift.isNull())
        return printer().shift.x();
    return rounded(printer().pageRect(QPrinter::DevicePixel).left() -
                   printer().paperRect(QPrinter::DevicePixel).left());
}

int QtPrinterDevice::physicalOffsetY() const
{
    if (!printer().shift.isNull())
        return printer().shift.y();
    return rounded(printer().pageRect(QPrinter::DevicePixel).top() - printer().paperRect(QPrinter::DevicePixel).top());
}

int QtPrinterDevice::physicalWidth() const
{
    return rounded(printer().paperRect(QPrinter::DevicePixel).width());
}

int QtPrinterDevice::physicalHeight() const
{
    return rounded(printer().paperRect(QPrinter::DevicePixel).height());
}

// The shift is left blank on both sides: paper 4960 pixels wide with a shift of 100 leaves 4760.
int QtPrinterDevice::printableWidth() const
{
    if (!printer().shift.isNull())
        return physicalWidth() - 2 * printer().shift.x();
    return rounded(printer().pageRect(QPrinter::DevicePixel).width());
}

int QtPrinterDevice::printableHeight() const
{
    if (!printer().shift.isNull())
        return physicalHeight() - 2 * printer().shift.y();
    return rounded(printer().pageRect(QPrinter::DevicePixel).height());
}

void QtPrinterDevice::setLandscape(bool landscape)
{
    if (printing())
        return;
    printer().setPageOrientation(landscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

bool QtPrinterDevice::landscape() const
{
    return printer().pageLayout().orientation() == QPageLayout::Landscape;
}

bool QtPrinterDevice::beginJob(const QString &documentName, QString *error)
{
    const QString refused = QStringLiteral("L'impression sur l'imprimante %1 n'a pas pu commencer.").arg(m_name);
    if (printing())
        return fail(error, QStringLiteral("L'imprimante %1 est déjà en cours d'impression.").arg(m_name));
    if (!m_available)
        return fail(error, QStringLiteral("L'imprimante %1 est introuvable.").arg(m_name));
    // A failing prepareJob() reports its own error and gets no finishJob(); once it has succeeded,
    // each way out goes through finishJob().
    if (!prepareJob(error))
        return false;
    printer().setDocName(documentName);
    if (!m_painter.begin(&printer())) {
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
    return printing() && printer().newPage();
}

bool QtPrinterDevice::endJob(QString *error)
{
    if (!printing())
        return fail(error, QStringLiteral("Aucune impression en cours sur l'imprimante %1.").arg(m_name));
    // The painter ends first, so that the output is complete when finishJob() sees it. finishJob()
    // runs even after a failure, and its error takes precedence over the general one.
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
    // Aborts before the painter ends, since ending it normally would complete the job.
    printer().abort();
    if (m_painter.isActive())
        m_painter.end();
    finishJob(false, nullptr);
}

bool QtPrinterDevice::printing() const
{
    return m_painter.isActive();
}

// Puts a system printer back on its own queue and native output; a PDF device has no system name
// and is left alone.
void QtPrinterDevice::restoreOutput()
{
    if (m_systemName.isEmpty())
        return;
    if (printer().outputFormat() != QPrinter::NativeFormat)
        printer().setOutputFormat(QPrinter::NativeFormat);
    if (printer().printerName() != m_systemName)
        printer().setPrinterName(m_systemName);
    printer().setFullPage(false);
}

bool QtPrinterDevice::prepareJob(QString *)
{
    return true;
}

bool QtPrinterDevice::finishJob(bool, QString *)
{
    return true;
}

// Qt's PDF engine reports success whatever its writes did (a full disk leaves a cut or empty
// file): the job counts only when its file ends with the end marker and the cross-reference table
// stands at the offset the trailer gives, which holds only when no byte before it was lost. The
// file then goes to the disk before it is used.
bool QtPrinterDevice::pdfWrittenWhole(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = f.size();
    const qint64 tailSize = qMin<qint64>(size, 1024);
    if (tailSize < 16 || !f.seek(size - tailSize))
        return false;
    const QByteArray tail = f.read(tailSize);
    const qsizetype end = tail.lastIndexOf("%%EOF");
    // Searches backwards from the end marker, so that the two belong together.
    const qsizetype at = tail.lastIndexOf("startxref", end);
    if (end < 0 || !tail.mid(end + 5).trimmed().isEmpty() || at < 0)
        return false;
    bool ok = false;
    // 9 is the length of "startxref", so "startxref 51234 %%EOF" yields 51234.
    const qint64 xref = tail.mid(at + 9, end - at - 9).trimmed().toLongLong(&ok);
    // The table must lie before "startxref" itself: with a size of 5000, a tail of 1024 and at =
    // 1000, below 4976.
    if (!ok || xref <= 0 || xref >= size - tailSize + at || !f.seek(xref) || f.read(4) != "xref")
        return false;
    return ::fsync(f.handle()) == 0;
}
