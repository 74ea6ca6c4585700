#pragma once

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>
#include <QWidget>

// Opens the control's context menu as a right click at `at` does, then clicks the item with the
// mouse: a disabled item is not picked and the menu stays open. False when the menu did not open
// with the item in it.
inline bool pickFromContextMenu(QWidget *control, const QPoint &at, QMenu *menu, QAction *item)
{
    QContextMenuEvent right(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
    QApplication::sendEvent(control, &right);
    if (!menu->isVisible() || !menu->actions().contains(item))
        return false;
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
    if (menu->isVisible())
        menu->close();
    return true;
}
