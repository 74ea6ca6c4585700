/*
 * Checks that the pre-print panel and the printer chooser take the cheque face's colour, and that
 * the panel names the chosen format. The colour is put in the settings before the main window is
 * created. ModalDriver then reads each dialog while it is open, and the values are compared after
 * it has closed.
 */
#include "app/TMainFormQL.h"
#include "platform/ColorPanel.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

// The windows that print recall the cheque being made: the chosen format's name as the user
// sees it over the cheque, and the face's own colour as their background.
class ChosenFormatRecallTest : public MainWindowFixture
{
protected:
    // A face colour of the user's own, blue (a Windows colour: 0x00BBGGRR).
    static constexpr int kFace = 0xFF0000;

    void SetUp() override
    {
        MainWindowFixture::SetUp();
        // 16711680 is 0xFF0000, the same value as kFace.
        giveSettings("[SHOW]\r\nBack=16711680\r\n");
        ASSERT_TRUE(create());
        show();
        chooseFormat(w(), QStringLiteral("AXA"));
    }
    static int colourOf(QDialog *d, const char *panel)
    {
        auto *p = d->findChild<ColorPanel *>(QString::fromLatin1(panel));
        // -1 lies outside the 0x00BBGGRR range, so a missing panel fails the comparison instead of
        // crashing.
        return p ? p->color() : -1;
    }
};

TEST_F(ChosenFormatRecallTest, ThePrePrintPanelNamesTheFormatInTheFaceColour)
{
    // Makes sure that the face really took the colour from the settings before the panel is
    // compared with it.
    ASSERT_EQ(w()->ctl<ColorPanel>(QStringLiteral("RbPanelFaceCheque"))->color(), kFace);
    type("EditBeneficiaire", QStringLiteral("Durand"));
    type("EditDate", QStringLiteral("12 mars 2024"));
    type("EditSaisieSomme", QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
    ASSERT_TRUE(print->isVisible());

    QString label;
    int background = -1;
    ModalDriver driver;
    driver.then(QStringLiteral("AlertePrint"), [&](QDialog *panel) {
        label = panel->findChild<QLabel *>(QStringLiteral("lblIndiqBq"))->text();
        background = colourOf(panel, "PanelFond");
        // Answering no closes the panel, which lets the click on the print button return.
        QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("BtnNON")), Qt::LeftButton);
    });
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(driver.ran(), 1);
    // The format is chosen as AXA but shown under its full name, AXA Banque.
    EXPECT_EQ(label, QStringLiteral("Format en cours : AXA Banque"));
    EXPECT_EQ(background, kFace);
}

TEST_F(ChosenFormatRecallTest, ThePrinterChooserTakesTheFaceColour)
{
    int background = -1;
    ModalDriver driver;
    driver.then(QStringLiteral("Printeuses"), [&](QDialog *chooser) {
        background = colourOf(chooser, "Panel1");
        // Escape ends the chooser's modal run; the click that opened it waits for that.
        QTest::keyClick(chooser, Qt::Key_Escape);
    });
    QTest::mouseClick(w()->ctl<QToolButton>(QStringLiteral("btnChoixPrinter")), Qt::LeftButton);
    ASSERT_EQ(driver.ran(), 1);
    EXPECT_EQ(background, kFace);
}
