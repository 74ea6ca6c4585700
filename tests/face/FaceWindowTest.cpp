/*
 * Drives the main window with simulated keys, clicks, menus and pastes, and checks what the face
 * of the cheque then shows: amount, payee, place, date, words line and print button. Settings are
 * given before the window is created, because it reads them at its start. A message is queued on
 * the scripted prompter before the action that raises it, and pending() at 0 afterwards proves
 * that it came. Sounds are read back through cues(), and transient notices through the sleep hook
 * of the test clock.
 */
#include "app/TMainFormQL.h"
#include "areas/face/FaceArea.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/RtfReader.h"
#include "platform/TransientNotice.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QKeyEvent>
#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QDate>
#include <QLocale>
#include <QTimer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include <functional>

using B = Prompter::Button;

namespace {

// Helpers shared by the tests below. Those that hold an ASSERT return void, as GoogleTest
// requires, and a failure there leaves the helper only: the test that called it goes on.
class FaceWindowTest : public MainWindowFixture
{
protected:
    void start()
    {
        ASSERT_TRUE(create());
        show();
    }
    // Gives the text even when the label is hidden, so visibility is checked apart with
    // isHidden().
    QString label(const char *name) const { return w()->ctl<QLabel>(QString::fromLatin1(name))->text(); }

    void choose(const char *menuItem) { chooseFormat(w(), QString::fromLatin1(menuItem)); }
    // The format's settings tab brought up as the user does: the settings flap opened, then a
    // click on the letter's tab and one on the format's.
    void showFormatTab(const BankFormat &f)
    {
        // Clicked only while it is visible: setLayout() comes through here for each value it
        // types, and the flap may be open already from the value before.
        auto *open = w()->ctl<QToolButton>(QStringLiteral("BtnMontrerVolet"));
        if (open->isVisible())
            QTest::mouseClick(open, Qt::LeftButton);
        // indexOf() gives -1 for a page that is not in these tabs, and the tab bar has no
        // rectangle for it, hence the check before the click. The second check makes sure that the
        // click really brought the page up.
        auto clickTab = [](QTabWidget *tabs, QWidget *page) {
            ASSERT_GE(tabs->indexOf(page), 0);
            QTabBar *bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(tabs->indexOf(page)).center());
            ASSERT_EQ(tabs->currentWidget(), page);
        };
        // The tabs are nested: the letter's page holds a tab widget of its own with the formats.
        // The outer tab is clicked first, since the inner bar cannot be clicked while its page is
        // hidden.
        QWidget *letter = w()->ctl<QWidget>(f.LetterTab);
        clickTab(w()->shell().PageCtrlBase(), letter);
        clickTab(letter->findChild<QTabWidget *>(), w()->ctl<QWidget>(f.FormatTab));
        settle();
    }
    // The layout value typed into its edit on the format's tab.
    void setLayout(const char *menuItem, int n, int value)
    {
        // The menu item must be one the table knows, as the pointer found is dereferenced at once.
        const BankFormat &f = *BankFormatTable::byMenuItem(QString::fromLatin1(menuItem));
        showFormatTab(f);
        auto *e = w()->ctl<QLineEdit>(FormatLayout(f).editName(n));
        ASSERT_TRUE(e->isVisible());
        QApplication::setActiveWindow(w());
        QTest::mouseClick(e, Qt::LeftButton);
        ASSERT_EQ(QApplication::focusWidget(), e);
        // The old value is selected so that the digits replace it. Reading the text back
        // afterwards catches an edit that refused or shortened them.
        e->selectAll();
        typeText(QString::number(value));
        ASSERT_EQ(e->text(), QString::number(value));
    }
    // The first change of a format's layout advises a backup, once.
    void expectBackupAdvice() { prompter().expectMessage(QStringLiteral("IL EST CONSEILLÉ"), B::Ok); }
    // The title of each transient notice, once per round of its wait.
    void recordNotices(QStringList &titles)
    {
        // The hook runs while the notice waits, which is when it can be seen on screen. It adds a
        // title at every round, so a single notice gives several entries. The list is captured by
        // reference and must outlive the window's last wait.
        clock().onSleep = [&titles](int) {
            for (QWidget *top : QApplication::topLevelWidgets())
                if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible())
                    titles << top->windowTitle();
        };
    }
    void typeAmount(const QString &keys) { type("EditSaisieSomme", keys); }
    // Enter in the amount field converts it.
    void pressEnter()
    {
        // The key is sent to whatever widget has the focus, so the window is made active and the
        // field focused before it.
        QApplication::setActiveWindow(w());
        edit("EditSaisieSomme")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // isHidden() tells the button's own state; isVisible() would also depend on the widgets that
    // hold it.
    bool printShown() const { return !w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden(); }
};

} // namespace

