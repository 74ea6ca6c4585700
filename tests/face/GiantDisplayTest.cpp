/*
 * Drives the main window and checks the separate window that repeats the amount in giant digits:
 * when it shows, where it stands, its font, colour and footer. A test starts the window with or
 * without prepared settings, types an amount or clicks a control, then reads the digits window and
 * the settings file. Settings have to be given before the window is created, and the answers to
 * dialogs queued before the click that opens them.
 */
#include "app/TMainFormQL.h"
#include "areas/face/TBigDigits.h"
#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"
#include "support/PrintPositionChoice.h"
#include "support/ScriptedPrompter.h"
#include "support/VirtualPrinter.h"

#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using B = Prompter::Button;

class GiantDisplayTest : public MainWindowFixture
{
protected:
    // Looked up again on each call, so the tests keep no pointer of their own to the window.
    TBigDigits *digits() const { return w()->ownWindow<TBigDigits>(); }
    // Without an argument no settings are given, which is how the tests get the first-start
    // values.
    void start(const QByteArray &settings = {})
    {
        if (!settings.isEmpty())
            giveSettings(settings);
        ASSERT_TRUE(create());
        show();
    }
    void typeAmount(const QString &keys) { type("EditSaisieSomme", keys); }
    // Opens the settings file afresh, so it reads what the program has written by now. A missing
    // key comes back as "absent" and can't pass for an empty value.
    QString stored(const char *section, const char *key) const
    {
        return IniFile(SettingsFile::path())
            .ReadString(QString::fromLatin1(section), QString::fromLatin1(key), "absent");
    }
};

TEST_F(GiantDisplayTest, FollowsTheAmountAndRemembersItsPlace)
{
    start();
    ASSERT_NE(digits(), nullptr);
    EXPECT_TRUE(digits()->isHidden());
    // The colour is stored in decimal: 0x800000 is 128 * 65536 = 8388608.
    EXPECT_EQ(stored("SHOW", "BigChiffres_Color"), QStringLiteral("8388608")); // first start: 800000
    EXPECT_EQ(digits()->size(), QSize(796, 137));
    typeAmount(QStringLiteral("1234"));
    ASSERT_FALSE(digits()->isHidden());
    // The display takes the formatted amount from EditCurrency, cut to 28 characters. The next
    // check is needed because two empty texts would also be equal.
    EXPECT_EQ(digits()->amount(), w()->ctl<QLineEdit>("EditCurrency")->text().left(28));
    EXPECT_FALSE(digits()->amount().isEmpty());
    // 394, 17, pulled left as far as the screen needs to hold the whole window.
    const QRect screen = digits()->screen()->availableGeometry();
    // QRect::right() is one less than the true edge, hence the + 1. With a screen 1024 wide
    // starting at 0 and a frame of 796, 1024 - 796 = 228 wins over 394; at 1920 the limit is 1124
    // and 394 stands.
    EXPECT_EQ(digits()->pos(), QPoint(std::min(394, screen.right() + 1 - digits()->frameGeometry().width()), 17));
    EXPECT_EQ(digits()->digitsFont().pointSize(), 72);
    EXPECT_TRUE(digits()->digitsFont().bold());
    // Esc puts the amount back to "0": nothing shows.
    QTest::keyClick(w()->ctl<QLineEdit>("EditSaisieSomme"), Qt::Key_Escape);
    EXPECT_TRUE(digits()->amount().isEmpty());

    // "x" hides it and saves its place; the next change shows it there again.
    digits()->move(2, 60);
    QTest::mouseClick(digits()->findChild<QPushButton *>(QStringLiteral("btnClose")), Qt::LeftButton);
    EXPECT_TRUE(digits()->isHidden());
    EXPECT_EQ(stored("BigDigits", "Left"), QStringLiteral("2"));
    EXPECT_EQ(stored("BigDigits", "Top"), QStringLiteral("60"));
    typeAmount(QStringLiteral("5"));
    EXPECT_FALSE(digits()->isHidden());
    // The saved place wins over the starting place of 394, 17.
    EXPECT_EQ(digits()->pos(), QPoint(2, 60));

    // Switched off: hidden, and the amount no longer brings it back.
    QTest::mouseClick(w()->ctl<QRadioButton>("rbNoBigChiffres"), Qt::LeftButton, {}, QPoint(6, 8));
    EXPECT_TRUE(digits()->isHidden());
    typeAmount(QStringLiteral("6"));
    EXPECT_TRUE(digits()->isHidden());
    close();
    // Switched off is stored as 1, not 0. The file is read after close(), so anything written on
    // closing is included.
    EXPECT_TRUE(settingsBytes().contains("BigChiffres_Show=1"));
}

TEST_F(GiantDisplayTest, ItsFooterNamesThePrinterThePositionAndTheCountOfPrintedCheques)
{
    // The printer has to exist before the start, since the footer names it, with its 600 DPI,
    // before any amount is typed.
    VirtualPrinter::installOnly(QStringLiteral("Bureau"), 600, 0, 0, path(QStringLiteral("bureau.pdf")));
    start(formatChosen() + "[PRINT]\r\nOrientation=2\r\n[SHOW]\r\nNbrChqPrint=7\r\n");
    ASSERT_NE(digits(), nullptr);
    auto footer = [this] { return digits()->findChild<QLabel *>("lblIndicImprimante")->text(); };
    // Orientation=2 in the settings gives the wording about vertical printing.
    EXPECT_EQ(footer(), QStringLiteral("Imprimante assignée : Bureau (600 DPI)       Impression verticale standard"));
    typeAmount(QStringLiteral("12"));
    ASSERT_FALSE(digits()->isHidden());
    settle();
    // The 7 comes from NbrChqPrint in the settings; nothing is printed in this test.
    EXPECT_EQ(digits()->findChild<QLabel *>("lblNbrChqPrintBD")->text(), QStringLiteral("7"));

    // Choosing this position brings up a message, so its answer is queued first; no pending answer
    // afterwards proves that it appeared.
    prompter().expectMessage(QStringLiteral("ENTÊTE LIÉ AU MODULE DE SÉRIES AUTOMATIQUES"), B::Ok);
    choosePrintPosition(w(), "rbPrintA4Bas");
    EXPECT_EQ(prompter().pending(), 0);
    // The footer follows the new position with no further typing, and its printer part stays the
    // same.
    EXPECT_EQ(footer(), QStringLiteral("Imprimante assignée : Bureau (600 DPI)       Impression A4 sur préimprimé"));
}

