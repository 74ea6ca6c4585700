/*
 * Plays a user's steps on the restore window and the main window with synthetic events. restore()
 * queues the expected prompts, arranges what to do once the window is open, then triggers the menu
 * action; inside that window it calls dragWithTheMouse() and presses the button. The drag is done
 * in two halves: real mouse events make the list create its QDrag, then hand-made drag events
 * carry that object's data to the target list.
 */
#include "support/RestoreWindowFixture.h"

#include "app/TMainFormQL.h"
#include "app/TRestauration.h"
#include "support/EndCounter.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QChildEvent>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QList>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

void RestoreWindowFixture::dragWithTheMouse(TRestauration *d, const QString &name) const
{
    auto *list = d->findChild<QListWidget *>(QStringLiteral("ShellListView1"));
    const auto found = list->findItems(name, Qt::MatchExactly);
    ASSERT_EQ(found.size(), 1) << name.toStdString();
    const QPoint from = list->visualItemRect(found[0]).center();
    // The list's children made during the drag (a child is told while it is still being made,
    // so the drag is told apart once the move is over).
    QList<QPointer<QObject>> made;
    // Only collects pointers, and returns false so the list handles its events as usual. The
    // pointers are weak, so a child deleted meanwhile reads as null.
    struct Watch : QObject {
        QList<QPointer<QObject>> *made;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::ChildAdded)
                *made << static_cast<QChildEvent *>(e)->child();
            return false;
        }
    } watch;
    watch.made = &made;
    list->installEventFilter(&watch);
    QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
    // With a start distance of 10 this gives 14: the first move goes 7 pixels, short of the
    // threshold, and the second goes past it.
    const int distance = QApplication::startDragDistance() + 4;
    QTest::mouseMove(list->viewport(), from + QPoint(distance / 2, 0));
    QTest::mouseMove(list->viewport(), from + QPoint(distance, distance));
    list->removeEventFilter(&watch);
    QDrag *drag = nullptr;
    for (const QPointer<QObject> &child : made)
        if (auto *dr = qobject_cast<QDrag *>(child.data()))
            drag = dr;
    ASSERT_TRUE(drag) << "the list started no drag";
    ASSERT_EQ(drag->source(), list);
    const QMimeData *mime = drag->mimeData();
    QListWidget *zone = d->findChild<QListWidget *>(QStringLiteral("ListBox1"));
    const QPoint at(10, 5);
    QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(zone->viewport(), &enter);
    QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, {});
    QApplication::sendEvent(zone->viewport(), &move);
    // A real drag drops only where the last move was accepted, so the drop below is sent on that
    // condition.
    ASSERT_TRUE(move.isAccepted()) << "the zone refused the list's drag";
    QDropEvent drop(at, Qt::CopyAction, mime, Qt::NoButton, {});
    QApplication::sendEvent(zone->viewport(), &drop);
    QTest::mouseRelease(zone->viewport(), Qt::LeftButton, {}, at);
    // Holds only if the zone was empty before the drag.
    ASSERT_EQ(zone->count(), 1);
    EXPECT_EQ(zone->item(0)->text(), path(QStringLiteral("Param/") + name));
}

int RestoreWindowFixture::restore(const QString &backup, const std::function<void()> &then)
{
    EndCounter ends;
    // Queued before then() runs, because prompts are answered in queue order and this confirmation
    // comes first.
    prompter().expectMessage(QStringLiteral("Vous venez de choisir le fichier nommé \"%1\"").arg(backup),
                             Prompter::Button::Yes);
    then();
    ModalDriver act;
    act.thenOn<TRestauration>([&](TRestauration *d) {
        dragWithTheMouse(d, backup);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnRestaur")), Qt::LeftButton);
        d->reject();
    });
    trigger("Restaurationdesparamtresderglages1");
    // Without this check, a window that never opened would leave the steps above silently undone.
    EXPECT_EQ(act.ran(), 1);
    return ends.ends();
}

void RestoreWindowFixture::printAsTheUser()
{
    QLineEdit *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
    // The focus is given only in an active window; without it focusWidget() could be null below.
    QApplication::setActiveWindow(w());
    amount->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // The focus is asked for again, since Return may have moved it.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
}