TEST_F(FaceWindowTest, TypingFiltersTheKeys)
{
    start();
    struct Case {
        const char *keys;
        const char *text;
        bool overflow; // more than 10 whole digits
    };
    // A point becomes a comma, and a second comma or a third decimal is dropped while the digits
    // around it stay: "12,5,3" gives 12,53. Leading zeros go, and a comma typed first gets a zero
    // before it. Ten whole digits are kept, even 2147483647; the eleventh puts the field back to
    // 0,00 with two messages.
    const Case cases[] = {
        {"12.5", "12,5", false},       {"12,5,3", "12,53", false},
        {"12,345", "12,34", false},    {"007", "7", false},
        {"0,5", "0,5", false},         {"ab12", "12", false},
        {",5", "0,5", false},          {"2147483647", "2147483647", false},
        {"12345678901", "0,00", true}, {"99999999999", "0,00", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.keys);
        // The messages come up during the typing itself, so they are queued before the keys are
        // sent.
        if (c.overflow)
            prompter()
                .expectMessage(QStringLiteral("EconvertError #3"), B::Ok)
                .expectMessage(QStringLiteral("DÉPASSEMENT DE CAPACITÉ"), B::Ok);
        typeAmount(QString::fromLatin1(c.keys));
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(edit("EditSaisieSomme")->text(), QString::fromLatin1(c.text));
        if (c.overflow) {
            // The overflow is also written where the amount in words normally stands, and the
            // cheque cannot be printed.
            EXPECT_EQ(label("Label8"), QStringLiteral("DÉPASSEMENT DE CAPACITÉ"));
            EXPECT_FALSE(printShown());
        }
    }
    typeAmount(QStringLiteral("1234,5"));
    // Two other fields follow the amount as it is typed: one with a point between the thousands,
    // the other with the whole part alone.
    EXPECT_EQ(edit("EditCurrency")->text(), QStringLiteral("1.234,5"));
    EXPECT_EQ(edit("EditNoVirgule")->text(), QStringLiteral("1234"));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son007.wav")));
}

// At start the focus is in the amount and its "0,00" is typed over; after a cheque, the same.
TEST_F(FaceWindowTest, TheFirstKeysTypedReplaceTheAmount)
{
    startWithFormatChosen();
    QApplication::setActiveWindow(w());
    ASSERT_EQ(QApplication::focusWidget(), edit("EditSaisieSomme"));
    typeText(QStringLiteral("1234"));
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("1234"));

    // A click puts the caret where it lands: at the end of two decimals a digit is refused.
    edit("EditSaisieSomme")->setText(QStringLiteral("5,00"));
    // The focus is taken elsewhere first, so that the click below is what brings it back to the
    // amount.
    edit("EditBeneficiaire")->setFocus();
    QLineEdit *amount = edit("EditSaisieSomme");
    // Two pixels inside the right edge puts the caret after the last character. Had the click
    // selected the text, the 7 would have replaced 5,00 instead of being refused.
    QTest::mouseClick(amount, Qt::LeftButton, Qt::NoModifier, QPoint(amount->width() - 2, amount->height() / 2));
    ASSERT_EQ(QApplication::focusWidget(), amount);
    typeText(QStringLiteral("7"));
    EXPECT_EQ(amount->text(), QStringLiteral("5,00"));

    // Brought back by the program (the back of the cheque shown with F2, the face again with F3),
    // the amount is selected again.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    settle();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    settle();
    ASSERT_EQ(QApplication::focusWidget(), amount);
    EXPECT_EQ(amount->text(), QStringLiteral("5,00"));
    // These digits tell the two cases apart: with the caret merely at the end they would be
    // refused as further decimals, and 5,00 would remain.
    typeText(QStringLiteral("89"));
    EXPECT_EQ(amount->text(), QStringLiteral("89"));
}

TEST_F(FaceWindowTest, ConversionFillsTheLinesAndTheButton)
{
    start();
    // A format has to be chosen before the conversion; without one Enter does not offer the print,
    // as RefusalsStopThePrint shows.
    choose("AXA");
    // With this box off the words come in mixed case, which is how the texts below are written.
    w()->ctl<QCheckBox>(QStringLiteral("cbFontMaj"))->setChecked(false);
    edit("EditBeneficiaire")->setText(QStringLiteral("Dupont"));
    typeAmount(QStringLiteral("1234,5"));
    pressEnter();
    // The stars on both sides belong to the line. The closing ones follow a no-break space, so a
    // comparison with an ordinary space would fail.
    EXPECT_EQ(edit("EditPioche")->text(),
              QStringLiteral("*** Mille deux cent trente-quatre euros et cinquante centimes\u00A0***"));
    // The conversion completes the decimals: 1234,5 becomes 1234,50 here, and 1.234,50 in the
    // field with the thousands point.
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit("EditCurrency")->text(), QStringLiteral("1.234,50"));
    // The words are spread over two labels: the first opens with the stars, the second ends with
    // them.
    EXPECT_TRUE(label("Label8").startsWith(QStringLiteral("*** Mille deux cent")));
    EXPECT_TRUE(label("Label9").endsWith(QStringLiteral("*")));
    EXPECT_TRUE(printShown());
    EXPECT_FALSE(w()->face().StarFill().isEmpty());
    // Only the start is compared, because the conversion fills the rest of the payee's field with
    // stars.
    EXPECT_TRUE(edit("EditBeneficiaire")->text().startsWith(QStringLiteral("Dupont")));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son002.wav")));

    // Changing the amount hides the words and the print button.
    typeAmount(QStringLiteral("7"));
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("Label8"))->isHidden());
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());
}

