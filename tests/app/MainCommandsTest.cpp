/*
 * Checks the keys, menu entries and hints of the main window by using them where the user may be
 * and looking at what opens. A test builds the window with start(), brings a control of the
 * settings panel into view with reach(), and sends the key with press(), which insists on the
 * focus first. A window that opens is met by a ModalDriver action queued beforehand, a message by
 * the scripted prompter, a page or document by the recording shell. Sounds are read from cues(),
 * and the sleeps of the timed notice are counted on the test clock.
 */
#include "app/MainCommands.h"
#include "app/TMainFormQL.h"
#include "frame/MainShell.h"
#include "platform/PageControl.h"
#include "platform/TransientNotice.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// AXA chosen, account 1.
const QByteArray kAxa = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n";

class MainCommandsTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &settings = kAxa)
    {
        giveSettings(settings);
        // A fatal failure here leaves start() alone and the calling test goes on, as it does for
        // the one in press().
        ASSERT_TRUE(create());
        show();
    }
    // The key as the user presses it, on the control that has the focus.
    void press(QWidget *control, Qt::Key key, Qt::KeyboardModifiers mods = Qt::ControlModifier)
    {
        // The window is active before the control is reached: its activation (the giant display
        // left) gives the focus back to the amount.
        w()->activateWindow();
        settle();
        control->setFocus();
        settle();
        // Guards against a key sent to the wrong place: a hidden or disabled control does not take
        // the focus, and the key is then not sent at all.
        ASSERT_EQ(QApplication::focusWidget(), control);
        // The caret at the end of the text, as a click there leaves it: reached by the program, a
        // field is selected whole.
        if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->end(false);
        QTest::keyClick(QApplication::focusWidget(), key, mods);
        settle();
    }
    QWidget *control(const char *name) const { return w()->ctl<QWidget>(QString::fromLatin1(name)); }
    // The next modal window is noted by its name and closed, with Esc as the user does or rejected.
    static void noteAndClose(ModalDriver &driver, QString &seen, bool withEsc)
    {
        // The action keeps a reference to seen, so that string has to live until the window has
        // been met; withEsc is copied. The name is stored before the window is closed. Esc goes to
        // the focused control, or to the window itself when nothing has the focus.
        driver.then([&seen, withEsc](QDialog *d) {
            seen = d->objectName();
            if (withEsc)
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
            else
                d->reject();
        });
    }
    QMenu *menu(const char *name) const { return w()->ctl<QMenu>(QString::fromLatin1(name)); }
    // The control where the user is: a layout edit of the settings panel is reached by opening
    // the panel on its format's tab.
    QWidget *reach(const char *name)
    {
        // The panel is opened first, then the page of the formats, then the tab inside it, so that
        // the edit is on screen and can take the focus. Any other name is returned as it is: its
        // caller has to have it in view already.
        if (QLatin1String(name) == QLatin1String("Edit1BqAx")) {
            w()->setOuterHeight(TMainFormQL::kOpenHeight);
            w()->shell().PageCtrlBase()->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletA")));
            w()->ctl<QTabWidget>("PageControlA")->setCurrentWidget(control("OngletAXA"));
            settle();
        }
        return control(name);
    }
};

// The amount field and the payee of the face, and a layout edit of the settings panel.
const char *const kPlaces[] = {"EditSaisieSomme", "EditBeneficiaire", "Edit1BqAx"};

} // namespace

