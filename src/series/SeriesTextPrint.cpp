/*
 * Prints a text document page by page on a printer whose job is already open. It works on a
 * laid-out copy and moves that copy up by one page height for each sheet.
 */
#include "series/SeriesTextPrint.h"

#include "platform/PrinterDevice.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QTextDocument>

#include <memory>

void SeriesTextPrint::print(const QTextDocument &text, PrinterDevice &printer)
{
    QPainter *canvas = printer.canvas();
    if (!canvas || !canvas->device())
        return;
    // The page rectangle in canvas pixels, whose origin is the printable corner.
    const int mx = printer.dpiX() / 5, my = printer.dpiY() / 5;
    // The margin is a fifth of an inch from the paper edge: at 600 dpi it is 120 pixels, so with a
    // physical offset of 100 the page starts at 20.
    const QRect page(mx - printer.physicalOffsetX(), my - printer.physicalOffsetY(), printer.physicalWidth() - 2 * mx,
                     printer.physicalHeight() - 2 * my);
    if (page.width() <= 0 || page.height() <= 0)
        return;
    const std::unique_ptr<QTextDocument> copy(text.clone());
    // Layout must measure fonts at the printer's resolution, so the device is set before the page
    // count is read.
    copy->documentLayout()->setPaintDevice(canvas->device());
    copy->setDocumentMargin(0);
    copy->setPageSize(QSizeF(page.width(), page.height()));
    const int pages = std::max(1, copy->pageCount());
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette.setColor(QPalette::Text, Qt::black);
    for (int i = 0; i < pages; ++i) {
        // The first page uses the sheet already begun; a refused new page ends the printing with
        // the earlier pages drawn.
        if (i > 0 && !printer.newPage())
            return;
        canvas->save();
        canvas->translate(page.left(), page.top() - double(i) * page.height());
        context.clip = QRectF(0, double(i) * page.height(), page.width(), page.height());
        canvas->setClipRect(context.clip);
        copy->documentLayout()->draw(canvas, context);
        canvas->restore();
    }
}
