/*
 * Checks the personal colours of the window and the picture of it put on the clipboard. A chosen
 * colour is shown and written to the settings at once, while going back to the standard one
 * changes the display first and, for the background, reaches the file at closing. Colours are
 * plain integers with red in the lowest byte, so 255 is red and 0xFF0000 is blue. The answer to a
 * prompt is queued before the action that raises it.
 */
#include "app/TMainFormQL.h"
#include "platform/ColorPanel.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QTest>
#include <QToolButton>

using B = Prompter::Button;

class SkinColoursTest : public MainWindowFixture
{
protected:
    void start()
    {
        ASSERT_TRUE(create());
        show();
    }
    int colour(const char *panel) const { return w()->ctl<ColorPanel>(QString::fromLatin1(panel))->color(); }
    // Opens the file anew at each call, so it reports what has been written so far and not what
    // the window holds. The default tells a missing key from a stored 0.
    QString stored(const char *k) const
    {
        return IniFile(path("Param/Quilpar.ini")).ReadString("SHOW", QString::fromLatin1(k), QStringLiteral("absent"));
    }
};

TEST_F(SkinColoursTest, TheBackgroundIsChosenStoredAndPutBack)
{
    giveSettings("[SHOW]\r\nBack=255\r\n");
    start();
    prompter().expectColour(QStringLiteral("#000000"), QColor(Qt::black));
    trigger("PersonnaliserFond");
    EXPECT_EQ(stored("Back"), QStringLiteral("0"));
    EXPECT_EQ(colour("RbPanelFaceCheque"), 0);
    EXPECT_EQ(colour("PanelHintRB"), 0);

    // Back to the standard colour, then a cancelled choice: the stored colour returns.
    trigger("AnnulColorPerso");
    EXPECT_EQ(colour("RbPanelFaceCheque"), 15859687);
    EXPECT_EQ(stored("Back"), QStringLiteral("0")) << "nothing written before the closing";
    prompter().expectColour(QStringLiteral("#000000"), std::nullopt);
    // The standard colour is on display while the file still holds 0, so the black that comes back
    // after the cancel is the stored colour and not the one last shown.
    trigger("PersonnaliserFond");
    EXPECT_EQ(colour("RbPanelFaceCheque"), 0);

    // This time nothing is chosen after the reset, so closing writes the standard colour. 15859687
    // is 0xF1FFE7, the value the next start must read back.
    trigger("AnnulColorPerso");
    close();
    EXPECT_EQ(stored("Back"), QStringLiteral("15859687"));
    start();
    EXPECT_EQ(colour("RbPanelFaceCheque"), 0xF1FFE7);
}

TEST_F(SkinColoursTest, TheFrameColourIsChosenAndWhiteComesBack)
{
    start();
    prompter().expectColour(QStringLiteral("#000000"), QColor(255, 0, 0));
    trigger("PersoColorFrame");
    EXPECT_EQ(stored("Frame"), QStringLiteral("255"));
    EXPECT_EQ(colour("RbPanelBase"), 255);
    // Blue tells the byte order apart: QColor(0, 0, 255) must be stored as 0xFF0000, not as 255.
    prompter().expectColour(QStringLiteral("#ff0000"), QColor(0, 0, 255));
    trigger("PersoColorFrame");
    EXPECT_EQ(stored("Frame"), QString::number(0xFF0000));
    trigger("AnnulColorPersoFrame");
    EXPECT_EQ(colour("RbPanelBase"), 0xFFFFFF);
    EXPECT_EQ(stored("Frame"), QString::number(0xFF0000));
}

TEST_F(SkinColoursTest, TheCaptureHoldsOurWindowAtItsOuterSize)
{
    giveSettings("[SHOW]\r\nBack=255\r\n");
    start();
    // Emptied first, so an image left from before cannot pass for the capture.
    QGuiApplication::clipboard()->clear();
    prompter().expectMessage(QStringLiteral("CAPTURE EFFECTUÉE AVEC SUCCÈS"), B::Ok);
    QTest::mouseClick(w()->ctl<QToolButton>("btnCaptureInterface"), Qt::LeftButton);
    EXPECT_TRUE(prompter().prompts().last().text.contains(w()->windowTitle()));
    EXPECT_TRUE(cues().contains("Ring10.wav"));
    const QImage closed = QGuiApplication::clipboard()->image();
    EXPECT_EQ(closed.size(), QSize(779, 420));

    // A pixel of the cheque face, in its red.
    QWidget *face = w()->ctl<QWidget>("RbPanelFaceCheque");
    const QPoint inWindow = face->mapTo(w(), QPoint(300, 250));
    // Turns window coordinates into picture coordinates by adding the frame. The side border is
    // half the spare width, and the bottom one is taken to be equal; what remains of the height is
    // above. With a client area of 773 by 391 that gives 3 and 420 - 391 - 3 = 26.
    const QPoint offset((779 - w()->width()) / 2, 420 - w()->height() - (779 - w()->width()) / 2);
    EXPECT_EQ(closed.pixelColor(inWindow + offset), QColor(255, 0, 0));

    // Opened by height alone, without choosing a tab, to show that the picture follows the current
    // outer size.
    w()->setOuterHeight(TMainFormQL::kOpenHeight);
    prompter().expectMessage(QStringLiteral("CAPTURE EFFECTUÉE AVEC SUCCÈS"), B::Ok);
    QTest::mouseClick(w()->ctl<QToolButton>("btnCaptureInterface"), Qt::LeftButton);
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(779, 592));
}
