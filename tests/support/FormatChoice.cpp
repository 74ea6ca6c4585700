/*
 * Drives the format menu with real mouse events and checks each stage: the menu opens, the item
 * has a place in it, the click closes it and the item ends up checked. A failed ASSERT leaves only
 * this function, so the caller goes on unless it checks for the failure itself.
 */
#include "support/FormatChoice.h"

#include "app/TMainFormQL.h"
#include "areas/formats/FormatMenuPopup.h"
#include "areas/formats/FormatsArea.h"
#include "areas/formats/TBanqueParDefaut.h"
#include "core/formats/BankFormatTable.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

void chooseFormat(TMainFormQL *w, const QString &menuItem)
{
    const BankFormat *f = BankFormatTable::byMenuItem(menuItem);
    ASSERT_NE(f, nullptr) << menuItem.toStdString();
    TBanqueParDefaut *open = w->ownWindow<TBanqueParDefaut>();
    // A prompt that exists but is hidden counts as none. The QPointer turns null if the prompt is
    // deleted during the clicks, which the later checks rely on.
    QPointer<TBanqueParDefaut> prompt = open && open->isVisible() ? open : nullptr;
    if (prompt && prompt->ChoisirBtn())
        QTest::mouseClick(prompt->ChoisirBtn(), Qt::LeftButton);
    else
        QTest::mouseClick(w->ctl<QToolButton>(QStringLiteral("btnChoixBanque")), Qt::LeftButton);
    FormatMenuPopup *popup = w->formats().formatMenuPopup();
    ASSERT_TRUE(popup->isVisible()) << "the format menu did not open";
    const QRect at = popup->itemRect(w->ctl<QAction>(f->MenuItem));
    ASSERT_FALSE(at.isEmpty()) << f->MenuItem.toStdString() << " is not in the format menu";
    QTest::mouseMove(popup, at.center());
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, at.center());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(w->ctl<QAction>(f->MenuItem)->isChecked()) << f->MenuItem.toStdString() << " was not chosen";
    // The prompt confirms the choice and would close itself a few seconds later.
    if (prompt && prompt->isVisible()) {
        QTest::keyClick(prompt, Qt::Key_Escape);
        EXPECT_TRUE(!prompt || !prompt->isVisible()) << "the prompt stayed open";
        // The window manager gives the main window back the activation once the prompt is gone.
        w->activateWindow();
        QApplication::setActiveWindow(w);
    }
    // Several rounds, because handling one event can queue others that only a later round
    // delivers.
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}
