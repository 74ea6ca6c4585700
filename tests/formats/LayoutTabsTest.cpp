/*
 * Runs the main window against a settings file, changes the spin edits on the format tabs, presses
 * the reset buttons and reads back what was saved. Two helpers go from a format's menu item to its
 * numbered edit or its reset button through BankFormatTable. Prompts are scripted, so an
 * expectMessage has to stand before the action that raises the message. Values are read from the
 * settings file after close(), which saves them, and a further create() shows what the next start
 * makes of them.
 */
#include "app/TMainFormQL.h"
#include "areas/formats/FormatLayoutTabs.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FactoryLayout.h"
#include "core/formats/FormatLayout.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/SpinEdit.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QFocusEvent>
#include <QLabel>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

using LayoutTabsTest = MainWindowFixture;
using B = Prompter::Button;

namespace {

// menuItem has to name a row of the table, since the lookup result is dereferenced as it comes.
// The number n is one of those the layout itself reports through numbers(), and FormatLayout turns
// it into the widget's name.
SpinEdit *layoutEdit(TMainFormQL *w, const char *menuItem, int n)
{
    return w->ctl<SpinEdit>(FormatLayout(*BankFormatTable::byMenuItem(QLatin1String(menuItem))).editName(n));
}

QToolButton *resetButton(TMainFormQL *w, const char *menuItem)
{
    return w->ctl<QToolButton>(BankFormatTable::byMenuItem(QLatin1String(menuItem))->ResetButton);
}

} // namespace

TEST_F(LayoutTabsTest, AFreshInstallHoldsTheFactoryLayoutsAndNoFormatLooksChanged)
{
    ASSERT_TRUE(create());
    for (const BankFormat &f : BankFormatTable::rows()) {
        const FormatLayout layout(f);
        // The numbers come from the layout, so a format that gains or loses an edit is covered
        // without a change here. The comparison is between texts, the same way the reset buttons
        // judge a change.
        for (int n : layout.numbers())
            EXPECT_EQ(w()->ctl<SpinEdit>(layout.editName(n))->text(), FactoryLayout::text(f.BankFormatIndex, n))
                << layout.editName(n).toStdString();
        EXPECT_FALSE(w()->ctl<QToolButton>(f.ResetButton)->isEnabled()) << f.ResetButton.toStdString();
    }
}

TEST_F(LayoutTabsTest, EachResetButtonStandsBetweenItsGroupsWithItsHint)
{
    // Shared by five of the six cases; CreditAgricole carries a shorter wording of its own.
    const QString common =
        QStringLiteral("Remise aux valeurs du réglage par défaut, correspondant à seulement ce format de chèques");
    struct Case {
        const char *menuItem;
        QRect geometry;
        QString hint;
    };
    // Rectangles are left, top, width and height: {407, 9, 12, 89} covers x 407 to 418 and y 9 to
    // 97. There is no tolerance, so moving a button by one pixel fails the test.
    const Case cases[] = {
        {"BanquePopulaire", {407, 9, 12, 89}, common},
        {"CreditAgricole3L", {407, 9, 12, 89}, common},
        {"AXA", {408, 9, 11, 89}, common},
        {"CreditLyonnais_", {407, 9, 13, 89}, common},
        {"CESU", {411, 32, 12, 89}, common},
        {"CreditAgricole", {407, 9, 12, 89}, QStringLiteral("Remise aux valeurs par défaut à ce format de chèques")},
    };
    ASSERT_TRUE(create());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.menuItem);
        QToolButton *reset = resetButton(w(), c.menuItem);
        const QRect r = reset->geometry();
        EXPECT_EQ(r, c.geometry) << r.x() << "," << r.y() << " " << r.width() << "x" << r.height();
        EXPECT_EQ(reset->toolTip(), c.hint);
    }
}

TEST_F(LayoutTabsTest, TheFirstChangeAdvisesABackupOnceAndEnablesTheReset)
{
    ASSERT_TRUE(create());
    show();
    // The advice appears inside setText, so its answer must be queued before the edit is touched.
    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    // Emptying the edit makes it write 0 into itself, a second text change nested in the first.
    // That second change must not raise the advice again.
    layoutEdit(w(), "AXA", 4)->setText(QString());
    EXPECT_EQ(layoutEdit(w(), "AXA", 4)->text(), "0") << "an emptied edit holds 0 at once";
    ASSERT_EQ(prompter().prompts().size(), 1) << "the nested refill advises once";
    EXPECT_TRUE(prompter().prompts()[0].caption.startsWith("Format de chèques en cours : "));
    EXPECT_TRUE(resetButton(w(), "AXA")->isEnabled());
    layoutEdit(w(), "AXA", 4)->setText("12");
    EXPECT_EQ(prompter().prompts().size(), 1) << "later changes advise nothing";

    // The advice is kept per format: AXA has had its own, yet the first change to this one advises
    // again. The emptied edit falls back to 10 here and to 0 above, so the fallback belongs to the
    // edit.
    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    layoutEdit(w(), "CreditLyonnais_", 10)->setText(QString());
    EXPECT_EQ(layoutEdit(w(), "CreditLyonnais_", 10)->text(), "10");
}

