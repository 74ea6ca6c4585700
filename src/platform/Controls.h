#pragma once

#include <QAction>
#include <QMenu>
#include <QString>
#include <QWidget>

// One line per control: the window code creates each control with its given name as its
// objectName, at the absolute place it was drawn at.
//
// The event order the program relies on is Qt's own with direct connections: setting a text
// runs its change handler inside the setter, only when the text really changes; setting a check
// box runs its toggle handler; a radio button's runs only when it becomes checked (connect to
// toggled and test the state); a tab brought to the front runs its show handler (PageControl).
namespace Controls {

template <typename T> T *make(QWidget *parent, const QString &name, int left, int top, int width, int height)
{
    auto *c = new T(parent);
    c->setObjectName(name);
    c->setGeometry(left, top, width, height);
    return c;
}

template <typename T> T *make(QWidget *parent, const QString &name)
{
    auto *c = new T(parent);
    c->setObjectName(name);
    return c;
}

// A menu item; checkable when asked.
inline QAction *item(QMenu *menu, const QString &name, const QString &caption, bool checkable = false)
{
    auto *a = menu->addAction(caption);
    a->setObjectName(name);
    a->setCheckable(checkable);
    return a;
}

// A control's hint, shown in the main window's status bar while the mouse is over it.
inline void hint(QWidget *w, const QString &text)
{
    w->setToolTip(text);
    w->setStatusTip(text);
}

} // namespace Controls
