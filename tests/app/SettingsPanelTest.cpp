#include "app/MainShell.h"
#include "app/SettingsPanel.h"
#include "app/TMainFormQL.h"
#include "platform/PageControl.h"
#include "support/MainWindowFixture.h"

#include <QAction>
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
    QAction *control = w()->ctl<QAction>("ParamControl");
    control->trigger();
    EXPECT_EQ(w()->outerHeight(), 592);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->shell().page("OngletParamCtrl1"));
    EXPECT_TRUE(buttonsOpen(w()));
    control->trigger();
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_FALSE(buttonsOpen(w()));
    control->trigger();
    EXPECT_EQ(w()->outerHeight(), 592);

    w()->ctl<QAction>("Paramfonte")->trigger();
    EXPECT_EQ(w()->outerHeight(), 592) << "another tab switches the page and keeps the panel open";
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->shell().page("OngletConfigFonte"));

    w()->ctl<QAction>("ppmSignature")->setEnabled(false);
    w()->panel().CacherVolet();
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_TRUE(w()->ctl<QAction>("ppmSignature")->isEnabled());
}

TEST_F(SettingsPanelTest, AFaceTabIsRefusedWhileTheBackIsShownThenTheToggleOpensIt)
{
    ASSERT_TRUE(create());
    show();
    w()->ctl<QWidget>("RbPanelFaceCheque")->hide();
    const int sleeps = clock().sleepCount();
    w()->ctl<QAction>("ParamControl")->trigger();
    EXPECT_TRUE(cues().contains("Son000.wav")) << "the refusal notice";
    EXPECT_EQ(clock().sleepCount() - sleeps, 101) << "101 rounds of the notice";
    EXPECT_EQ(w()->outerHeight(), 592) << "the toggle's last step opens the panel on the tab";

    w()->ctl<QAction>("ParamControl")->trigger();
    EXPECT_EQ(w()->outerHeight(), 420);
    const int again = clock().sleepCount();
    w()->ctl<QAction>("ParamControl")->trigger();
    EXPECT_EQ(clock().sleepCount(), again) << "the tab was already active: no show handler, no notice";
}

TEST_F(SettingsPanelTest, TurnOverGuardsCloseOnlyTheirTab)
{
    ASSERT_TRUE(create());
    show();
    w()->ctl<QAction>("ppmSignature")->trigger();
    w()->panel().WarningParamSignature();
    EXPECT_EQ(w()->outerHeight(), 592) << "open on Signature: the back's guard leaves it";
    w()->panel().WarningParamLogosHB();
    EXPECT_EQ(w()->outerHeight(), 420);
}

TEST_F(SettingsPanelTest, TheFaceArrowOpensThePanelOnTheCurrentFormatsLayoutTab)
{
    ASSERT_TRUE(create());
    show();
    w()->ctl<QAction>("LaBanquePostale")->trigger();
    w()->ctl<QToolButton>("BtnMontrerVolet")->click();
    EXPECT_EQ(w()->outerHeight(), 592);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->shell().page("OngletL"));
    EXPECT_FALSE(w()->ctl<QAction>("Reglage")->isEnabled());
    EXPECT_TRUE(buttonsOpen(w()));
    w()->ctl<QToolButton>("BtnCacherVolet")->click();
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_TRUE(w()->ctl<QAction>("Reglage")->isEnabled());
}
