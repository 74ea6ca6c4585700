/*
 * Paints the bank format entries of the menu in their own colours and leaves all other drawing to
 * the underlying style. An entry counts as a format when its action's object name is in the format
 * table.
 */
#include "formats/FormatMenuStyle.h"

#include "formats/BankFormatTable.h"
#include "platform/ColorPanel.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionMenuItem>

FormatMenuStyle::FormatMenuStyle(QObject *parent) : QProxyStyle()
{
    // QProxyStyle's constructor takes no parent object, so ownership is set here.
    setParent(parent);
}

void FormatMenuStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                                  const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    const auto *menu = qobject_cast<const QMenu *>(widget);
    // The style option does not carry the action, so it is found by the position of the rectangle
    // being drawn.
    QAction *action = (element == CE_MenuItem && item && menu) ? menu->actionAt(item->rect.center()) : nullptr;
    if (!action || !BankFormatTable::byMenuItem(action->objectName())) {
        QProxyStyle::drawControl(element, option, painter, widget);
        return;
    }
    QColor brush = item->palette.color(QPalette::Window);
    QColor font = item->palette.color(QPalette::WindowText);
    if (item->state & State_Selected) {
        brush = ColorPanel::toQColor(kSelectedBrush);
        font = ColorPanel::toQColor(kSelectedFont);
    }
    // Tested after the highlight so that the current format keeps its colours even under the
    // mouse.
    if (action->isChecked()) {
        brush = ColorPanel::toQColor(kCurrentBrush);
        font = ColorPanel::toQColor(kCurrentFont);
    }
    // The save and restore pair keeps the clip, pen and font from leaking into the next items.
    painter->save();
    painter->fillRect(item->rect, brush);
    painter->setClipRect(item->rect);
    painter->setPen(font);
    painter->setFont(item->font);
    QString caption = action->text();
    caption.remove(QLatin1Char('&'));
    const QRect r = item->rect;
    painter->drawText(QRect(r.left() + 4, r.top() + 2, r.width() - 4, r.height() - 2), Qt::AlignLeft | Qt::AlignTop,
                      caption);
    painter->restore();
}