TEST_F(FaceWindowTest, RefusalsStopThePrint)
{
    start();
    typeAmount(QStringLiteral("12"));
    pressEnter();
    EXPECT_FALSE(printShown()) << "no format chosen";
    // A popup menu still open would take the keys meant for the next steps, so it is closed if
    // there is one.
    if (QWidget *menu = QApplication::activePopupWidget())
        QTest::keyClick(menu, Qt::Key_Escape);
    choose("AXA");
    typeText(edit("EditBeneficiaire"), QStringLiteral("Dupont"));
    // One more than 2147483647, the largest signed 32-bit number. It has ten digits, so the typing
    // lets it through, and the messages are queued only after it: the refusal comes from the
    // conversion.
    typeAmount(QStringLiteral("2147483648"));
    prompter()
        .expectMessage(QStringLiteral("EconvertError #2"), B::Ok)
        .expectMessage(QStringLiteral("DÉPASSEMENT DE CAPACITÉ"), B::Ok);
    pressEnter();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(label("Label8"), QStringLiteral("DÉPASSEMENT DE CAPACITÉ"));
    EXPECT_FALSE(printShown());

    // Typing keeps two decimals (above); three set by the program are refused, never cut.
    edit("EditSaisieSomme")->setText(QStringLiteral("12,345"));
    prompter().expectMessage(QStringLiteral("Aucun chèque"), B::Ok);
    pressEnter();
    EXPECT_EQ(prompter().pending(), 0);
    // The refused text stays in the field as it was, so that the user can see and correct it.
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("12,345"));
    EXPECT_FALSE(printShown());

    // A words line too long for the format's lines is refused with the warning.
    expectBackupAdvice();
    setLayout("AXA", 13, 20);
    setLayout("AXA", 14, 20);
    // Two layout values were changed and a single advice was queued: the second change raised
    // none.
    EXPECT_EQ(prompter().pending(), 0);
    // The same amount that TypingFiltersTheKeys accepts; here it is its wording that does not fit,
    // with layout values 13 and 14 at 20.
    typeAmount(QStringLiteral("2147483647"));
    prompter().expectMessage(QStringLiteral("trop importante"), B::Ok);
    pressEnter();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(printShown());
}

// Every route of a paste (the menu, Ctrl+V, Shift+Insert) and of a cut (the menu, Ctrl+X) goes
// through the amount's own rules.
TEST_F(FaceWindowTest, PasteIsTakenWholeOrRefused)
{
    // The format comes from the settings, since the end of this test converts an amount and
    // expects its words.
    giveSettings(formatChosen());
    start();
    struct Case {
        const char *clip;
        const char *message; // nullptr: accepted
        const char *text;
    };
    // A lone point is read as the decimal sign, but before a comma it separates thousands: "1.5"
    // gives 1,5 and "1.234,56" gives 1234,56. Blanks and the euro sign are dropped. Unlike typed
    // keys, which are filtered one by one, a pasted text with a letter, a sign, too many decimals
    // or a leading zero or point is refused whole, and the field keeps its 0,00.
    const Case cases[] = {
        {"1.5", nullptr, "1,5"},
        {"12,34", nullptr, "12,34"},
        {"1 234,56", nullptr, "1234,56"},
        {"12,50 \xE2\x82\xAC", nullptr, "12,50"},
        {"12a", "Le texte collé \"12a\" n'est pas un montant", "0,00"},
        {"-5", "signe moins", "0,00"},
        {"abc", "Saisie incorrecte", "0,00"},
        {"12,3456", "trop de chiffres", "0,00"},
        {"1.234,56", nullptr, "1234,56"},
        {".5", "\".\" en début", "0,00"},
        {"05", "\"0\" en début", "0,00"},
    };
    // The same table is run through each route, so a route that went round the amount's rules, by
    // the line edit's own paste for instance, would show up as a failing row.
    const std::function<void()> routes[] = {
        [&] {
            ASSERT_TRUE(chooseInContextMenu(edit("EditSaisieSomme"), QStringLiteral("ItemColler"), QPoint(5, 5)));
        },
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier); },
        [&] { QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier); },
    };
    for (int route = 0; route < 3; ++route)
        for (const Case &c : cases) {
            edit("EditSaisieSomme")->setText(QStringLiteral("0,00"));
            edit("EditSaisieSomme")->setFocus();
            // The caret stands at the end with nothing selected, so an accepted paste must replace
            // the amount by itself: "1.5" has to give 1,5 and not be added after 0,00.
            edit("EditSaisieSomme")->end(false);
            QGuiApplication::clipboard()->setText(QString::fromUtf8(c.clip));
            if (c.message)
                prompter().expectMessage(QString::fromUtf8(c.message), B::Ok);
            routes[route]();
            EXPECT_EQ(edit("EditSaisieSomme")->text(), QString::fromLatin1(c.text)) << c.clip << " route " << route;
        }
    // A known text is put on the clipboard to show that the cut only resets the amount to 0: it
    // does not copy the amount over what the user had there.
    QGuiApplication::clipboard()->setText(QStringLiteral("presse-papier"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_X, Qt::ControlModifier);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("0"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("presse-papier"));
    edit("EditSaisieSomme")->setText(QStringLiteral("12"));
    ASSERT_TRUE(chooseInContextMenu(edit("EditSaisieSomme"), QStringLiteral("ItemEffacer"), QPoint(5, 5)));
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("0"));

    // A text set by the program that is no amount is refused by the conversion itself.
    for (const char *text : {"12,00abc", "1,2,00"}) {
        // setText() does not go through the filters for keys and pastes, which is how a malformed
        // text can reach the conversion.
        edit("EditSaisieSomme")->setText(QString::fromLatin1(text));
        prompter().expectMessage(QStringLiteral("ne peuvent pas être convertis"), B::Ok);
        pressEnter();
        EXPECT_EQ(prompter().pending(), 0) << text;
        EXPECT_FALSE(printShown());
    }

    // The words line to the clipboard, without its stars.
    w()->ctl<QCheckBox>(QStringLiteral("cbFontMaj"))->setChecked(false);
    edit("EditBeneficiaire")->setText(QStringLiteral("Dupont"));
    typeAmount(QStringLiteral("1234,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(chooseInContextMenu(w()->ctl<QWidget>(QStringLiteral("RbPanelFaceCheque")),
                                    QStringLiteral("PPMPasteSommelettres"), QPoint(300, 240)));
    // The no-break space before the closing stars is gone as well, so the text can be pasted
    // elsewhere as a plain sentence.
    EXPECT_EQ(QGuiApplication::clipboard()->text(),
              QStringLiteral("Mille deux cent trente-quatre euros et cinquante centimes"));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son011.wav")));
}

