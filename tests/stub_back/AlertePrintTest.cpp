/*
 * Drives the print alert panel through its own controls and checks what reaches the main window's
 * fields, the print callback and the PRINT section of the settings file. The panel belongs to the
 * main window, so create() has to succeed before alertPanel() is asked for. A click runs its
 * handler at once, which lets each test read the result on the next line.
 */
#include "app/TMainFormQL.h"
#include "areas/printing/PrintingArea.h"
#include "areas/printing/TAlertePrint.h"
#include "core/printing/JournalEntry.h"
#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>

using AlertePrintTest = MainWindowFixture;

namespace {

// Opens the settings file anew at each call, so it gives what is stored at that moment; the
// default text tells a missing key from an empty one.
QString printKey(const char *key)
{
    return IniFile(SettingsFile::path())
        .ReadString(QStringLiteral("PRINT"), QString::fromLatin1(key), QStringLiteral("<absent>"));
}

template <typename T> T *child(TAlertePrint &p, const char *name)
{
    return p.findChild<T *>(QString::fromLatin1(name));
}

} // namespace

TEST_F(AlertePrintTest, YesCarriesTheOptionalLineIntoTheJournalEntry)
{
    giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n");
    ASSERT_TRUE(create());
    show();
    TAlertePrint &panel = w()->printing().alertPanel();
    QString lineAtPrint;
    int prints = 0;
    // Reads the main window's line while the print runs, which proves the text got there before
    // printing and not after it.
    panel.setPrintCheque([&] {
        ++prints;
        lineAtPrint = w()->ctl<QLineEdit>("EditLigneOptionnelle")->text();
    });

    // No: nothing printed, the line stays on the panel only.
    panel.show();
    EXPECT_TRUE(child<QLabel>(panel, "lblIndicSoucheHaute")->isHidden()) << "stub shown but its lines empty";
    EXPECT_EQ(child<QLabel>(panel, "lblIndicPrinteuse")->y(), 92);
    child<QLineEdit>(panel, "EditLigneOptionnelle")->setText("Loyer de mars");
    child<QCheckBox>(panel, "cbAlertePrint")->setChecked(true);
    EXPECT_EQ(printKey("PanelShow"), "1");
    child<QPushButton>(panel, "BtnNON")->click();
    EXPECT_EQ(prints, 0);
    EXPECT_EQ(printKey("PanelShow"), "0");
    EXPECT_EQ(printKey("DirectAccept"), "0");
    EXPECT_EQ(w()->ctl<QLineEdit>("EditLigneOptionnelle")->text(), "");

    // SoucheHaute=1 alone leaves the stub label hidden; one filled stub line brings it up and puts
    // the printer label 5 pixels lower, at 97 instead of 92.
    w()->ctl<QLineEdit>("EditLigne2SoucheHaute")->setText("souche");
    panel.show();
    EXPECT_FALSE(child<QLabel>(panel, "lblIndicSoucheHaute")->isHidden());
    EXPECT_EQ(child<QLabel>(panel, "lblIndicPrinteuse")->y(), 97);
    EXPECT_EQ(child<QLineEdit>(panel, "EditLigneOptionnelle")->text(), "Loyer de mars");
    child<QPushButton>(panel, "BtnOUI")->click();
    EXPECT_EQ(prints, 1);
    EXPECT_EQ(lineAtPrint, "Loyer de mars");
    EXPECT_EQ(printKey("DirectAccept"), "1");

    JournalEntry entry;
    entry.cheque.optionalLine = w()->ctl<QLineEdit>("EditLigneOptionnelle")->text();
    EXPECT_TRUE(entry.text().contains("Loyer de mars"));
}

TEST_F(AlertePrintTest, MarqueeScrollsOneCharacterPerTick)
{
    ASSERT_TRUE(create());
    TAlertePrint &panel = w()->printing().alertPanel();
    auto *memo = child<QPlainTextEdit>(panel, "MemoTextAnim");
    const QString start = memo->toPlainText();
    EXPECT_EQ(start, "       Avez-vous placé un chèque dans votre imprimante ? ");
    EXPECT_EQ(child<QTimer>(panel, "TmrTextAnim")->interval(), 100);
    // Calling the slot directly needs no waiting: after 8 calls the 7 leading spaces and the "A"
    // stand at the end, and the text begins with "vez-vous".
    for (int i = 0; i < 8; ++i)
        panel.TmrTextAnimTimer();
    EXPECT_EQ(memo->toPlainText(), start.mid(8) + start.left(8));
}

TEST_F(AlertePrintTest, ReplaceItemBringsThePanelBack)
{
    // Both keys start at 1, so the zeros below show a real change.
    giveSettings("[PRINT]\r\nPanelShow=1\r\nDirectAccept=1\r\n");
    ASSERT_TRUE(create());
    trigger("ReplaceAlertPrint");
    EXPECT_EQ(printKey("PanelShow"), "0");
    EXPECT_EQ(printKey("DirectAccept"), "0");
}
