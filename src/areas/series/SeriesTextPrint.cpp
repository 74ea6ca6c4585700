#include "areas/series/SeriesTextPrint.h"

#include "platform/PrinterDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QList>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

#include <memory>

namespace {

// The document's lines cut into pages of that height: each page is the band [top, bottom) of the
// layout that holds whole lines only, so no line is split or printed twice.
QList<std::pair<double, double>> pageBands(const QTextDocument &doc, double pageHeight)
{
    QList<std::pair<double, double>> bands;
    double top = 0, bottom = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout *layout = b.layout();
        if (!layout)
            continue;
        const double blockTop = doc.documentLayout()->blockBoundingRect(b).top();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const double lineTop = blockTop + line.y(), lineBottom = lineTop + line.height();
            if (lineBottom - top > pageHeight && bottom > top) {
                bands.append({top, bottom});
                top = lineTop;
            }
            bottom = lineBottom;
        }
    }
    if (bottom > top || bands.isEmpty())
        bands.append({top, bottom});
    return bands;
}

} // namespace

void SeriesTextPrint::print(const QTextDocument &text, PrinterDevice &printer)
{
    QPainter *canvas = printer.canvas();
    if (!canvas || !canvas->device())
        return;
    // The page rectangle in canvas pixels, whose origin is the printable corner.
    const int mx = printer.dpiX() / 5, my = printer.dpiY() / 5;
    const QRect page(mx - printer.physicalOffsetX(), my - printer.physicalOffsetY(), printer.physicalWidth() - 2 * mx,
                     printer.physicalHeight() - 2 * my);
    if (page.width() <= 0 || page.height() <= 0)
        return;
    const std::unique_ptr<QTextDocument> copy(text.clone());
    copy->documentLayout()->setPaintDevice(canvas->device());
    copy->setDocumentMargin(0);
    copy->setTextWidth(page.width()); // a line longer than the page goes on below, not off the paper
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    const auto bands = pageBands(*copy, page.height());
    for (qsizetype i = 0; i < bands.size(); ++i) {
        if (i > 0 && !printer.newPage())
            return;
        const auto [top, bottom] = bands[i];
        canvas->save();
        canvas->translate(page.left(), page.top() - top);
        canvas->setClipRect(QRectF(0, top, page.width(), bottom - top));
        // Lines that only touch the band belong to the pages around it.
        context.clip = QRectF(0, top + 0.5, page.width(), std::max(0.0, bottom - top - 1));
        copy->documentLayout()->draw(canvas, context);
        canvas->restore();
    }
}
