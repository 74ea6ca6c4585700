/*
 * Paints a drop-down row entirely by itself: it picks a background, fills the row and draws the
 * text over it. The base class is not called, so the style adds no selection colours or focus
 * frame.
 */
#include "areas/face/ListRowDelegate.h"

#include <QPainter>

ListRowDelegate::ListRowDelegate(Rows rows, QObject *parent) : QStyledItemDelegate(parent), m_rows(rows)
{
}

void ListRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const bool selected = option.state & QStyle::State_Selected;
    // Rows are counted from 1, as the user sees them.
    const bool odd = index.row() % 2 == 0;
    QColor fill = Qt::white;
    // Tested before the tint, so a selected row looks alike in both lists.
    if (selected)
        fill = QColor(223, 255, 0);
    else if (odd)
        fill = m_rows == Rows::Payees ? QColor(217, 217, 255) : QColor(255, 202, 149);
    painter->fillRect(option.rect, fill);
    painter->setPen(Qt::black);
    painter->setFont(option.font);
    painter->drawText(option.rect.adjusted(7, 2, 0, 0), Qt::AlignLeft | Qt::AlignTop,
                      index.data(Qt::DisplayRole).toString());
}