TEST_F(FaceWindowTest, FieldsStandAtTheirMillimetrePlaces)
{
    // The values agree with 100 pixels for 26 mm across and 100 for 30 mm down, cut toward zero:
    // 170 mm makes 653,8 and gives 653, -1 mm makes -3,8 and gives -3, and 80 mm down makes 266,7
    // and gives 266.
    EXPECT_EQ(MillimetresToScreenX(26), 100);
    EXPECT_EQ(MillimetresToScreenX(170), 653);
    EXPECT_EQ(MillimetresToScreenX(-1), -3);
    EXPECT_EQ(MillimetresToScreenY(80), 266);
    start();
    choose("AXA");
    // Each typed value moves its field at once.
    expectBackupAdvice();
    // Values 3 and 9 are the payee's distances across and down: 26 mm and 30 mm both come to 100
    // pixels. The eraser beside the field keeps its offset from it, 437 pixels to the right and 3
    // lower.
    setLayout("AXA", 3, 26);
    setLayout("AXA", 9, 30);
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("EditBeneficiaire"))->pos(), QPoint(100, 100));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("GommeBeneficiaire"))->pos(), QPoint(537, 103));
    // Values 4 and 10 place the amount's panel: 130 mm across is 500 pixels. At 0 mm down the
    // panel stands at -7, so the field has an offset of its own on top of the conversion, and the
    // button follows 41 pixels above.
    setLayout("AXA", 4, 130);
    setLayout("AXA", 10, 0);
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("RbPanel3"))->pos(), QPoint(500, -7));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("btnRelaisConvertir"))->pos(), QPoint(500, -48));
    // Values 5 and 11 place the town: 52 mm across is 200 pixels, and 0 mm down is 10 with this
    // field's offset. The small label before it stays 15 pixels to the left and 2 lower.
    setLayout("AXA", 5, 52);
    setLayout("AXA", 11, 0);
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("EditLieu"))->pos(), QPoint(200, 10));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("LabelA"))->pos(), QPoint(185, 12));
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(FaceWindowTest, SettingsRoundTrip)
{
    giveSettings("[SHOW]\r\nUMonaie=dinar\r\nSeptante=1\r\nFontMaj=0\r\nBenefPrior=1\r\nBenefPriorText=Durand\r\n"
                 "FontSizeSL=11\r\nConvert=1\r\n[SAISIE LIEU]\r\nLieu=Lyon\r\n[PRINT]\r\nTags=3\r\n");
    start();
    EXPECT_EQ(edit("EditMonaieSingul")->text(), QStringLiteral("dinar"));
    EXPECT_TRUE(w()->ctl<QCheckBox>(QStringLiteral("RbBelgicisme"))->isChecked());
    EXPECT_FALSE(w()->ctl<QCheckBox>(QStringLiteral("cbFontMaj"))->isChecked());
    EXPECT_EQ(edit("EditBeneficiaire")->text(), QStringLiteral("Durand"));
    EXPECT_EQ(edit("EditLieu")->text(), QStringLiteral("Lyon"));
    // Convert=1 is stored, but nothing has been converted yet, so the result is not shown at the
    // start.
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("lblResultConversion"))->isHidden());
    // One value is added and one switch turned off in the window, so that the file read below
    // shows changes as well as values carried over.
    edit("EditDoro")->setText(QStringLiteral("de"));
    w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef"))->setChecked(false);
    // The settings are read back only after the close, which has written them by then.
    close();
    IniFile ini(SettingsFile::path());
    EXPECT_EQ(ini.ReadString("SHOW", "UMonaie", ""), QStringLiteral("dinar"));
    EXPECT_EQ(ini.ReadString("SHOW", "Preposition", ""), QStringLiteral("de"));
    EXPECT_EQ(ini.ReadString("SHOW", "FontSizeSL", ""), QStringLiteral("11"));
    // Turning the switch off stores 0 but keeps the priority payee's text for another time.
    EXPECT_EQ(ini.ReadString("SHOW", "BenefPrior", ""), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString("SHOW", "BenefPriorText", ""), QStringLiteral("Durand"));
    // This key and LabelBtnValid were not in the settings given, so the close writes the default
    // values too. The empty fallback passed to ReadString() makes a missing key fail the
    // comparison.
    EXPECT_EQ(ini.ReadString("SHOW", "FontName", ""), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(ini.ReadString("SHOW", "Septante", ""), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString("PRINT", "Tags", ""), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString("SAISIE LIEU", "Lieu", ""), QStringLiteral("Lyon"));
    EXPECT_EQ(ini.ReadString("SHOW", "LabelBtnValid", ""), QStringLiteral("Valider"));
}