TEST_F(MainCommandsTest, MenuKeysDropTheirMenusUnderTheirButtonsFromAnyControl)
{
    start();
    struct Case {
        Qt::Key key;
        Qt::KeyboardModifiers mods;
        const char *menu;
        const char *button;
    };
    const Case cases[] = {
        {Qt::Key_D, Qt::ControlModifier, "ppmOptions", "btnOptions"},
        {Qt::Key_I, Qt::ControlModifier | Qt::AltModifier, "ppmInfosDiverses", "btnInfosDiverses"},
        {Qt::Key_A, Qt::ControlModifier, "ppmAide", "btnAide"},
        {Qt::Key_B, Qt::ControlModifier, "ppmChoixBanquePopup", "btnChoixBanque"},
    };
    // The amount field, the payee and a control of the settings panel.
    w()->setOuterHeight(TMainFormQL::kOpenHeight);
    w()->shell().PageCtrlBase()->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletParamCtrl1")));
    for (const char *from : {"EditSaisieSomme", "EditBeneficiaire", "cbCheckMaJ", "Edit1BqAx"})
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(from) + " " + c.menu);
            // A text in the face's fields (a layout edit keeps its value).
            auto *edit = QLatin1String(from).startsWith(QLatin1String("Edit1Bq"))
                             ? nullptr
                             : qobject_cast<QLineEdit *>(control(from));
            if (edit)
                edit->setText(QStringLiteral("12"));
            // The panel's page is chosen again before each key on this control, whatever the
            // passes before it left in front.
            if (QLatin1String(from) == QLatin1String("cbCheckMaJ")) {
                w()->setOuterHeight(TMainFormQL::kOpenHeight);
                w()->shell().PageCtrlBase()->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletParamCtrl1")));
            }
            press(reach(from), c.key, c.mods);
            auto *m = w()->ctl<QWidget>(QString::fromLatin1(c.menu));
            EXPECT_TRUE(m->isVisible());
            // The menu's corner lies 3 pixels right of and 22 below the button's own corner: a
            // button at (100, 50) on the screen drops its menu at (103, 72).
            EXPECT_EQ(m->pos(), control(c.button)->mapToGlobal(QPoint(3, 22)));
            // The same menus serve for the next control, so one left open would let the visibility
            // check pass without its key having worked.
            m->hide();
            settle();
            // Ctrl+A is the help menu here, not a select-all of the field.
            if (edit) {
                EXPECT_FALSE(edit->hasSelectedText());
            }
        }
}

TEST_F(MainCommandsTest, CtrlQClosesAsTheQuitButtonDoesFromEveryControl)
{
    for (const char *from : kPlaces) {
        SCOPED_TRACE(from);
        // The settings are given again for each place because closing the window has just
        // rewritten them.
        giveSettings(kAxa);
        ASSERT_TRUE(create());
        show();
        // Counted before the key, so that just the sound of this closing makes the difference.
        const qsizetype closingCues = cues().count(QStringLiteral("Son010.wav"));
        press(reach(from), Qt::Key_Q);
        EXPECT_FALSE(w()->isVisible());
        EXPECT_EQ(cues().count(QStringLiteral("Son010.wav")), closingCues + 1);
        // The normal closing saves every setting.
        EXPECT_TRUE(settingsBytes().contains("[CHOIX BANQUE]"));
        // The settings given above have no such key, so finding it shows that the window wrote its
        // own values.
        EXPECT_TRUE(settingsBytes().contains("Ax1="));
        close();
    }
}

TEST_F(MainCommandsTest, WindowKeysOpenTheirWindowsFromEveryControl)
{
    start();
    struct Case {
        Qt::Key key;
        const char *window;
    };
    const Case cases[] = {
        {Qt::Key_I, "Printeuses"},       // the printer chooser
        {Qt::Key_O, "ChoixOrientPrint"}, // the print-position button's dialog
        {Qt::Key_P, "AlertePrint"},      // the print of the face, its button shown
    };
    typeText(edit("EditSaisieSomme"), QStringLiteral("12"));
    w()->ctl<QLineEdit>("EditBeneficiaire")->setText(QStringLiteral("Jean Dupont"));
    for (const char *from : kPlaces)
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(from) + " " + c.window);
            // The control is reached once and kept. Calling reach() again in press() would come
            // after the print button is shown, and would hide it again.
            QWidget *at = reach(from);
            // Bringing a format's tab to the front selects it again, which hides the print button.
            control("BtnPrintCheque")->show();
            QString seen;
            ModalDriver driver;
            noteAndClose(driver, seen, false);
            press(at, c.key);
            EXPECT_EQ(seen, QString::fromLatin1(c.window));
            EXPECT_TRUE(w()->isVisible());
        }
}