TEST_F(LayoutTabsTest, ResetAsksWithNoAsDefaultAndPutsTheFactoryValuesBack)
{
    ASSERT_TRUE(create());
    show();
    // One answer is enough for the two changes below, because both edits belong to the same
    // format.
    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    layoutEdit(w(), "CreditAgricole3L", 30)->setText("12");
    layoutEdit(w(), "CreditAgricole3L", 15)->setText("99");

    // The refusal comes first, while the changed values are still there to be kept; the same click
    // is then answered with Yes.
    prompter().expectMessage("Souhaitez-vous remettre", B::No);
    resetButton(w(), "CreditAgricole3L")->click();
    EXPECT_EQ(layoutEdit(w(), "CreditAgricole3L", 30)->text(), "12") << "No keeps the values";
    EXPECT_TRUE(resetButton(w(), "CreditAgricole3L")->isEnabled());
    // back() is the latest prompt, which is the reset question and not the earlier advice.
    EXPECT_EQ(prompter().prompts().back().defaultButton, B::No);
    EXPECT_EQ(prompter().prompts().back().icon, Prompter::Icon::Warning);
    EXPECT_EQ(prompter().prompts().back().caption, QStringLiteral("Votre attention s'il vous plaît..."));

    prompter().expectMessage("Souhaitez-vous remettre", B::Yes);
    resetButton(w(), "CreditAgricole3L")->click();
    // Both edits return to their factory texts, 12 to 46 and 99 to 73, so the reset covers the
    // whole format and not just the last edit changed.
    EXPECT_EQ(layoutEdit(w(), "CreditAgricole3L", 30)->text(), "46");
    EXPECT_EQ(layoutEdit(w(), "CreditAgricole3L", 15)->text(), "73");
    EXPECT_FALSE(resetButton(w(), "CreditAgricole3L")->isEnabled());

    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    layoutEdit(w(), "CreditAgricole3L", 1)->setText("70");
    // Nothing pending means the queued advice was really shown; without this check a silent change
    // would go unnoticed.
    EXPECT_EQ(prompter().pending(), 0) << "after a reset the next change advises again";
}

TEST_F(LayoutTabsTest, LayoutKeysRoundTripAndASecondSaveChangesNothing)
{
    ASSERT_TRUE(create());
    show();
    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    layoutEdit(w(), "HSBC", 16)->setText("101");
    close();
    IniFile ini(SettingsFile::path());
    // A single value was changed, yet 393 keys are stored: the save also writes the layouts that
    // still hold their factory values.
    EXPECT_EQ(ini.ReadSection("BANQUES").size(), 393);
    // The key prefix is not the menu item: edit 16 of HSBC is stored as CCF16. The next two keys
    // belong to formats the test left alone.
    EXPECT_EQ(ini.ReadString("BANQUES", "CCF16", ""), "101");
    EXPECT_EQ(ini.ReadString("BANQUES", "CA3L31", ""), "32");
    EXPECT_EQ(ini.ReadString("BANQUES", "BK14", ""), "113");

    ASSERT_TRUE(create());
    EXPECT_EQ(layoutEdit(w(), "HSBC", 16)->text(), "101");
    // At a start the reset's state is worked out from the loaded values, format by format, so HSBC
    // is enabled and AXA is not.
    EXPECT_TRUE(resetButton(w(), "HSBC")->isEnabled()) << "a changed format keeps its reset";
    EXPECT_FALSE(resetButton(w(), "AXA")->isEnabled());
    show();
    close();
    // The second start fills the closing formulas that the first save left empty; from then on a
    // start and a close without changes leave the file as it is.
    const QByteArray second = settingsBytes();
    ASSERT_TRUE(create());
    show();
    close();
    EXPECT_EQ(settingsBytes(), second);
}

