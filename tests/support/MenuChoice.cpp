/*
 * Opens a menu by a click or a context menu event, then picks the item in whichever popup is
 * active. The pick starts only once the opening call has returned, so the menu must open without
 * blocking it.
 */
#include "support/MenuChoice.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

namespace {

bool pick(const QString &item)
{
    // Guarded, because the item's action may delete the menu during the click.
    QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (!menu) {
        ADD_FAILURE() << "no menu opened for " << item.toStdString();
        return false;
    }
    QAction *action = nullptr;
    for (QAction *a : menu->actions())
        if (a->objectName() == item)
            action = a;
    const QRect at = action ? menu->actionGeometry(action) : QRect();
    if (!action || !action->isVisible() || at.isEmpty()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return false;
    }
    // The item triggers inside the click, its own modal windows included.
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, at.center());
    // A click that chose an item closes the menu; one still open means the click was refused, as
    // for a disabled item.
    if (menu && menu->isVisible()) {
        QTest::keyClick(menu, Qt::Key_Escape);
        return false;
    }
    return true;
}

} // namespace

bool chooseInMenu(QWidget *opener, const QString &item)
{
    QTest::mouseClick(opener, Qt::LeftButton);
    return pick(item);
}

bool chooseInContextMenu(QWidget *widget, const QString &item, std::optional<QPoint> at)
{
    // What the window system sends after a right click.
    const QPoint where = at.value_or(widget->rect().center());
    // The event carries the same point twice, in the widget's coordinates and in the screen's.
    QContextMenuEvent event(QContextMenuEvent::Mouse, where, widget->mapToGlobal(where));
    QApplication::sendEvent(widget, &event);
    return pick(item);
}
