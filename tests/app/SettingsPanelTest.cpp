#include "app/MainShell.h"
#include "app/SettingsPanel.h"
#include "app/TMainFormQL.h"
#include "platform/PageControl.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"

#include <QAction>
#include <QApplication>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using SettingsPanelTest = MainWindowFixture;

namespace {
bool buttonsOpen(TMainFormQL *w)
{
    return w->ctl<QWidget>("BtnMontrerVolet")->isHidden() && w->ctl<QWidget>("btnMontrerVoletDos")->isHidden() &&
           !w->ctl<QWidget>("BtnCacherVolet")->isHidden() && !w->ctl<QWidget>("BtnCacherVoletDos")->isHidden();
}
} // namespace

TEST_F(SettingsPanelTest, TheSameToggleOpensClosesAndOpensAgain)
{
    ASSERT_TRUE(create());
    show();
    const auto control = [this] {
        return chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl"));
    };
    EXPECT_TRUE(control());
    EXPECT_EQ(w()->outerHeight(), 592);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletParamCtrl1")));
    EXPECT_TRUE(buttonsOpen(w()));
    EXPECT_TRUE(control());
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_FALSE(buttonsOpen(w()));
    EXPECT_TRUE(control());
    EXPECT_EQ(w()->outerHeight(), 592);

    trigger("Paramfonte");
    EXPECT_EQ(w()->outerHeight(), 592) << "another tab switches the page and keeps the panel open";
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletConfigFonte")));

    w()->ctl<QAction>("ppmSignature")->setEnabled(false);
    w()->panel().CacherVolet();
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_TRUE(w()->ctl<QAction>("ppmSignature")->isEnabled());
}

TEST_F(SettingsPanelTest, AFaceTabRefusedWhileTheBackIsShownStaysRefused)
{
    ASSERT_TRUE(create());
    show();
    w()->ctl<QWidget>("RbPanelFaceCheque")->hide();
    const int sleeps = clock().sleepCount();
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    EXPECT_TRUE(cues().contains("Son000.wav")) << "the refusal notice";
    EXPECT_EQ(clock().sleepCount() - sleeps, 101) << "101 rounds of the notice";
    EXPECT_EQ(w()->outerHeight(), 420) << "the panel does not open behind the notice";
    EXPECT_FALSE(buttonsOpen(w()));

    const int again = clock().sleepCount();
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    EXPECT_EQ(w()->outerHeight(), 420) << "the tab is already in front: refused all the same";
    EXPECT_EQ(clock().sleepCount() - again, 101);

    trigger("ppmBigAffichage");
    EXPECT_EQ(w()->outerHeight(), 420) << "the giant display's tab is a face tab too";

    w()->ctl<QWidget>("RbPanelFaceCheque")->show();
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    EXPECT_EQ(w()->outerHeight(), 592) << "with the face shown the toggle opens it";
    EXPECT_TRUE(buttonsOpen(w()));
}

TEST_F(SettingsPanelTest, TheGiantDisplayTabStaysRefusedOnTheBackAlsoWhenAlreadyInFront)
{
    giveSettings("[CHOIX BANQUE]\r\nBanque=3\r\n");
    ASSERT_TRUE(create());
    show();
    QAction *item = w()->ctl<QAction>("ppmBigAffichage");
    item->trigger();
    w()->ctl<QToolButton>("BtnCacherVolet")->click();
    ASSERT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletAffGeant")));
    trigger("DosCheque");
    ASSERT_FALSE(w()->faceShown()) << "the cheque turned over";

    const int sleeps = clock().sleepCount();
    item->trigger();
    EXPECT_EQ(w()->outerHeight(), 420) << "no show handler runs for the tab in front: refused all the same";
    EXPECT_FALSE(buttonsOpen(w()));
    EXPECT_EQ(clock().sleepCount() - sleeps, 101) << "the refusal notice";
    EXPECT_TRUE(item->isEnabled()) << "nothing was opened that a close would give back";

    trigger("DosCheque");
    ASSERT_TRUE(w()->faceShown());
    item->trigger();
    EXPECT_EQ(w()->outerHeight(), 592) << "on the face it opens";
    EXPECT_FALSE(item->isEnabled());
}

TEST_F(SettingsPanelTest, TurnOverGuardsCloseOnlyTheirTab)
{
    ASSERT_TRUE(create());
    show();
    trigger("ppmSignature");
    w()->panel().WarningParamSignature();
    EXPECT_EQ(w()->outerHeight(), 592) << "open on Signature: the back's guard leaves it";
    w()->panel().WarningParamLogosHB();
    EXPECT_EQ(w()->outerHeight(), 420);
}

