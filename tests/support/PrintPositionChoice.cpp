/*
 * Queues the answer to the position dialog before clicking the button that opens it, since the
 * click returns only once that dialog's modal run is over.
 */
#include "support/PrintPositionChoice.h"

#include "app/TMainFormQL.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

void choosePrintPosition(TMainFormQL *w, const char *radio)
{
    ModalDriver driver;
    driver.then(QStringLiteral("ChoixOrientPrint"), [radio](QDialog *d) {
        auto *rb = d->findChild<QRadioButton *>(QString::fromLatin1(radio));
        // A failed assertion leaves this step alone, with the dialog still open; the driver then
        // closes it, and choosePrintPosition() goes on after the click.
        ASSERT_NE(rb, nullptr) << radio;
        QTest::mouseClick(rb, Qt::LeftButton);
        EXPECT_TRUE(rb->isChecked()) << radio;
        QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        if (d->isVisible()) {
            ADD_FAILURE() << "the position dialog stayed open";
            d->reject();
        }
    });
    QTest::mouseClick(w->ctl<QToolButton>(QStringLiteral("btnOrientPrint")), Qt::LeftButton);
    EXPECT_EQ(driver.ran(), 1) << "the position dialog did not open";
    // The window manager gives the main window back the activation once the dialog is gone.
    w->activateWindow();
    QApplication::setActiveWindow(w);
}
