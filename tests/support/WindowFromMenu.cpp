/*
 * Queues the actions on the driver before triggering the menu item, because the modal run holds
 * trigger() until the window closes.
 */
#include "support/WindowFromMenu.h"

#include "app/TMainFormQL.h"
#include "support/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QTest>

bool actInWindowFromMenu(TMainFormQL *w, const QString &item, const std::function<void(QDialog *)> &act)
{
    bool ran = false;
    {
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            ran = true;
            // Turns null if act deletes the dialog, so the check below never touches a dead
            // object.
            QPointer<QDialog> open(d);
            act(d);
            if (open && open->isVisible())
                QTest::keyClick(open, Qt::Key_Escape);
        });
        w->ctl<QAction>(item)->trigger();
    }
    QApplication::setActiveWindow(w);
    return ran;
}
