/*
 * Builds the table of paste gestures as closures, each of which places the text it is given and
 * then plays the gesture through Qt events. The two key roads act on whichever widget has the
 * focus when they run. The others hold the field's pointer, so the field must outlive the list.
 */
#include "support/PasteRoads.h"

#include "support/MenuChoice.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QLineEdit>
#include <QMimeData>
#include <QTest>

#include <gtest/gtest.h>

bool PasteRoad::reaches() const
{
    // The road is told by its name, so this text and the entry in pasteRoads() must change
    // together.
    return QLatin1String(name) != QLatin1String("middle click") || QGuiApplication::clipboard()->supportsSelection();
}

QList<PasteRoad> pasteRoads(QLineEdit *field)
{
    return {
        {"Ctrl+V",
         [](const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
         }},
        {"Shift+Insert",
         [](const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
         }},
        {"Coller",
         [field](const QString &text) {
             QGuiApplication::clipboard()->setText(text);
             ASSERT_TRUE(chooseInContextMenu(field, QStringLiteral("ItemColler"), QPoint(5, 5)));
         }},
        {"middle click",
         [field](const QString &text) {
             if (QGuiApplication::clipboard()->supportsSelection())
                 QGuiApplication::clipboard()->setText(text, QClipboard::Selection);
             QTest::mouseClick(field, Qt::MiddleButton, Qt::NoModifier, QPoint(5, 5));
         }},
        {"drop",
         [field](const QString &text) {
             QMimeData data;
             data.setText(text);
             dropOn(field, data);
         }},
    };
}

void dropOn(QLineEdit *field, const QMimeData &data)
{
    const QPoint at = field->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    // QApplication delivers a drop to the widget that accepted the drag enter, so without this
    // event first the drop would reach nobody.
    QApplication::sendEvent(field, &enter);
    QDropEvent drop(at, Qt::CopyAction | Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(field, &drop);
}
