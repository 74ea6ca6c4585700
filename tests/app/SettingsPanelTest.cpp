/*
 * Drives the settings panel of the main window as a user would, through menu choices, arrow
 * buttons, double clicks and keys, and judges the result by the outer height: 592 when open, 420
 * when closed. A request for a tab opens the panel, switches its page, or closes it when that tab
 * is already showing. Face tabs are refused with a notice while the back is up. Opening disables
 * some menu actions, which closing must enable again. The later tests follow the keyboard focus,
 * which has to skip the panel while it is closed. Settings are given before create(), and show()
 * comes before any input.
 */
#include "app/TMainFormQL.h"
#include "frame/MainShell.h"
#include "frame/SettingsPanel.h"
#include "platform/PageControl.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/TypedText.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QApplication>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using SettingsPanelTest = MainWindowFixture;

namespace {
// Uses isHidden(), which reads the button's own flag, and not isVisible(), which would also be
// false for buttons lying on the side of the cheque turned away. So both pairs, face and back,
// must agree whichever side is up. A false result means that at least one of the four differs, not
// that all are in the closed state.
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
    // The same menu item is chosen three times, so the heights 592, 420, 592 come from the panel's
    // state and not from different commands.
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

    // Asked for while the panel is open on another tab, so this has to change the page without the
    // closing that a repeated tab causes.
    trigger("Paramfonte");
    EXPECT_EQ(w()->outerHeight(), 592) << "another tab switches the page and keeps the panel open";
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletConfigFonte")));

    // Disabled by hand although the panel was never opened through this action here. Closing must
    // enable it all the same, so CacherVolet() cannot restrict itself to the action of the current
    // tab.
    w()->ctl<QAction>("ppmSignature")->setEnabled(false);
    w()->panel().CacherVolet();
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_TRUE(w()->ctl<QAction>("ppmSignature")->isEnabled());
}