TEST_F(FaceWindowTest, TheFontListIsWrittenOnTheDesktopAsRichTextAndOpened)
{
    // Records what the program asks the desktop to open. It is set up before the window, and the
    // test reads from it which file was handed over.
    RecordingShell shell;
    start();
    prompter().expectMessage("\"Liste_Polices.rtf\", de présentation", B::Ok);
    // The euro sign, the braces and the backslash are characters that RTF text cannot hold as they
    // are: the last three are part of its syntax.
    w()->ctl<QLineEdit>("EditMonaiePluriel")->setText(QStringLiteral("€uros {x}\\"));
    trigger("itemListePolices");
    EXPECT_TRUE(cues().contains("Ring06.wav"));
    QFile file(home() + "/Desktop/Liste_Polices.rtf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036\r\n{\\fonttbl\r\n"));
    EXPECT_TRUE(bytes.endsWith("\\par\r\n}\r\n"));
    EXPECT_FALSE(bytes.contains('\0'));
    // In the file the euro sign is the escaped byte 80 of code page 1252, the one announced in the
    // header, and the braces and the backslash each have a backslash before them.
    EXPECT_TRUE(
        bytes.contains(" Comparer les polices : 1234567890 Mille sept cent cinquante-deux \\'80uros \\{x\\}\\\\ ("));
    ASSERT_EQ(shell.opened().size(), 1);
    EXPECT_TRUE(shell.opened()[0].toLocalFile().endsWith("/Liste_Polices.rtf"));

    // Read back, every line names its font in that font, whatever characters the names hold.
    QTextDocument doc;
    ASSERT_TRUE(RtfReader::read(bytes, &doc));
    // The list is expected in alphabetical order whatever the case, so the families are sorted the
    // same way before the lines are compared one by one.
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    // One paragraph for each family: the last paragraph mark must not add an empty line when the
    // file is read.
    ASSERT_EQ(doc.blockCount(), families.size());
    for (int i = 0; i < families.size(); ++i) {
        const QTextBlock block = doc.findBlockByNumber(i);
        EXPECT_EQ(block.text(), QStringLiteral("Comparer les polices : 1234567890 Mille sept cent cinquante-deux "
                                               "€uros {x}\\ (%1)")
                                    .arg(families[i]));
        // The font is read on the first fragment of the line. value(0) gives an empty text when no
        // family was set, so that case fails the comparison instead of going out of the list.
        EXPECT_EQ(block.begin().fragment().charFormat().fontFamilies().toStringList().value(0), families[i]);
    }
}

TEST_F(FaceWindowTest, WithoutADesktopTheFontListSaysSoAndWritesNothing)
{
    RecordingShell shell;
    start();
    // HOME is changed for the command alone and put back at once, before any check can fail and
    // before the window is closed, since the rest of the test relies on its own home folder.
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/");
    prompter().expectMessage("Votre bureau est introuvable", B::Ok);
    trigger("itemListePolices");
    qputenv("HOME", home);
    EXPECT_TRUE(shell.opened().isEmpty());
    // Both places are checked: the root used as home and a Desktop folder under it.
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Liste_Polices.rtf")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Desktop/Liste_Polices.rtf")));
}