TEST_F(MainCommandsTest, WithoutFormatTheModalPromptKeepsTheKeysAndStaysAlone)
{
    start("");
    settle();
    // Taken once the prompt is open; the same count after Ctrl+B and the repaint shows that the
    // sound was not played again.
    const int before = int(cues().count(QStringLiteral("Son000.wav")));
    // The prompt opened at the first paint, modal, where the user's keys go.
    ASSERT_TRUE(w()->BankPromptOpen);
    QWidget *prompt = QApplication::activeModalWidget();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->objectName(), QStringLiteral("BanqueParDefaut"));
    QWidget *focus = QApplication::focusWidget() ? QApplication::focusWidget() : prompt;
    EXPECT_EQ(focus->window(), prompt);
    // Ctrl+B would drop the bank menu if the main window got it; the last check of the test looks
    // at that menu.
    QTest::keyClick(focus, Qt::Key_B, Qt::ControlModifier);
    // The main window painted again under it opens no second one beside it.
    w()->repaint();
    settle();
    EXPECT_EQ(cues().count(QStringLiteral("Son000.wav")), before);
    EXPECT_EQ(QApplication::activeModalWidget(), prompt);
    int open = 0;
    // findChildren also returns windows that are hidden, so a prompt counts when both its name and
    // its visibility match.
    for (QDialog *d : w()->findChildren<QDialog *>())
        open += d->objectName() == QLatin1String("BanqueParDefaut") && d->isVisible();
    EXPECT_EQ(open, 1);
    EXPECT_FALSE(w()->ctl<QWidget>("ppmChoixBanquePopup")->isVisible());
}

TEST_F(MainCommandsTest, CtrlPPrintsOnlyWhileThePrintButtonIsShown)
{
    start();
    // Any window that Ctrl+P opens where it must not fails the test at once.
    ModalDriver driver;
    typeText(edit("EditSaisieSomme"), QStringLiteral("12"));
    w()->ctl<QLineEdit>("EditBeneficiaire")->setText(QStringLiteral("Jean Dupont"));
    control("BtnPrintCheque")->hide();
    press(control("EditBeneficiaire"), Qt::Key_P);
    EXPECT_FALSE(cues().contains(QStringLiteral("Son005.wav")));

    control("BtnPrintCheque")->show();
    QString seen;
    noteAndClose(driver, seen, false);
    press(control("EditSaisieSomme"), Qt::Key_P);
    EXPECT_EQ(seen, QStringLiteral("AlertePrint"));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son005.wav")));

    // With the back shown, the face's print button is not the one that prints.
    seen.clear();
    control("RbPanelFaceCheque")->hide();
    w()->setOuterHeight(TMainFormQL::kOpenHeight);
    w()->shell().PageCtrlBase()->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletParamCtrl1")));
    // The key is pressed on the settings panel because the fields of the hidden face can no longer
    // take the focus.
    press(control("cbCheckMaJ"), Qt::Key_P);
    EXPECT_TRUE(seen.isEmpty());
}

TEST_F(MainCommandsTest, CtrlIOpensThePrinterChooserAndCtrlOClicksThePositionButton)
{
    start();
    QString seen;
    ModalDriver driver;
    noteAndClose(driver, seen, true);
    press(control("EditSaisieSomme"), Qt::Key_I);
    EXPECT_EQ(seen, QStringLiteral("Printeuses"));

    int clicks = 0;
    // The counter shows that Ctrl+O goes through the button's own click and does not open the
    // dialog by another way.
    QObject::connect(w()->ctl<QToolButton>("btnOrientPrint"), &QToolButton::clicked, [&] { ++clicks; });
    // The button opens the position dialog.
    noteAndClose(driver, seen, false);
    press(control("EditBeneficiaire"), Qt::Key_O);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(seen, QStringLiteral("ChoixOrientPrint"));
}

TEST_F(MainCommandsTest, TurnOverKeysActOnlyOnTheSideShownAndCtrlPPrintsTheBack)
{
    start();
    auto *back1 = w()->ctl<QLineEdit>("EditDosLigne1");
    // F3 on the face and F2 on the back must change nothing, so each key is tried on both sides.
    // The modifier is spelled out because press() adds Ctrl by default.
    press(control("EditSaisieSomme"), Qt::Key_F3, Qt::NoModifier);
    EXPECT_TRUE(w()->faceShown());
    press(control("EditSaisieSomme"), Qt::Key_F2, Qt::NoModifier);
    ASSERT_FALSE(w()->faceShown());
    typeText(QStringLiteral("Payable a Paris"));
    press(back1, Qt::Key_F2, Qt::NoModifier);
    EXPECT_FALSE(w()->faceShown());

    ASSERT_FALSE(control("BtnPrintDosChq")->isHidden());
    // The question is answered with No. That no scripted message is left pending afterwards proves
    // that Ctrl+P on the back asked it.
    prompter().expectMessage(QStringLiteral("Votre chèque est-il correctement inséré sur son dos ?"), B::No);
    press(back1, Qt::Key_P);
    EXPECT_EQ(prompter().pending(), 0);

    press(back1, Qt::Key_F3, Qt::NoModifier);
    EXPECT_TRUE(w()->faceShown());
}