TEST_F(SettingsPanelTest, AFaceTabRefusedWhileTheBackIsShownStaysRefused)
{
    ASSERT_TRUE(create());
    show();
    // Hiding the face panel is enough to bring about the refusal, without turning the cheque by
    // its menu action.
    w()->ctl<QWidget>("RbPanelFaceCheque")->hide();
    // The counter runs on from the start of the test, so the rounds of one notice are taken as a
    // difference, here and at the second attempt.
    const int sleeps = clock().sleepCount();
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    EXPECT_TRUE(cues().contains("Son000.wav")) << "the refusal notice";
    EXPECT_EQ(clock().sleepCount() - sleeps, 101) << "101 rounds of the notice";
    EXPECT_EQ(w()->outerHeight(), 420) << "the panel does not open behind the notice";
    EXPECT_FALSE(buttonsOpen(w()));

    // The first attempt may leave the tab in front even though the panel stayed shut. A refusal
    // that depended on a page change would then let this second attempt through.
    const int again = clock().sleepCount();
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    EXPECT_EQ(w()->outerHeight(), 420) << "the tab is already in front: refused all the same";
    EXPECT_EQ(clock().sleepCount() - again, 101);

    trigger("ppmBigAffichage");
    EXPECT_EQ(w()->outerHeight(), 420) << "the giant display's tab is a face tab too";

    // Nothing else is reset before the last attempt, which shows that the two refusals leave no
    // state behind that would block a later opening.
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
    // Opening and closing once on the face leaves OngletAffGeant as the active page of a closed
    // panel. That is the starting point this test needs: the next request changes no page.
    QAction *item = w()->ctl<QAction>("ppmBigAffichage");
    item->trigger();
    w()->ctl<QToolButton>("BtnCacherVolet")->click();
    ASSERT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletAffGeant")));
    // The cheque is turned after the panel is closed, so the tab in front is now a face tab while
    // the back is up.
    trigger("DosCheque");
    ASSERT_FALSE(w()->faceShown()) << "the cheque turned over";

    const int sleeps = clock().sleepCount();
    item->trigger();
    EXPECT_EQ(w()->outerHeight(), 420) << "no show handler runs for the tab in front: refused all the same";
    EXPECT_FALSE(buttonsOpen(w()));
    EXPECT_EQ(clock().sleepCount() - sleeps, 101) << "the refusal notice";
    // Opening disables this item and closing enables it. If a refusal disabled it, no close would
    // follow and the user could not choose it again.
    EXPECT_TRUE(item->isEnabled()) << "nothing was opened that a close would give back";

    // Turned back to the face, the same item with the same tab in front must open, so the side
    // shown is what decided the refusal.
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
    // The order of the two guard calls matters. The first must leave the panel at 592, and the
    // second takes it to 420; swapped, the first check would meet a panel already closed.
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
    // The arrow names no tab itself: the format chosen here decides that the panel opens on
    // OngletL.
    chooseFormat(w(), QStringLiteral("LaBanquePostale"));
    w()->ctl<QToolButton>("BtnMontrerVolet")->click();
    EXPECT_EQ(w()->outerHeight(), 592);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletL")));
    // The arrow disables the Reglage action just as a menu opening would, and the hide button has
    // to give it back below.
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
    // Pairs each control with the tab its double click must bring up. Five of the seven share
    // OngletConfigFonte, so a repeated tab across different controls is covered too.
    const std::pair<const char *, const char *> openers[] = {
        {"Label8", "OngletConfigFonte"},           {"Label9", "OngletConfigFonte"},
        {"Label10", "OngletConfigFonte"},          {"EditLieu", "OngletConfigFonte"},
        {"EditBeneficiaire", "OngletConfigFonte"}, {"imgSignature", "OngletSignature"},
        {"lblAngleTextOut", "OngletLibelInclin"},
    };
    // Each round ends with the panel closed. That matters for neighbours with the same tab: were
    // Label8 to leave it open, the double click on Label9 would close it instead of opening it.
    for (const auto &[control, tab] : openers) {
        auto *c = w()->ctl<QWidget>(QString::fromLatin1(control));
        c->show(); // as the cheque shows it when in use (third line, signature, slanted label)
        QTest::mouseDClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(w()->outerHeight(), 592) << control;
        EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QString::fromLatin1(tab))) << control;
        QTest::mouseDClick(c, Qt::LeftButton, Qt::NoModifier, QPoint(2, 2));
        EXPECT_EQ(w()->outerHeight(), 420) << control << ": the same tab again closes it";
    }
    // EditLieu opened the panel with the left button above, so a height still at 420 can be put
    // down to the button alone.
    QTest::mouseDClick(w()->ctl<QWidget>("EditLieu"), Qt::RightButton, Qt::NoModifier, QPoint(2, 2));
    EXPECT_EQ(w()->outerHeight(), 420) << "only the left button";
}