// The size boxes take 8 to 22 only; an emptied box is measured and printed at one size, so a
// words line too long for its lines is still refused.
TEST_F(FaceWindowTest, FontSizeBoxesHoldOnlyTheirRange)
{
    start();
    choose("AXA");
    // The boxes for the size count only once the default font is switched off.
    w()->ctl<QCheckBox>(QStringLiteral("cbFontDefaut"))->setChecked(false);
    QLineEdit *size = edit("seSizeFontCustomSTL");
    size->setFocus();
    size->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    // While the box is empty the size is read as 8, the lower end of the range.
    EXPECT_EQ(w()->face().fontSize("seSizeFontCustomSTL"), 8) << "an empty box is not a size of its own";
    size->selectAll();
    typeText(QStringLiteral("5"));
    // The range is applied when the focus leaves the box, not at each key, otherwise the first
    // digit of a size such as 12 could not be typed. Thus 5 becomes 8, and 30 becomes 22 below.
    edit("EditLieu")->setFocus();
    EXPECT_EQ(size->text(), QStringLiteral("8"));
    typeOver(size, QStringLiteral("30"));
    edit("EditLieu")->setFocus();
    EXPECT_EQ(size->text(), QStringLiteral("22"));

    size->setFocus();
    size->selectAll();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    edit("EditBeneficiaire")->setText(QStringLiteral("Dupont"));
    typeAmount(QStringLiteral("2147483647,99"));
    // The message names size 8 although the box is empty: the line was measured with the size that
    // fontSize() gives, and the label checked below has the same one.
    prompter().expectMessage(QStringLiteral("La taille 8 de la fonte"), B::Ok);
    pressEnter();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(printShown());
    EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("Label8"))->font().pointSize(), 8);
}

// The priority payee reaches the cheque only while its switch is on, as it is typed.
TEST_F(FaceWindowTest, ThePriorityPayeeIsCopiedOnlyWhileItsSwitchIsOn)
{
    giveSettings(formatChosen() + "[SHOW]\r\nBenefPrior=0\r\nBenefPriorText=Durand\r\n");
    start();
    EXPECT_EQ(edit("EditBenefPrioritaire")->text(), QStringLiteral("Durand"));
    EXPECT_EQ(edit("EditBeneficiaire")->text(), QString()) << "the start-up leaves the payee alone";

    QLineEdit *payee = edit("EditBeneficiaire");
    typeText(payee, QStringLiteral("Martin"));
    QLineEdit *prior = edit("EditBenefPrioritaire");
    prior->setFocus();
    // The x goes after "Durand" in the priority field. With the switch off, neither this key nor
    // the eraser may touch the payee already on the cheque.
    prior->end(false);
    typeText(QStringLiteral("x"));
    EXPECT_EQ(payee->text(), QStringLiteral("Martin"));
    QTest::mouseClick(w()->ctl<QPushButton>(QStringLiteral("GommeEditBenefPrioritaire")), Qt::LeftButton);
    EXPECT_EQ(payee->text(), QStringLiteral("Martin")) << "the eraser leaves the cheque's payee alone";

    w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef"))->setChecked(true);
    // The eraser has just emptied the priority text, so the switch refuses to stay on and goes
    // back off by itself.
    EXPECT_FALSE(w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef"))->isChecked()) << "no priority text";
    typeText(prior, QStringLiteral("Du"));
    w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef"))->setChecked(true);
    // Typed with the switch on: the rest of the name must reach the cheque as well, so the copy is
    // made again at each change and not only when the switch is turned on. It replaces "Martin"
    // whole.
    typeText(prior, QStringLiteral("rand"));
    EXPECT_EQ(payee->text(), QStringLiteral("Durand"));
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("Durand"));
}

// The priority amount reaches the amount field only when the decimal options keep its value:
// typed or pasted, a text they would round, cut or read as another number is refused by name.
TEST_F(FaceWindowTest, ThePriorityAmountIsTakenOnlyAsItStands)
{
    start();
    choose("AXA");
    struct Case {
        const char *option; // decimal option clicked first, or nullptr
        const char *text;
        bool pasted;
        const char *amount; // nullptr: refused
    };
    // With two decimals 12,5 is completed to 12,50, but a third decimal is refused, even the zero
    // of 12,340. With three, 12,5 gives 12,500 and a fourth is refused. With none, 12,00 passes as
    // 12 because nothing is lost, while 12,50 does not.
    const Case cases[] = {
        {nullptr, "12,5", false, "12,50"},       {nullptr, "12,34", true, "12,34"},
        {nullptr, "12,345", true, nullptr},      {nullptr, "12,001", true, nullptr},
        {nullptr, "1e3", true, nullptr},         {nullptr, "-5", true, nullptr},
        {nullptr, "12,340", true, nullptr},      {"cb3decimal", "12,5", false, "12,500"},
        {"cb3decimal", "1,2345", true, nullptr}, {"cbNoDecimal", "12,50", false, nullptr},
        {"cbNoDecimal", "12,00", false, "12"},   {"cbNoDecimal", "7", false, "7"},
    };
    QLineEdit *prior = edit("EditSomPrioritaire");
    auto *active = w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveSom"));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The options stay as the previous row left them, so only a box in the wrong state is
        // clicked. A row without an option needs both off.
        for (const char *option : {"cb3decimal", "cbNoDecimal"}) {
            auto *box = w()->ctl<QCheckBox>(QString::fromLatin1(option));
            if (box->isChecked() != (c.option && QLatin1String(option) == QLatin1String(c.option)))
                QTest::mouseClick(box, Qt::LeftButton);
        }
        // A value that no row uses: finding it again after a refusal proves that the amount was
        // not touched.
        edit("EditSaisieSomme")->setText(QStringLiteral("3"));
        prior->clear();
        QApplication::setActiveWindow(w());
        prior->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), prior);
        if (c.pasted) {
            QGuiApplication::clipboard()->setText(QString::fromLatin1(c.text));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
        } else {
            typeText(QString::fromLatin1(c.text));
        }
        // The priority field takes the text as it comes, even "1e3" or "-5". The judgement falls
        // only when the switch is turned on.
        ASSERT_EQ(prior->text(), QString::fromLatin1(c.text));
        if (!c.amount)
            prompter().expectMessage(QStringLiteral("« %1 »").arg(QString::fromLatin1(c.text)), B::Ok);
        // A click toggles, so the switch has to be off at this point, even after a row that left
        // it on.
        QTest::mouseClick(active, Qt::LeftButton);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(edit("EditSaisieSomme")->text(), QString::fromLatin1(c.amount ? c.amount : "3"));
        EXPECT_EQ(active->isChecked(), c.amount != nullptr);
        EXPECT_EQ(prior->text(), QString::fromLatin1(c.text)) << "the typed text is kept";
    }
}

