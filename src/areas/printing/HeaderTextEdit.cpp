/*
 * Walks the laid-out lines from the top, finds the first one past the limit and paints the left
 * margin red from there down. The search runs again at each paint, so the bar follows scrolling
 * and edits.
 */
#include "areas/printing/HeaderTextEdit.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>

std::optional<int> HeaderTextEdit::limitBarTop() const
{
    QAbstractTextDocumentLayout *layout = document()->documentLayout();
    const int scroll = verticalScrollBar()->value();
    for (QTextBlock b = document()->begin(); b.isValid(); b = b.next()) {
        const QRectF box = layout->blockBoundingRect(b);
        if (!b.layout())
            continue;
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            // Measured without the document margin, which the result adds back. With a margin of 4
            // and a scroll of 300, a line at 904 gives 900 and is within the limit; one at 905
            // gives 901 and returns 605.
            const double y = box.top() + b.layout()->lineAt(i).y() - document()->documentMargin();
            if (y > kHeaderLimit)
                return int(y + document()->documentMargin()) - scroll;
        }
    }
    return std::nullopt;
}

void HeaderTextEdit::paintEvent(QPaintEvent *event)
{
    QTextEdit::paintEvent(event);
    QPainter p(viewport());
    p.fillRect(QRect(0, 0, kMargin - 1, viewport()->height()), palette().base());
    if (const auto top = limitBarTop(); top && *top < viewport()->height()) {
        p.setPen(Qt::black);
        p.setBrush(Qt::red);
        // A top scrolled above the view is negative, so the bar then starts at 0.
        p.drawRect(QRect(0, std::max(0, *top), kMargin - 3, viewport()->height() - std::max(0, *top) - 1));
    }
}
