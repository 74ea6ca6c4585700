#pragma once

#include <QPoint>
#include <QString>

#include <optional>

class QWidget;

// Picks an item of a menu as the user does: the opener clicked (its drop-down button, or a right
// click that asks the widget for its context menu), then a click on the item in the menu that
// opened, once its opening rule has run. A hidden or disabled item cannot be picked: the click
// does nothing and the menu is closed with Esc. Whether the item was chosen.
bool chooseInMenu(QWidget *opener, const QString &item);
// The right click lands at `at` (the widget's centre by default), where the menu's rule may look.
bool chooseInContextMenu(QWidget *widget, const QString &item, std::optional<QPoint> at = std::nullopt);
