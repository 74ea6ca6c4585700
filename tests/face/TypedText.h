#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QString>
#include <QWidget>

// Typed into the widget (the focused one by default) one character at a time, as key events carrying their text, as a
// keyboard layout gives characters QTest has no key for.
inline void typeText(const QString &text, QWidget *target = nullptr)
{
    for (QChar c : text) {
        QWidget *to = target ? target : QApplication::focusWidget();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(to, &release);
    }
}
