#include "support/TypedText.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

void typeText(const QString &text)
{
    for (QChar c : text) {
        // Read again for each key: a key may move the focus, and the next one goes where it went.
        QPointer<QWidget> to = QApplication::focusWidget();
        if (!to) {
            ADD_FAILURE() << "no widget has the focus to type \"" << text.toStdString() << "\" into";
            return;
        }
        if (c.unicode() != 0 && c.unicode() < 0x80) {
            QTest::keyClick(to, char(c.unicode()));
        } else {
            // Qt's keys for Latin-1 letters are their capitals (Key_Eacute for é); past Latin-1 there is none.
            const Qt::Key key = c.unicode() <= 0xFF ? Qt::Key(c.toUpper().unicode()) : Qt::Key_unknown;
            QTest::sendKeyEvent(QTest::Click, to, key, QString(c), Qt::NoModifier);
        }
    }
}

bool giveFocus(QWidget *field)
{
    if (!field) {
        ADD_FAILURE() << "no field to give the focus to";
        return false;
    }
    if (QApplication::focusWidget() != field) {
        QApplication::setActiveWindow(field->window());
        field->setFocus(Qt::MouseFocusReason);
    }
    if (QApplication::focusWidget() != field) {
        ADD_FAILURE() << "the field " << field->objectName().toStdString() << " cannot take the focus";
        return false;
    }
    return true;
}

void typeText(QWidget *field, const QString &text)
{
    if (giveFocus(field))
        typeText(text);
}

void typeOver(QLineEdit *field, const QString &text)
{
    if (!giveFocus(field))
        return;
    field->selectAll();
    typeText(text);
}