// Enter, Up and Down move between the fields of the cheque.
TEST_F(FaceWindowTest, KeysMoveBetweenTheFieldsOfTheCheque)
{
    giveSettings(formatChosen());
    start();
    struct Case {
        const char *from;
        Qt::Key key;
        const char *to;
    };
    // Enter and Down go round in a ring: payee, place, date, amount. Up goes the other way. The
    // place is tried with both Return and the keypad's Enter, which are two different keys for Qt.
    const Case cases[] = {
        {"EditBeneficiaire", Qt::Key_Return, "EditLieu"},
        {"EditBeneficiaire", Qt::Key_Up, "EditSaisieSomme"},
        {"EditBeneficiaire", Qt::Key_Down, "EditLieu"},
        {"EditLieu", Qt::Key_Return, "EditDate"},
        {"EditLieu", Qt::Key_Enter, "EditDate"},
        {"EditLieu", Qt::Key_Up, "EditBeneficiaire"},
        {"EditLieu", Qt::Key_Down, "EditDate"},
        {"EditDate", Qt::Key_Return, "EditSaisieSomme"},
        {"EditDate", Qt::Key_Up, "EditLieu"},
        {"EditDate", Qt::Key_Down, "EditSaisieSomme"},
    };
    for (const Case &c : cases) {
        edit(c.from)->setFocus();
        QTest::keyClick(QApplication::focusWidget(), c.key);
        // Checked before its name is read, since a lost focus would give a null pointer.
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        EXPECT_EQ(QApplication::focusWidget()->objectName(), QString::fromLatin1(c.to)) << c.from << " " << c.key;
    }
    // The field reached by Enter is selected whole: what is typed replaces the place.
    edit("EditLieu")->setText(QStringLiteral("Villeneuve la Vieille"));
    edit("EditBeneficiaire")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    typeText(QStringLiteral("Lyon"));
    EXPECT_EQ(edit("EditLieu")->text(), QStringLiteral("Lyon"));

    edit("EditSaisieSomme")->setText(QStringLiteral("12"));
    edit("EditLieu")->setFocus();
    // Escape sets the amount back to 0 even when pressed in another field, here the place.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("0"));
}