TEST_F(MainCommandsTest, TurnOverKeysFromThePayeeAndTheSettingsPanel)
{
    start();
    press(control("EditBeneficiaire"), Qt::Key_F2, Qt::NoModifier);
    ASSERT_FALSE(w()->faceShown());
    // The back's own tab of the settings panel.
    w()->setOuterHeight(TMainFormQL::kOpenHeight);
    QWidget *backPage = w()->ctl<QWidget>(QStringLiteral("OngletDosCheque"));
    w()->shell().PageCtrlBase()->setActivePage(backPage);
    settle();
    QWidget *onPanel = nullptr;
    // Takes the first control that press() can use: shown, enabled and reached with Tab. A tab
    // widget is passed over because it hands the focus to its tab bar, and the focus check in
    // press() would then fail.
    for (QWidget *c : backPage->findChildren<QWidget *>())
        if (c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus) && !qobject_cast<QTabWidget *>(c)) {
            onPanel = c;
            break;
        }
    ASSERT_NE(onPanel, nullptr);
    press(onPanel, Qt::Key_F2, Qt::NoModifier);
    EXPECT_FALSE(w()->faceShown());
    press(onPanel, Qt::Key_F3, Qt::NoModifier);
    EXPECT_TRUE(w()->faceShown());
    press(reach("Edit1BqAx"), Qt::Key_F3, Qt::NoModifier);
    EXPECT_TRUE(w()->faceShown());
    // control() is enough here, since reach() has just brought this edit into view.
    press(control("Edit1BqAx"), Qt::Key_F2, Qt::NoModifier);
    EXPECT_FALSE(w()->faceShown());
}

TEST_F(MainCommandsTest, HelpItemsOpenThePublisherPagesWithTheDesktop)
{
    start(kAxa + "[WEB]\r\nSite=http://127.0.0.1:9/\r\n");
    RecordingShell shell;
    const std::pair<const char *, const char *> items[] = {
        {"FAQ", "faq_ql.html"}, {"PrincipeFonctionnement", "pf_ql.html"}, {"SurLeWeb", "quillane.php"}};
    for (const auto &[item, page] : items)
        trigger(item);
    QTest::mouseClick(control("LogoBrackenfold"), Qt::LeftButton);
    // Three menu entries and one click on the logo. The count is fatal because the lines below
    // index the list; each entry adds its page to the site's address, and the logo opens the
    // address alone.
    ASSERT_EQ(shell.opened().size(), 4);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(shell.opened()[i].toString(), QStringLiteral("http://127.0.0.1:9/") + QLatin1String(items[i].second));
    EXPECT_EQ(shell.opened()[3].toString(), QStringLiteral("http://127.0.0.1:9/"));
    EXPECT_TRUE(shell.started().isEmpty());
}

TEST_F(MainCommandsTest, NotesOpenTheFileOrNameTheFolderWhereItBelongs)
{
    start();
    RecordingShell shell;
    // A part of the text is enough for a message to match; the full text is checked below for the
    // folder at its end.
    prompter().expectMessage(QStringLiteral("EST INTROUVABLE"), B::Ok);
    trigger("Notes");
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_TRUE(prompter().prompts()[0].text.endsWith(programFolder() + QStringLiteral("Doc/")));
    EXPECT_TRUE(shell.opened().isEmpty());

    writeFile(QStringLiteral("Doc/Notes.txt"), "Mes notes\r\n");
    trigger("Notes");
    ASSERT_EQ(shell.opened().size(), 1);
    EXPECT_EQ(shell.opened()[0].toLocalFile(), path(QStringLiteral("Doc/Notes.txt")));
}

TEST(WeekNotice, TellsTheIsoWeekOfTheDay)
{
    // An ISO week belongs to the year that holds its Thursday. 31 December 2026 is a Thursday, so
    // its week is 53 and runs to Sunday 3 January 2027; week 1 starts the day after. 29 December
    // 2025 is a Monday whose Thursday is 1 January 2026, so it is already in week 1.
    const std::pair<QDate, int> cases[] = {
        {QDate(2026, 12, 31), 53}, {QDate(2027, 1, 3), 53},  {QDate(2027, 1, 4), 1},
        {QDate(2025, 12, 29), 1},  {QDate(2024, 3, 12), 11},
    };
    for (const auto &[day, week] : cases)
        EXPECT_EQ(MainCommands::weekNoticeText(day), QStringLiteral("\r\nSemaine en cours numéro %1").arg(week))
            << day.toString(Qt::ISODate).toStdString();
}