TEST_F(SettingsPanelTest, TheFaceArrowOpensThePanelOnTheCurrentFormatsLayoutTab)
{
    ASSERT_TRUE(create());
    show();
    chooseFormat(w(), QStringLiteral("LaBanquePostale"));
    w()->ctl<QToolButton>("BtnMontrerVolet")->click();
    EXPECT_EQ(w()->outerHeight(), 592);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletL")));
    EXPECT_FALSE(w()->ctl<QAction>("Reglage")->isEnabled());
    EXPECT_TRUE(buttonsOpen(w()));
    w()->ctl<QToolButton>("BtnCacherVolet")->click();
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_TRUE(w()->ctl<QAction>("Reglage")->isEnabled());
}

TEST_F(SettingsPanelTest, DoubleClicksOnTheChequeToggleThePanelOnTheirTab)
{
    ASSERT_TRUE(create());
    show();
    const std::pair<const char *, const char *> openers[] = {
        {"Label8", "OngletConfigFonte"},           {"Label9", "OngletConfigFonte"},
        {"Label10", "OngletConfigFonte"},          {"EditLieu", "OngletConfigFonte"},
        {"EditBeneficiaire", "OngletConfigFonte"}, {"imgSignature", "OngletSignature"},
        {"lblAngleTextOut", "OngletLibelInclin"},
    };
    for (const auto &[control, tab] : openers) {
        auto *c = w()->ctl<QWidget>(QString::fromLatin1(control));
        c->show(); // as the cheque shows it when in use (third line, signature, slanted label)
        QTest::mouseDClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(w()->outerHeight(), 592) << control;
        EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QString::fromLatin1(tab))) << control;
        QTest::mouseDClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(w()->outerHeight(), 420) << control << ": the same tab again closes it";
    }
    QTest::mouseDClick(w()->ctl<QWidget>("EditLieu"), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(w()->outerHeight(), 420) << "only the left button";
}

TEST_F(SettingsPanelTest, TheGiantDisplayItemOpensItsTab)
{
    ASSERT_TRUE(create());
    show();
    QAction *item = w()->ctl<QAction>("ppmBigAffichage");
    item->trigger();
    EXPECT_EQ(w()->outerHeight(), 592);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletAffGeant")));
    EXPECT_FALSE(item->isEnabled());
    EXPECT_TRUE(buttonsOpen(w()));
    w()->ctl<QToolButton>("BtnCacherVolet")->click();
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_TRUE(item->isEnabled());
}

TEST_F(SettingsPanelTest, TheTabStripReachesEveryTabWithItsArrowsAndTheKeyboard)
{
    ASSERT_NO_FATAL_FAILURE(startWithFormatChosen());
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    PageControl *pages = w()->shell().PageCtrlBase();
    QTabBar *bar = pages->tabBar();
    QToolButton *left = nullptr, *right = nullptr;
    for (auto *b : bar->findChildren<QToolButton *>())
        (b->arrowType() == Qt::RightArrow ? right : left) = b;
    ASSERT_NE(right, nullptr);
    ASSERT_TRUE(right->isVisible()) << "the tabs do not all fit";
    for (int clicks = 0; clicks < 40 && left->isEnabled(); ++clicks)
        QTest::mouseClick(left, Qt::LeftButton);
    // The arrows bring every shown tab into view.
    QSet<int> seen;
    for (int clicks = 0; clicks < 40; ++clicks) {
        for (int i = 0; i < bar->count(); ++i)
            if (bar->isTabVisible(i) && bar->rect().contains(bar->tabRect(i)))
                seen << i;
        if (!right->isEnabled())
            break;
        QTest::mouseClick(right, Qt::LeftButton);
    }
    for (int i = 0; i < bar->count(); ++i)
        if (bar->isTabVisible(i)) {
            EXPECT_TRUE(seen.contains(i)) << bar->tabText(i).toStdString();
        }

    // With the strip clicked, the arrow keys walk every shown tab.
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(bar->currentIndex()).center());
    ASSERT_EQ(QApplication::focusWidget(), bar);
    pages->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletA")));
    int changing = 0;
    pages->setOnChanging([&changing] { ++changing; });
    QSet<QWidget *> reached{pages->activePage()};
    for (int k = 0; k < bar->count(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        reached << pages->activePage();
    }
    EXPECT_EQ(changing, bar->count() - 1) << "each change by key runs the changing handler, as a click does";
    EXPECT_EQ(reached.size(), bar->count());
    EXPECT_EQ(bar->count(), 22) << "every tab but the private one, which is never shown";
    EXPECT_FALSE(reached.contains(w()->ctl<QWidget>(QStringLiteral("OngletPRIVE"))));
}