// A character the settings file and the journal cannot hold is refused as it is typed or pasted,
// with a notice; nothing is left to be stored as "?".
TEST_F(FaceWindowTest, FieldsRefuseCharactersOutsideTheCodePage)
{
    start();
    QStringList notices;
    recordNotices(notices);
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditBenefPrioritaire", "EditMonaieSingul"}) {
        SCOPED_TRACE(name);
        notices.clear();
        QLineEdit *e = edit(name);
        e->clear();
        // Each notice takes the focus for its time; the user comes back to the field.
        auto backToField = [&] {
            // settle() lets the pending events of the notice pass before the focus is taken back;
            // otherwise the next keys could go elsewhere.
            settle();
            QApplication::setActiveWindow(w());
            e->setFocus();
        };
        backToField();
        // The ligature and the euro sign are not in Latin-1 but are in Windows-1252, so they must
        // be accepted.
        typeText(QStringLiteral("Lœuvre €"));
        typeText(QStringLiteral("\u2603"));
        backToField();
        // Only two letters of this text are outside the code page, yet the paste is refused whole:
        // not even "ok" gets in, so the user does not end up with a mutilated name.
        QGuiApplication::clipboard()->setText(QStringLiteral("ok \u0141\u00F3d\u017A"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        backToField();
        EXPECT_EQ(e->text(), QStringLiteral("Lœuvre €"));
        // recordNotices() adds a title at each round of the wait, hence the product: two notices,
        // each lasting kFixedRounds rounds.
        EXPECT_EQ(notices.size(), 2 * TransientNotice::kFixedRounds) << "one notice for the key, one for the paste";
        EXPECT_TRUE(notices.isEmpty() || notices.first() == QStringLiteral("Caractère refusé..."));
        QGuiApplication::clipboard()->setText(QStringLiteral(" à Zoë"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(e->text(), QStringLiteral("Lœuvre € à Zoë"));
    }
}

// The calendar opens once from its context-menu item; its keys, "Aujourd'hui" and a right click
// act on the picked date, and "Valider date" writes it.
TEST_F(FaceWindowTest, TheMiniCalendarComesBackToToday)
{
    giveSettings(formatChosen());
    start();
    // A fixed day makes the dates below exact: 5 May 2026 is a Tuesday in ISO week 19.
    clock().fixedNow = QDateTime(QDate(2026, 5, 5), QTime(10, 0));
    // A text that is no date, so that the date found at the end can only have been written by the
    // calendar.
    edit("EditDate")->setText(QStringLiteral("avant"));
    const QString place = edit("EditLieu")->text();
    auto shown = [&](const char *date) { return QStringLiteral("A ") + place + QStringLiteral(", le ") + date; };

    QStringList seen;
    int extraCalendars = 0;
    // The first step handles the calendar. The second would run only if another dialog opened: it
    // counts it and closes it, so the test fails on the count instead of staying blocked in a
    // modal window.
    ModalDriver driver;
    driver
        .then([&](QDialog *dialog) {
            auto *lieuDate = dialog->findChild<QLabel *>(QStringLiteral("lblLieuDate"));
            seen << dialog->findChild<QLabel *>(QStringLiteral("lblSemaine"))->text() << lieuDate->text();
            // The arrow keys are handled by the table inside the calendar, so it is that view that
            // takes the focus.
            dialog->findChild<QCalendarWidget *>()->findChild<QAbstractItemView *>()->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            seen << lieuDate->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnAujourdhui")), Qt::LeftButton);
            seen << lieuDate->text();
            auto *view = dialog->findChild<QCalendarWidget *>()->findChild<QAbstractItemView *>();
            // The click on the button may have moved the focus, so it is given back to the view.
            // Two rows up is 14 days: from 5 May to 21 April.
            view->setFocus();
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
            seen << lieuDate->text();
            // The click falls on the middle of the grid, on whatever day is there: it must bring
            // back today and not pick that day.
            QTest::mouseClick(view->viewport(), Qt::RightButton, Qt::NoModifier, view->viewport()->rect().center());
            seen << lieuDate->text();
            QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnValider")), Qt::LeftButton);
        })
        .then([&](QDialog *dialog) {
            ++extraCalendars;
            dialog->reject();
        });

    QWidget *face = w()->ctl<QWidget>(QStringLiteral("RbPanelFaceCheque"));
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(300, 240), face->mapToGlobal(QPoint(300, 240)));
    QApplication::sendEvent(face, &right);
    auto *menu = w()->ctl<QMenu>(QStringLiteral("cbMenuContextuel"));
    ASSERT_TRUE(menu->isVisible());
    // The item is made current and chosen with Return in the open menu, the way a user would,
    // rather than by triggering the action directly.
    menu->setActiveAction(w()->ctl<QAction>(QStringLiteral("ppmMinicalendrier")));
    QTest::keyClick(menu, Qt::Key_Return);
    settle();

    // Six texts mean that the step went through to its end; it is asserted because the list is
    // indexed just below.
    ASSERT_EQ(seen.size(), 6);
    EXPECT_EQ(seen[0], QStringLiteral("Nous sommes en semaine 19"));
    EXPECT_EQ(seen[1], shown("5 mai 2026"));
    EXPECT_EQ(seen[2], shown("12 mai 2026")) << "Down goes a week on";
    EXPECT_EQ(seen[3], shown("5 mai 2026")) << "Aujourd'hui";
    EXPECT_EQ(seen[4], shown("21 avril 2026"));
    EXPECT_EQ(seen[5], shown("5 mai 2026")) << "the right click";
    EXPECT_EQ(edit("EditDate")->text(), QStringLiteral("5 mai 2026"));
    EXPECT_EQ(extraCalendars, 0) << "one command, one calendar";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

// A pasted text with a line break or a tab is refused whole: the journal and the settings file
// hold one line per field, and the cheque one line per field.
TEST_F(FaceWindowTest, FieldsRefuseAPasteWithALineBreak)
{
    start();
    QStringList notices;
    recordNotices(notices);
    for (const char *name : {"EditBeneficiaire", "EditLieu", "EditBenefPrioritaire"}) {
        // The last text ends with line breaks and has nothing after them, yet it is refused too:
        // the field does not trim it.
        for (const char *clip : {"Dupont\r\nDurand", "Dupont\tDurand", "Dupont\n\n"}) {
            SCOPED_TRACE(std::string(name) + " " + clip);
            notices.clear();
            QLineEdit *e = edit(name);
            settle();
            QApplication::setActiveWindow(w());
            // A known text with the caret after it: a paste taken in part or with its breaks
            // replaced would show behind "Martin".
            e->setText(QStringLiteral("Martin"));
            e->setFocus();
            QGuiApplication::clipboard()->setText(QString::fromLatin1(clip));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Insert, Qt::ShiftModifier);
            settle();
            EXPECT_EQ(e->text(), QStringLiteral("Martin"));
            // Asserted, because first() must not be called on an empty list. The number of rounds
            // does not matter here, only that a notice came and what its title says.
            ASSERT_FALSE(notices.isEmpty());
            EXPECT_EQ(notices.first(), QStringLiteral("Caractère refusé..."));
        }
    }
}