TEST_F(MainCommandsTest, WeekItemShowsItsNoticeForSevenSeconds)
{
    start();
    QString shown;
    // The notice is on screen while the command sleeps, so its text is picked up from inside the
    // sleeps and checked after the command has returned.
    clock().onSleep = [&](int) {
        for (QWidget *t : QApplication::topLevelWidgets())
            if (t->objectName() == QLatin1String(TransientNotice::kObjectName) && t->isVisible())
                shown = t->findChild<QLabel *>(QStringLiteral("Message"))->text();
    };
    const int before = clock().sleepCount();
    trigger("Semaine");
    EXPECT_EQ(clock().sleepCount() - before, 701);
    // The notice's label holds a plain line feed where weekNoticeText() returns a carriage return
    // and a line feed.
    EXPECT_EQ(shown, QStringLiteral("\nSemaine en cours numéro %1").arg(QDate::currentDate().weekNumber()));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son011.wav")));
}

TEST_F(MainCommandsTest, RenamingIsRefusedOnAnyAccountButTheFirst)
{
    start();
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    prompter().expectMessage(QStringLiteral("seulement possible sur"), B::Ok);
    ModalDriver driver;
    // One action serves both halves. It must stay unused while account 2 is refused, then it
    // closes the dialog that opens for account 1, which takes the count from 0 to 1.
    driver.then([](QDialog *d) { d->reject(); });
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemModifNomBq")));
    EXPECT_EQ(driver.ran(), 0);
    // value(0) gives an empty prompt when no message came, so the check fails without indexing an
    // empty list.
    EXPECT_EQ(prompter().prompts().value(0).caption, QStringLiteral("MODIFICATION REFUSÉE..."));

    // Account 1: the dialog opens.
    w()->ctl<QRadioButton>("RbRBCpt1")->setChecked(true);
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemModifNomBq")));
    EXPECT_EQ(driver.ran(), 1);
}

TEST_F(MainCommandsTest, HelpButtonOfTheFaceExplainsIt)
{
    start();
    prompter().expectMessage(QStringLiteral("PRINCIPE DE FONCTIONNEMENT"), B::Ok);
    QTest::mouseClick(control("BtnAideInterfacePrincipale"), Qt::LeftButton);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(cues().contains(QStringLiteral("Ring06.wav")));
}

TEST_F(MainCommandsTest, HoveringThePrinterAndPrintButtonsNamesTheCurrentPrinter)
{
    start();
    QTest::mouseMove(control("btnChoixPrinter"));
    settle();
    EXPECT_EQ(control("btnChoixPrinter")->toolTip(), QStringLiteral("Imprimante active : PDF      Ctrl + I"));
    control("BtnPrintCheque")->show();
    QTest::mouseMove(control("BtnPrintCheque"));
    settle();
    // The print button explains itself in the status bar and has no hint of its own, while the
    // printer chooser's button names the printer in its hint.
    EXPECT_EQ(w()->ctl<QStatusBar>("StsBarBottom")->currentMessage(),
              QStringLiteral("Imprimer avec PDF le chèque d'un clic sur ce bouton, ou bien du raccourci : Ctrl + P"));
    EXPECT_TRUE(control("BtnPrintCheque")->toolTip().isEmpty());
}

TEST_F(MainCommandsTest, ADoubleClickOnTheDateOpensTheMiniCalendar)
{
    start();
    QString seen;
    ModalDriver driver;
    noteAndClose(driver, seen, true);
    QTest::mouseDClick(control("EditDate"), Qt::LeftButton);
    settle();
    EXPECT_EQ(seen, QStringLiteral("MiniCalendrier"));
}

TEST_F(MainCommandsTest, TheSupervisionHintShowsAtOnceInItsColour)
{
    start();
    QTest::mouseMove(control("btnSupervision"));
    settle();
    EXPECT_EQ(
        control("btnSupervision")->toolTip(),
        QStringLiteral(" Module de supervision permettant une analyse spéciale\r\nde Quillane ; une interaction ; "
                       "une recherche ; etc."));
    // $FFFFF0 is blue FF, green FF, red F0.
    EXPECT_EQ(QToolTip::palette().color(QPalette::ToolTipBase), QColor(0xF0, 0xFF, 0xFF));
    EXPECT_TRUE(QToolTip::isVisible());
    // The hint window is shared by the whole application, so it is put away before the next test.
    QToolTip::hideText();
}
