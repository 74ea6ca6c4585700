/*
 * Prints a cheque with a signature picture or a slanted label and measures the result in the PDF.
 * SetUp types a complete cheque, then the tests work the controls as a user would. Message boxes
 * and file choices are scripted in the prompter before the action that raises them. The extras are
 * made red so that they can be found in the rendered page, and their position is compared in
 * millimetres.
 */
#include "app/TMainFormQL.h"
#include "areas/face/FaceArea.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FactoryLayout.h"
#include "core/formats/FormatLayout.h"
#include "core/printing/PrintPosition.h"
#include "core/program/SettingsFile.h"
#include "platform/Controls.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/PdfRedArea.h"
#include "support/PdfText.h"
#include "support/PrintClick.h"
#include "support/TypedText.h"

#include "PrintingWindowFixture.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using B = Prompter::Button;

namespace {
// One rendered pixel is 25.4 / 150 = 0.17 mm, so the 0.3 mm tolerances below allow less than two
// pixels.
constexpr int kRenderDpi = 150;

} // namespace

class ChequeExtrasPrintTest : public PrintingWindowFixture
{
protected:
    void SetUp() override
    {
        PrintingWindowFixture::SetUp();
        // A failed ASSERT in the base SetUp() returns from that function alone, so the failure has
        // to be tested here before the window is used.
        if (HasFatalFailure())
            return;
        chooseFormat(w(), QStringLiteral("AXA"));
        type("EditBeneficiaire", QStringLiteral("Durand"));
        type("EditDate", QStringLiteral("12 mars 2024"));
        type("EditSaisieSomme", QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The print button shows once the cheque is complete; the tests below rely on it.
        ASSERT_FALSE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());
    }

    QString desktop() const { return home() + QStringLiteral("/Desktop"); }

    // A solid red picture of 20 x 10 pixels on the desktop.
    QString redPicture(const QString &name) const
    {
        QDir().mkpath(desktop());
        QImage img(20, 10, QImage::Format_RGB888);
        img.fill(Qt::red);
        const QString file = desktop() + QLatin1Char('/') + name;
        img.save(file, "BMP");
        return file;
    }

    void click(const char *name) { QTest::mouseClick(w()->ctl<QWidget>(QString::fromLatin1(name)), Qt::LeftButton); }

    QString stored(const char *section, const char *key) const
    {
        // The settings file is opened again at each call, so this sees what was really written. A
        // missing key gives "?", which fails the comparison.
        return IniFile(SettingsFile::path()).ReadString(QString::fromLatin1(section), QString::fromLatin1(key), "?");
    }
};