TEST_F(SettingsPanelTest, TheGiantDisplayItemOpensItsTab)
{
    ASSERT_TRUE(create());
    show();
    // The action is held in a variable because its enabled state is checked on both sides of the
    // close: off while its tab is open, on again afterwards.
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
    // A fatal assertion in a helper returns from the helper alone, so the wrapper is needed to
    // stop this test as well.
    ASSERT_NO_FATAL_FAILURE(startWithFormatChosen());
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    PageControl *pages = w()->shell().PageCtrlBase();
    QTabBar *bar = pages->tabBar();
    QToolButton *left = nullptr, *right = nullptr;
    // QTabBar gives no access to its scroll buttons, so they are found among its children and told
    // apart by the direction of their arrow.
    for (auto *b : bar->findChildren<QToolButton *>())
        (b->arrowType() == Qt::RightArrow ? right : left) = b;
    ASSERT_NE(right, nullptr);
    // The arrows appear when the tabs overflow the strip. If everything fitted, the scrolling
    // below would prove nothing.
    ASSERT_TRUE(right->isVisible()) << "the tabs do not all fit";
    // Scrolls back to the left end first, so that the way to the right passes the whole strip. The
    // limit of 40 ends the loop if the button never becomes disabled.
    for (int clicks = 0; clicks < 40 && left->isEnabled(); ++clicks)
        QTest::mouseClick(left, Qt::LeftButton);
    // The arrows bring every shown tab into view.
    QSet<int> seen;
    // The tabs in view are noted before the button is tested, so the last position counts too. A
    // tab must lie wholly inside the strip; one that is cut off at the edge is not taken as seen.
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
    // The keys below go to whichever widget has the focus, so the strip must really have it.
    ASSERT_EQ(QApplication::focusWidget(), bar);
    // The starting page is set before the handler is installed, so this change is not counted.
    pages->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletA")));
    int changing = 0;
    pages->setOnChanging([&changing] { ++changing; });
    QSet<QWidget *> reached{pages->activePage()};
    // With 22 tabs, 21 key presses lead from the first page to the last. The 22nd finds no further
    // tab and changes nothing, hence 21 calls of the handler, while the set holds the starting
    // page plus 21 others.
    for (int k = 0; k < bar->count(); ++k) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        reached << pages->activePage();
    }
    EXPECT_EQ(changing, bar->count() - 1) << "each change by key runs the changing handler, as a click does";
    EXPECT_EQ(reached.size(), bar->count());
    EXPECT_EQ(bar->count(), 22) << "every tab but the private one, which is never shown";
    EXPECT_FALSE(reached.contains(w()->ctl<QWidget>(QStringLiteral("OngletPRIVE"))));
}

namespace {
// What the user sees of the control: it is shown, its centre lies inside the window, and no other
// control covers it there.
bool inView(QWidget *window, QWidget *control)
{
    if (!control->isVisible())
        return false;
    // The bounds are tested first because a control of the closed panel can lie beyond the
    // window's edge. childAt() returns the innermost child at the point, so a control made of
    // several widgets also counts when one of its own children is on top.
    const QPoint centre = control->mapTo(window, control->rect().center());
    QWidget *top = window->rect().contains(centre) ? window->childAt(centre) : nullptr;
    return top && (top == control || control->isAncestorOf(top));
}

// Used in failure messages, where the focus widget or the active window may be null; that case
// gives "nothing" instead of a crash.
QString nameOf(const QWidget *w)
{
    return w ? w->objectName() + QStringLiteral(" (") + QString::fromLatin1(w->metaObject()->className()) +
                   QLatin1Char(')')
             : QStringLiteral("nothing");
}

// The texts of the layout edits of the panel, by name.
QMap<QString, QString> layoutTexts(TMainFormQL *w)
{
    // Serves as a snapshot to compare before and after typing. The name needs both parts:
    // Edit3BqCM is taken, EditMonaieSingul is not. Being keyed by name, the comparison does not
    // depend on the order in which the children are found.
    QMap<QString, QString> texts;
    for (QLineEdit *e : w->shell().PageCtrlBase()->findChildren<QLineEdit *>())
        if (e->objectName().startsWith(QStringLiteral("Edit")) && e->objectName().contains(QStringLiteral("Bq")))
            texts.insert(e->objectName(), e->text());
    return texts;
}
} // namespace