TEST_F(GiantDisplayTest, StoredFontAndItsDefaults)
{
    // A name without a colour takes C08000; an underlined style gives no style.
    start("[SHOW]\r\nBigChiffres_Name=Arial\r\nBigChiffres_Size=40\r\nBigChiffres_Style=5\r\n");
    typeAmount(QStringLiteral("7"));
    ASSERT_FALSE(digits()->isHidden());
    EXPECT_EQ(digits()->digitsColour(), 0xC08000);
    EXPECT_EQ(digits()->digitsFont().pointSize(), 40);
    // Style 5 is bold (1) plus underline (4), yet bold is not kept either: the whole style is
    // dropped.
    EXPECT_FALSE(digits()->digitsFont().bold());
    EXPECT_FALSE(digits()->digitsFont().italic());

    prompter().expectMessage(QStringLiteral("de la fonte de l'afficheur géant ?"), B::Yes);
    // The defaults replace the stored font only after the question is answered with Yes; all four
    // keys are rewritten, including the colour that was absent.
    QTest::mouseClick(w()->ctl<QPushButton>("btnBigChiffresDefaut"), Qt::LeftButton);
    EXPECT_EQ(stored("SHOW", "BigChiffres_Name"), QStringLiteral("Courier New"));
    EXPECT_EQ(stored("SHOW", "BigChiffres_Size"), QStringLiteral("72"));
    EXPECT_EQ(stored("SHOW", "BigChiffres_Color"), QStringLiteral("8388608"));
    EXPECT_EQ(stored("SHOW", "BigChiffres_Style"), QStringLiteral("1"));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son011.wav")));
    // The file was checked straight after the click; the display itself is checked after the next
    // change of the amount.
    typeAmount(QStringLiteral("8"));
    EXPECT_EQ(digits()->digitsColour(), 0x800000);
    EXPECT_TRUE(digits()->digitsFont().bold());
}

TEST_F(GiantDisplayTest, ItsSaveButtonShowsItsIconOnceTheDisplayIsShown)
{
    start();
    typeAmount(QStringLiteral("1234"));
    ASSERT_FALSE(digits()->isHidden());
    // The display starts hidden, so an amount is typed first to bring it up.
    EXPECT_FALSE(digits()->findChild<QPushButton *>(QStringLiteral("imgSaveINI"))->icon().isNull());
}

TEST_F(GiantDisplayTest, ConfigureTakesTheFontThenItsColour)
{
    start();
    // Cancelled: the stored font stays.
    prompter().expectFont(QString(), std::nullopt);
    QTest::mouseClick(w()->ctl<QPushButton>("btnBigChiffresConfigurer"), Qt::LeftButton);
    // 72 is the size already stored at first start, so the cancelled dialog wrote no other.
    EXPECT_EQ(stored("SHOW", "BigChiffres_Size"), QStringLiteral("72"));

    QFont chosen(QStringLiteral("Liberation Serif"), 48);
    chosen.setBold(true);
    chosen.setItalic(true);
    // Two dialogs follow one click, the font first and then the colour, so the answers are queued
    // in that order.
    prompter().expectFont(QString(), chosen).expectColour(QStringLiteral("afficheur géant"), QColor(255, 0, 0));
    QTest::mouseClick(w()->ctl<QPushButton>("btnBigChiffresConfigurer"), Qt::LeftButton);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(stored("SHOW", "BigChiffres_Name"), QStringLiteral("Liberation Serif"));
    EXPECT_EQ(stored("SHOW", "BigChiffres_Size"), QStringLiteral("48"));
    EXPECT_EQ(stored("SHOW", "BigChiffres_Color"), QStringLiteral("255")); // red as $BBGGRR
    // Bold counts 1 and italic 2, so both together give 3.
    EXPECT_EQ(stored("SHOW", "BigChiffres_Style"), QStringLiteral("3"));
    typeAmount(QStringLiteral("9"));
    ASSERT_FALSE(digits()->isHidden());
    EXPECT_EQ(digits()->digitsFont().pointSize(), 48);
    EXPECT_TRUE(digits()->digitsFont().italic());
    EXPECT_EQ(digits()->digitsColour(), 255);

    // The colour dialog cancelled keeps the colour with the new font.
    prompter()
        .expectFont(QString(), QFont(QStringLiteral("Liberation Mono"), 60))
        .expectColour(QString(), std::nullopt);
    QTest::mouseClick(w()->ctl<QPushButton>("btnBigChiffresConfigurer"), Qt::LeftButton);
    EXPECT_EQ(stored("SHOW", "BigChiffres_Size"), QStringLiteral("60"));
    // 255 is the red chosen in the step before; a fall back to the default would give 8388608.
    EXPECT_EQ(stored("SHOW", "BigChiffres_Color"), QStringLiteral("255"));
    // The new font is neither bold nor italic, so 0 replaces the earlier 3.
    EXPECT_EQ(stored("SHOW", "BigChiffres_Style"), QStringLiteral("0"));
}