TEST_F(ChequeExtrasPrintTest, SignatureIsCopiedAcceptedAndPrintedAtItsMillimetres)
{
    // A different picture of the same name is already in Param/: it is kept.
    writeFile(QStringLiteral("Param/sig.bmp"), "not the same picture");
    const QString source = redPicture(QStringLiteral("sig.bmp"));
    prompter()
        .expectOpenFile(desktop(), source)
        .expectMessage(QStringLiteral("ACCEPTEZ-VOUS RISQUER"), B::Yes)
        .expectMessage(QStringLiteral("Une copie de l'image de cette signature"), B::Ok);
    // setChecked() emits no clicked(), so the box can be ticked before a picture is chosen. A real
    // click at this point brings the missing-picture message, as the next test shows.
    w()->ctl<QCheckBox>("CheckBoxSign")->setChecked(true);
    click("btnChercheSign");
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(readFile(QStringLiteral("Param/sig.bmp")), QByteArray("not the same picture"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Param/sig-2.bmp"))));
    // The setting is stored with a backslash, although the file itself is reached with a slash.
    EXPECT_EQ(stored("SIGNATURE", "PathSign"), QStringLiteral("Param\\sig-2.bmp"));
    EXPECT_TRUE(w()->ctl<QCheckBox>("CheckBoxSign")->isChecked());
    // The preview at scale 5 is the picture's own size, at X 77 and Y 44 mm of the screen cheque.
    auto *preview = w()->ctl<QLabel>("imgSignature");
    EXPECT_FALSE(preview->isHidden());
    // Integer division gives x = 7700 / 26 = 296 and y = 4400 / 30 = 146.
    EXPECT_EQ(preview->geometry(), QRect(77 * 100 / 26, 44 * 100 / 30, 20, 10));

    // Printed from its copy: the desktop file may go.
    QFile::remove(source);
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    clickPrintAndSayYes(w());
    // Horizontal position: 77 and 44 mm from the sheet's corner; 6 printer pixels per picture pixel.
    const QRectF box = pdfRedAreaMm(pdfPath(), path(QString()), kRenderDpi);
    EXPECT_NEAR(box.left(), 77, 0.3);
    EXPECT_NEAR(box.top(), 44, 0.3);
    // At 600 dpi, 20 x 6 = 120 dots are 5.08 mm wide; the height below is half that, 2.54 mm.
    EXPECT_NEAR(box.width(), 20 * 6 * 25.4 / kDpi, 0.3);
    EXPECT_NEAR(box.height(), 10 * 6 * 25.4 / kDpi, 0.3);
    EXPECT_EQ(w()->printedChequeCount(), 1);

    // The copy is gone: the user is told and nothing prints.
    QFile::remove(path(QStringLiteral("Param/sig-2.bmp")));
    // The first print left its PDF here. It has to go, or the check below could not tell whether
    // the second attempt wrote one.
    QFile::remove(pdfPath());
    prompter().expectMessage(QStringLiteral("Aucun chèque n'a été imprimé"), B::Ok);
    clickPrintAndSayYes(w());
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_EQ(w()->printedChequeCount(), 1);
}

TEST_F(ChequeExtrasPrintTest, RefusedRiskOrNoPictureLeavesTheBoxUnticked)
{
    prompter().expectMessage(QStringLiteral("IMAGE SIGNATURE ABSENTE"), B::Ok);
    click("CheckBoxSign");
    EXPECT_FALSE(w()->ctl<QCheckBox>("CheckBoxSign")->isChecked());

    const QString source = redPicture(QStringLiteral("sig.bmp"));
    prompter()
        .expectOpenFile(QString(), source)
        .expectMessage(QStringLiteral("ACCEPTEZ-VOUS RISQUER"), B::No)
        .expectMessage(QStringLiteral("Une copie"), B::Ok);
    w()->ctl<QCheckBox>("CheckBoxSign")->setChecked(true);
    click("btnChercheSign");
    // Answering No unticks the box, yet the message about the copy still comes. The cheque then
    // prints without the picture, so no red is found.
    EXPECT_FALSE(w()->ctl<QCheckBox>("CheckBoxSign")->isChecked());
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    clickPrintAndSayYes(w());
    EXPECT_TRUE(pdfRedAreaMm(pdfPath(), path(QString()), kRenderDpi).isEmpty());
}

TEST_F(ChequeExtrasPrintTest, SlantedLabelPrintsAtItsPlaceSizeAndColour)
{
    click("rbAngleTextOutActiver");
    auto *angle = w()->ctl<QLineEdit>("seAngleTextOut");
    // The present angle is selected so that the typed 0 replaces it. At 0 degrees the label lies
    // flat, and the box of its word can be compared directly with the cell's place and height.
    angle->selectAll();
    typeText(angle, QStringLiteral("0"));
    click("rbAngleTextOutTaille1");
    // Red lets pdfRedAreaMm() find the label too, which checks colour and place together.
    click("rbAngleTextOutColorR");
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    clickPrintAndSayYes(w());
    PdfText pdf(pdfPath());
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    const std::optional<PdfWord> word = pdf.find(QStringLiteral("CHÈQUE"));
    ASSERT_TRUE(word.has_value()) << pdf.allText().toStdString();
    // X 27 mm; the cell's top 5 mm above Y 42; cell height 100 dots at 600 dpi.
    EXPECT_NEAR(word->xMin * 25.4 / 72, 27, 0.5);
    // PDF coordinates are in points, 72 to the inch, hence 25.4 / 72. The expected top is 42 - 5 =
    // 37 mm, and the height below is 100 dots at 600 dpi, or 4.23 mm.
    EXPECT_NEAR(word->yMin * 25.4 / 72, 37, 0.7);
    EXPECT_NEAR((word->yMax - word->yMin) * 25.4 / 72, 100 * 25.4 / kDpi, 0.7);
    const QRectF red = pdfRedAreaMm(pdfPath(), path(QString()), kRenderDpi);
    EXPECT_NEAR(red.left(), 27, 0.7);

    // Switched off: the settings stay and nothing more is printed.
    click("rbAngleTextOutDesactiver");
    EXPECT_TRUE(w()->ctl<QLabel>("lblAngleTextOut")->isHidden());
    clickPrintAndSayYes(w());
    // The second print goes to the same path, so the file is read anew.
    EXPECT_FALSE(PdfText(pdfPath()).find(QStringLiteral("CHÈQUE")).has_value());
}