// Crédit Mutuel chosen, the panel closed, in each state of the cheque (the upper stub hidden or
// shown, the back turned up): Tab and Shift+Tab go round the controls the user sees, never into the
// closed panel nor onto the side of the cheque under the other, and a "5" typed after any number of
// Tabs moves no field of the format.
TEST_F(SettingsPanelTest, TabStaysOnWhatTheUserSees)
{
    struct State {
        const char *name;
        // Appended to the common settings, which end inside [BANQUES], so text given here has to
        // open its own section. Empty text adds nothing.
        QByteArray settings;
        bool back;         // turned over with F2
        const char *start; // where the user starts, by a click
        const char *seen;  // a control the round passes
    };
    const State states[] = {
        {"face", "", false, "EditSaisieSomme", "EditDate"},
        {"face and upper stub", "[SOUCHESUP]\r\nSoucheHaute=1\r\n", false, "EditSaisieSomme", "EditDate"},
        {"back", "", true, "EditDosLigne1", "EditDosLigne4"},
    };
    // Each state gets a window of its own, created from fresh settings and closed at the end of
    // the round.
    for (const State &st : states) {
        SCOPED_TRACE(st.name);
        // The 10 given for CM3 is followed through the test: it must appear in Edit3BqCM at the
        // start and stand unchanged in the file after closing.
        giveSettings("[CHOIX BANQUE]\r\nBanque=18\r\nCompte=1\r\n[BANQUES]\r\nCM3=10\r\n" + st.settings);
        ASSERT_TRUE(create());
        show();
        // QApplication::focusWidget() answers for the active window, so the window is made active
        // before any focus is read.
        QApplication::setActiveWindow(w());
        ASSERT_EQ(w()->ctl<QLabel>(QStringLiteral("lblBqChoisie"))->text(), QStringLiteral("Crédit Mutuel"));
        if (st.back) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
            ASSERT_FALSE(w()->faceShown());
        }
        ASSERT_EQ(w()->outerHeight(), 420);
        auto *from = w()->ctl<QLineEdit>(QString::fromLatin1(st.start));
        // Taken before the first key, so that a change made by any later Tab or digit shows up in
        // the comparison at the end.
        const QMap<QString, QString> layout = layoutTexts(w());
        ASSERT_EQ(layout.value(QStringLiteral("Edit3BqCM")), QStringLiteral("10"));

        int rounds = 0;
        QStringList forward;
        for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Backtab}) {
            SCOPED_TRACE(key == Qt::Key_Tab ? "Tab" : "Shift+Tab");
            QTest::mouseClick(from, Qt::LeftButton);
            ASSERT_EQ(QApplication::focusWidget(), from);
            QStringList stops;
            // The focus is on the starting field at first, so i == 0 lets the first key through;
            // after that, coming back to it ends the round. The limit of 300 stops a round that
            // never returns.
            for (int i = 0; i < 300 && (i == 0 || QApplication::focusWidget() != from); ++i) {
                QWidget *before = QApplication::focusWidget();
                QTest::keyClick(before, key);
                QWidget *f = QApplication::focusWidget();
                ASSERT_TRUE(f && inView(w(), f))
                    << "after " << stops.join(' ').toStdString() << ": " << nameOf(f).toStdString();
                // Without this check, a control that swallows the key would be pressed until the
                // limit and the message would not name it.
                ASSERT_NE(f, before) << "the key leaves " << nameOf(f).toStdString() << " after "
                                     << stops.join(' ').toStdString() << "; active window "
                                     << nameOf(QApplication::activeWindow()).toStdString();
                stops << f->objectName();
            }
            EXPECT_EQ(QApplication::focusWidget(), from) << "round: " << stops.join(' ').toStdString();
            EXPECT_TRUE(stops.contains(QString::fromLatin1(st.seen))) << stops.join(' ').toStdString();
            rounds = int(stops.size());
            // The start is the last stop in both directions. If Tab gives A, B, start, then
            // Shift+Tab gives B, A, start: reversed without its last entry that is A, B, and
            // adding the start again makes the lists equal.
            if (key == Qt::Key_Tab) {
                forward = stops;
            } else {
                // Shift+Tab goes the same round the other way.
                QStringList back(stops.crbegin() + 1, stops.crend());
                back << stops.last();
                EXPECT_EQ(back, forward);
            }
        }

        // Starts again from the same field with one Tab more each time, so each stop of the round
        // gets a digit, and the last pass types into the starting field itself.
        for (int tabs = 1; tabs <= rounds; ++tabs) {
            QTest::mouseClick(from, Qt::LeftButton);
            for (int i = 0; i < tabs; ++i)
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            typeText(QStringLiteral("5"));
        }
        EXPECT_EQ(prompter().prompts().size(), 0) << "no advice on a layout change";
        EXPECT_EQ(layoutTexts(w()), layout);
        // The window is closed before the file is read, so that what closing saves is checked as
        // well. The line breaks around CM3=10 matter: a stray digit giving CM3=105 would otherwise
        // still match.
        close();
        EXPECT_TRUE(settingsBytes().contains("\r\nCM3=10\r\n")) << settingsBytes().toStdString();
    }
}