TEST_F(LayoutTabsTest, AStoredValueThatIsNoNumberLoadsAsFactoryWithOneNoticeAndTheSaveGoesOn)
{
    // Four values are no usable integers: abc, 1.5, 99999999999, and -2147483649, which is one
    // below the smallest 32-bit integer. 120 is a valid number beyond its edit's maximum, and SD2
    // is present but empty.
    giveSettings("[BANQUES]\r\nAx1=abc\r\nBP4=1.5\r\nCX7=120\r\nSD2=\r\nCIC1=99999999999\r\nCA4=-2147483649\r\n"
                 "[CHOIX BANQUE]\r\nBanque=10\r\n");
    // Queued before create() because the notice comes while the settings load. One answer serves
    // the four bad values together.
    prompter().expectMessage("n'est pas un nombre entier", B::Ok);
    ASSERT_TRUE(create());
    EXPECT_EQ(layoutEdit(w(), "AXA", 1)->text(), "42");
    EXPECT_EQ(layoutEdit(w(), "BanquePopulaire", 4)->text(), "133");
    EXPECT_EQ(layoutEdit(w(), "Caixa", 7)->text(), "120") << "above the maximum, kept as stored";
    EXPECT_EQ(layoutEdit(w(), "ScalbertDupont", 2)->text(), "0") << "an empty value loads as 0";
    EXPECT_EQ(layoutEdit(w(), "CIC", 1)->text(), "27") << "beyond the integer range";
    EXPECT_EQ(layoutEdit(w(), "CreditAgricole", 4)->text(), "129");
    show();
    EXPECT_TRUE(w()->isVisible()) << "the window opens";
    close();
    IniFile ini(SettingsFile::path());
    // The save replaces the unreadable text with the factory value that was loaded for it, while
    // the oversized 120 goes back unchanged.
    EXPECT_EQ(ini.ReadString("BANQUES", "Ax1", ""), "42");
    EXPECT_EQ(ini.ReadString("BANQUES", "CX7", ""), "120");
    EXPECT_EQ(ini.ReadSection("BANQUES").size(), 393);
}

