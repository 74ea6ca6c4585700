/*
 * Paints list rows so that tab-separated text falls into columns. The style first draws the row
 * without its text, then the text goes over it with tab stops measured in the row's own font. The
 * distance is kept in dialog units and turned into pixels at each painting, so it follows a change
 * of font.
 */
#include "areas/face/TabStopDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>
#include <QTextOption>

TabStopDelegate::TabStopDelegate(int dialogUnits, QObject *parent) : QStyledItemDelegate(parent), m_units(dialogUnits)
{
}

int TabStopDelegate::pixels(int dialogUnits, const QFontMetrics &metrics)
{
    // Dividing by 26, adding 1 and halving rounds the mean of the 52 letters: 390 pixels give 15,
    // then 8.
    const int letters =
        metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    const int average = (letters / 26 + 1) / 2;
    return dialogUnits * average / 4;
}

void TabStopDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    QStyle *style = opt.widget ? opt.widget->style() : QApplication::style();
    const QRect area = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, opt.widget);
    const QString text = opt.text;
    // Left in place, the text would be drawn twice.
    opt.text.clear();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, opt.widget);

    QTextOption layout(Qt::AlignLeft | Qt::AlignVCenter);
    layout.setWrapMode(QTextOption::NoWrap);
    layout.setTabStopDistance(pixels(m_units, opt.fontMetrics));
    const bool selected = opt.state & QStyle::State_Selected;
    painter->save();
    painter->setFont(opt.font);
    painter->setPen(opt.palette.color(QPalette::Normal, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->setClipRect(area);
    painter->drawText(area, text, layout);
    painter->restore();
}