// Open, the panel's controls are in the round again; closed while one of them has the focus, the
// keys go back to the amount and change nothing of the panel.
TEST_F(SettingsPanelTest, ThePanelsControlsAreInTheRoundOnlyWhileItIsOpen)
{
    startWithFormatChosen();
    QApplication::setActiveWindow(w());
    auto *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
    QTest::mouseClick(w()->panel().showButton(), Qt::LeftButton);
    ASSERT_EQ(w()->outerHeight(), 592);
    // Puts the focus outside the panel, so that any stop counted inside it was reached by Tab.
    QTest::mouseClick(amount, Qt::LeftButton);
    int inPanel = 0;
    QStringList stops;
    for (int i = 0; i < 300 && (i == 0 || QApplication::focusWidget() != amount); ++i) {
        QWidget *before = QApplication::focusWidget();
        QTest::keyClick(before, Qt::Key_Tab);
        ASSERT_NE(QApplication::focusWidget(), before)
            << "the key leaves " << nameOf(before).toStdString() << " after " << stops.join(' ').toStdString()
            << "; active window " << nameOf(QApplication::activeWindow()).toStdString();
        // The stops must be enabled, but unlike in the closed rounds they are not tested with
        // inView().
        ASSERT_TRUE(QApplication::focusWidget()->isEnabled()) << nameOf(QApplication::focusWidget()).toStdString();
        stops << QApplication::focusWidget()->objectName();
        if (w()->shell().PageCtrlBase()->isAncestorOf(QApplication::focusWidget()))
            ++inPanel;
    }
    EXPECT_EQ(QApplication::focusWidget(), amount) << "round: " << stops.join(' ').toStdString();
    EXPECT_GT(inPanel, 0) << "Tab reaches the open panel's layout edits";

    // The panel is open on a layout tab, so this choice switches the page and the height stays at
    // 592. The same item chosen again further down closes it.
    ASSERT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("Preferences")));
    ASSERT_EQ(w()->outerHeight(), 592);
    auto *unit = w()->ctl<QLineEdit>(QStringLiteral("EditMonaieSingul"));
    QTest::mouseClick(unit, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), unit);
    // The stub hidden while the panel is open leaves the focus in the panel.
    auto *face = w()->ctl<QWidget>("RbPanelFaceCheque");
    // The first choice brings the upper stub up and the second hides it. The click on the unit
    // field in between puts the focus back in the panel, as hiding the stub must not take it from
    // there.
    ASSERT_TRUE(chooseInContextMenu(face, QStringLiteral("ItemSoucheHaute"), QPoint(300, 240)));
    ASSERT_FALSE(w()->ctl<QWidget>("RbPanelSoucheHaute")->isHidden());
    QTest::mouseClick(unit, Qt::LeftButton);
    ASSERT_TRUE(chooseInContextMenu(face, QStringLiteral("ItemSoucheHaute"), QPoint(300, 240)));
    ASSERT_TRUE(w()->ctl<QWidget>("RbPanelSoucheHaute")->isHidden());
    EXPECT_EQ(QApplication::focusWidget(), unit) << nameOf(QApplication::focusWidget()).toStdString();
    // Closing hides the field that has the focus. It must pass to the amount, or the digit typed
    // next could still alter the unit, which has to remain "euro".
    ASSERT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("Preferences")));
    ASSERT_EQ(w()->outerHeight(), 420);
    EXPECT_EQ(QApplication::focusWidget(), amount) << nameOf(QApplication::focusWidget()).toStdString();
    typeText(QStringLiteral("5"));
    EXPECT_EQ(unit->text(), QStringLiteral("euro"));
}