TEST_F(LayoutTabsTest, SpinEditsTakeDigitsOnlyAndClampWhenTheUserLeaves)
{
    ASSERT_TRUE(create());
    show();
    SpinEdit *e = layoutEdit(w(), "AXA", 7); // 0..70
    // With the old text selected, the first digit replaces it; otherwise the typed digits would
    // join the number already there.
    e->selectAll();
    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    typeText(e, QStringLiteral("8a5"));
    EXPECT_EQ(e->text(), "85") << "letters are refused, a value above the maximum stays while typing";
    // Leaving the edit, whatever the platform's focus handling.
    QFocusEvent leave(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(e, &leave);
    EXPECT_EQ(e->text(), "70") << "leaving the edit brings it to the maximum";
    // This leave follows no typing, and neither does the one after the next setText. Clamping
    // depends on the user having worked in the edit since the last leave.
    QApplication::sendEvent(e, &leave);
    e->setText("85");
    QApplication::sendEvent(e, &leave);
    EXPECT_EQ(e->text(), "85") << "a value set by the program stays until the user works in the edit";
    e->setText("70");
    // Stepping respects the range even though setText does not: 70 + 1 would pass the maximum, and
    // 0 - 1 below would pass the minimum.
    e->stepBy(1);
    EXPECT_EQ(e->text(), "70");
    e->setText("0");
    e->stepBy(-1);
    EXPECT_EQ(e->text(), "0");
}

TEST_F(LayoutTabsTest, AtAFreshStartEveryResetOfTheOffsetsAndCurrencyIsDisabledAndStubOnesOnItsTab)
{
    ASSERT_TRUE(create());
    for (const char *button :
         {"BtnDefautStd", "BtnDefautLaser", "BtnA4Bas", "BtnVerti2", "BtnVerti3", "BtnRemiseParDefautConversion",
          "BtnDefautMonaie", "BtnDefaut100Monaie", "btnRemiseDefautPrep", "BtnRemiseDefautSigneEuro"})
        EXPECT_FALSE(w()->ctl<QWidget>(button)->isEnabled()) << button;
    show();
    // The two stub buttons are looked at with their own tab in front, whereas the ten above are
    // checked before the window is shown.
    w()->shell().PageCtrlBase()->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletSoucheSup")));
    for (const char *button : {"btnRAZ_3LignesSouche", "btnRAZ_DateBenSomSouche"})
        EXPECT_FALSE(w()->ctl<QWidget>(button)->isEnabled()) << button;
}

TEST_F(LayoutTabsTest, AResetChangesOnlyItsOwnFormatsKeys)
{
    ASSERT_TRUE(create());
    show();
    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    layoutEdit(w(), "Fortis", 1)->setText("9");
    // Two formats are changed and each gives its own advice, so two answers are needed.
    prompter().expectMessage("IL EST CONSEILLÉ", B::Ok);
    layoutEdit(w(), "CIC", 1)->setText("9");
    prompter().expectMessage("Souhaitez-vous remettre", B::Yes);
    resetButton(w(), "Fortis")->click();
    close();
    IniFile ini(SettingsFile::path());
    // Fortis is back at its factory 3, while CIC keeps the 9 it was given although both were
    // changed in the same session.
    EXPECT_EQ(ini.ReadString("BANQUES", "Fo1", ""), "3");
    EXPECT_EQ(ini.ReadString("BANQUES", "CIC1", ""), "9");
}

TEST_F(LayoutTabsTest, ASettingThatDiffersByCaseOrLeadingZeroKeepsItsReset)
{
    // 042 is the same number as AXA's factory 42 but another text, and Euro differs from the
    // default currency name by case alone.
    giveSettings("[SHOW]\r\nUMonaie=Euro\r\n[BANQUES]\r\nAx1=042\r\n");
    ASSERT_TRUE(create());
    EXPECT_TRUE(w()->ctl<QWidget>("BtnDefautMonaie")->isEnabled());
    EXPECT_TRUE(resetButton(w(), "AXA")->isEnabled()) << "texts are compared as they stand";
}

TEST_F(LayoutTabsTest, ATabOpenedOnItsStripShowsItsLoadedValuesAndTabWalksItsEditsInOrder)
{
    // The second format of the first letter tab holding several: its tab is not in front until clicked.
    const LetterTabGroup *group = nullptr;
    for (const LetterTabGroup &g : BankFormatTable::letterTabs())
        if (!group && g.Formats.size() > 1)
            group = &g;
    ASSERT_NE(group, nullptr);
    const BankFormat &f = BankFormatTable::at(group->Formats[1]);
    const FormatLayout layout(f);
    // The first two numbers are used below, so the chosen format needs at least two edits.
    const std::vector<int> numbers = layout.numbers();
    const QString first = layout.editName(numbers[0]), second = layout.editName(numbers[1]);
    // Stores 7 for the second edit under the layout's own key, so the test can tell a loaded value
    // from a factory one.
    giveSettings(QStringLiteral("[BANQUES]\r\n%1=7\r\n").arg(layout.settingsKey(numbers[1])).toLatin1() +
                 formatChosen());
    ASSERT_TRUE(create());
    show();

    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    // The page controls are nested: the letter tab has to be in front before the format's tab
    // inside it can be clicked.
    w()->shell().PageCtrlBase()->setActivePage(w()->ctl<QWidget>(group->LetterTab));
    auto *pages = w()->ctl<PageControl>(group->PageControl);
    QWidget *page = w()->ctl<QWidget>(f.FormatTab);
    // A real click on the middle of the tab, in the tab bar's coordinates, tests the strip itself;
    // setting the page from code would bypass it.
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(pages->indexOf(page)).center());
    ASSERT_EQ(pages->activePage(), page);

    auto *e1 = w()->ctl<SpinEdit>(first);
    auto *e2 = w()->ctl<SpinEdit>(second);
    EXPECT_TRUE(e1->isVisible());
    EXPECT_TRUE(e2->isVisible());
    EXPECT_EQ(e2->text(), "7");
    EXPECT_TRUE(w()->ctl<QToolButton>(f.ResetButton)->isVisible());
    EXPECT_TRUE(w()->ctl<QToolButton>(f.ResetButton)->isEnabled()) << "a changed format keeps its reset";

    QTest::mouseClick(e1, Qt::LeftButton);
    ASSERT_EQ(QApplication::focusWidget(), e1);
    // Keys go to whichever widget has the focus at that moment, so each press starts from where
    // the previous one led.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), e2);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), e1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), w()->ctl<QToolButton>(f.ResetButton)) << "the reset comes first";
}

// The panel's strip as the user reads it: the seven letter tabs, CESU's tab, then the settings tabs.
TEST_F(LayoutTabsTest, ThePanelStartsWithTheLetterTabsAndCesusTabThenTheSettingsTabs)
{
    ASSERT_TRUE(create());
    PageControl *pages = w()->shell().PageCtrlBase();
    const std::pair<const char *, const char *> first[] = {
        {"OngletA", "A"}, {"OngletB", "B"},       {"OngletC", "C"},
        {"OngletF", "F"}, {"OngletH", "H"},       {"OngletL", "L"},
        {"OngletS", "S"}, {"OngletCESU", "CESU"}, {"OngletPreferences", "Préférences"},
    };
    // Keeps the indexes of the loop within the strip.
    ASSERT_GE(pages->count(), int(std::size(first)));
    for (int i = 0; i < int(std::size(first)); ++i) {
        EXPECT_EQ(pages->widget(i)->objectName(), QLatin1String(first[i].first)) << i;
        EXPECT_EQ(pages->tabText(i), QString::fromUtf8(first[i].second)) << i;
    }
    // Index 9, directly after the nine listed tabs.
    EXPECT_EQ(pages->widget(int(std::size(first))), w()->shell().tab(MainShell::Tab::Controls1));
}
