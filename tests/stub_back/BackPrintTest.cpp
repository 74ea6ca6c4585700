/*
 * Prints the back of a cheque to a PDF through a virtual printer, then measures the text and the
 * red logo on the page. SetUp installs the printer at the resolution under test, start() loads the
 * settings and turns the cheque over with F2, and Ctrl+P prints. Expected positions are in
 * millimetres and do not depend on the resolution. Message boxes are answered by the scripted
 * prompter, so each expected one is queued before the step that raises it.
 */
#include "app/TMainFormQL.h"
#include "platform/Printers.h"
#include "support/MainWindowFixture.h"
#include "support/PdfRedArea.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QProcess>
#include <QTest>

using B = Prompter::Button;

namespace {

// Points per millimetre: 20 mm is about 56.7 points, and the 1.5 point tolerance used below is
// about half a millimetre.
constexpr double kPt = 72.0 / 25.4;

class BackPrintTest : public MainWindowFixture, public ::testing::WithParamInterface<int>
{
protected:
    void SetUp() override
    {
        // Integer division turns the edges into whole dots: at 300 they are 9000 / 254 = 35 and
        // 12000 / 254 = 47, at 600 they are 70 and 94.
        MainWindowFixture::SetUp();
        // 3 mm and 4 mm of unprintable edge at every resolution.
        VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), GetParam(), GetParam() * 3 * 10 / 254,
                                    GetParam() * 4 * 10 / 254, pdf());
    }
    QString pdf() const { return path(QStringLiteral("dos.pdf")); }
    // The key goes to the focused widget, so a window must be active first. A failed ASSERT leaves
    // only this helper, not the calling test.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), mods);
    }
    // The argument is appended under the [DOS CHEQUE] header, so it holds key lines only; their
    // AXACpt1 prefix has to match the bank and account selected here.
    void start(const QByteArray &back)
    {
        giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[DOS CHEQUE]\r\n" + back);
        ASSERT_TRUE(create());
        show();
        w()->activateWindow();
        w()->ctl<QLineEdit>("EditSaisieSomme")->setFocus();
        press(Qt::Key_F2);
    }
};

} // namespace

// The lines at 20 mm across and 23, 30, 37, 44 mm down; the 120 x 80 pixel logo at step 5 takes
// 25.4 x 16.9 mm at its millimetres, whatever the resolution; two copies are two pages of one job.
TEST_P(BackPrintTest, LinesAndLogoLandAtTheirMillimetresAtEveryResolution)
{
    QImage logo(120, 80, QImage::Format_RGB888);
    logo.fill(Qt::red);
    QDir().mkpath(path("Param"));
    ASSERT_TRUE(logo.save(path("Param/rouge.bmp"), "BMP"));
    // No amplitude key is given, so the logo prints at the default step 5: 120 pixels make 25.4
    // mm, and 80 make two thirds of that, 16.9 mm.
    start("AXACpt1LogoH=Param\\rouge.bmp\r\nAXACpt1LogoXH=100\r\nAXACpt1LogoYH=50\r\n"
          "AXACpt1DosChqL1=PREMIERE\r\nAXACpt1DosChqL2=DEUXIEME\r\nAXACpt1DosChqL3=TROISIEME\r\n"
          "AXACpt1DosChqL4=QUATRIEME\r\n");
    w()->ctl<QLineEdit>("EditDosNbrCopies")->setText("2");

    prompter().expectMessage("Votre chèque est-il correctement inséré sur son dos ?", B::Yes);
    press(Qt::Key_P, Qt::ControlModifier);

    const PdfText text(pdf());
    ASSERT_TRUE(text.ok()) << text.error().toStdString();
    EXPECT_EQ(text.pageCount(), 2);
    const struct {
        const char *word;
        int v;
    } lines[] = {{"PREMIERE", 23}, {"DEUXIEME", 30}, {"TROISIEME", 37}, {"QUATRIEME", 44}};
    for (const auto &l : lines) {
        const auto word = text.find(l.word);
        ASSERT_TRUE(word) << l.word << " in " << text.allText().toStdString();
        EXPECT_NEAR(word->xMin, 20 * kPt, 1.5) << l.word;
        EXPECT_NEAR(word->yMin, l.v * kPt, 1.5) << l.word;
    }
    const QRectF red = pdfRedAreaMm(pdf(), path(QString()), 254);
    EXPECT_NEAR(red.left(), 100, 0.3);
    EXPECT_NEAR(red.top(), 50, 0.3);
    EXPECT_NEAR(red.width(), 25.4, 0.3);
    EXPECT_NEAR(red.height(), 16.9, 0.3);
}

// A logo that cannot be read is told when the back loads; printing then stops before the job.
TEST_P(BackPrintTest, AnUnreadableLogoPrintsNothing)
{
    QDir().mkpath(path("Param"));
    writeFile("Param/casse.bmp", "pas une image");
    prompter().expectMessage("casse.bmp", B::Ok);
    start("AXACpt1DosChqL1=Nom\r\nAXACpt1LogoB=Param\\casse.bmp\r\n");
    // The notice from loading is used up here, so the second one expected below can only come from
    // printing.
    EXPECT_EQ(prompter().pending(), 0);
    prompter()
        .expectMessage("Votre chèque est-il correctement inséré sur son dos ?", B::Yes)
        .expectMessage("casse.bmp", B::Ok);
    press(Qt::Key_P, Qt::ControlModifier);
    EXPECT_FALSE(QFile::exists(pdf()));
}

// Runs every TEST_P of the suite once per resolution, including the one defined after this line.
INSTANTIATE_TEST_SUITE_P(Resolutions, BackPrintTest, ::testing::Values(300, 600));

// The vertical position turns the sheet; the line keeps its 20 mm across.
TEST_P(BackPrintTest, TheVerticalPositionPrintsInLandscape)
{
    start("AXACpt1DosChqL1=PREMIERE\r\n");
    trigger("PrintVertical");
    prompter().expectMessage("Votre chèque est-il correctement inséré sur son dos ?", B::Yes);
    press(Qt::Key_P, Qt::ControlModifier);
    const PdfText text(pdf());
    ASSERT_TRUE(text.ok()) << text.error().toStdString();
    // Pages are counted from 1; a width above the height is what shows the sheet was turned.
    EXPECT_GT(text.pageWidth(1), text.pageHeight(1));
    const auto word = text.find("PREMIERE");
    ASSERT_TRUE(word);
    EXPECT_NEAR(word->xMin, 20 * kPt, 1.5);
}
