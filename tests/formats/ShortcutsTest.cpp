#include "app/AppFolders.h"
#include "app/MainShell.h"
#include "app/SettingsFile.h"
#include "app/TMainFormQL.h"
#include "formats/BankFormatTable.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/PictureFile.h"
#include "platform/TransientNotice.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"

#include <QAction>
#include <QApplication>
#include <QBuffer>
#include <QComboBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

QByteArray pictureBytes(const char *format, QColor colour, QSize size = QSize(16, 16))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

} // namespace

TEST(PictureFile, ReadsBmpPngAndJpegAndRefusesWhatIsNoPicture)
{
    QTemporaryDir dir;
    for (const char *format : {"BMP", "PNG", "JPG"}) {
        SCOPED_TRACE(format);
        const QString file = dir.filePath(QStringLiteral("image.") + QString::fromLatin1(format).toLower());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(pictureBytes(format, QColor(200, 30, 40), QSize(30, 10)));
        f.close();
        const QImage picture = PictureFile::load(file);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(30, 10));
        const QColor c = picture.pixelColor(5, 5);
        EXPECT_NEAR(c.red(), 200, 8);
        EXPECT_NEAR(c.green(), 30, 8);

        // Cut at the right, extended at the bottom, never scaled.
        const QImage fitted = PictureFile::fitted(picture, 22);
        EXPECT_EQ(fitted.size(), QSize(22, 22));
        EXPECT_NEAR(fitted.pixelColor(21, 5).red(), 200, 8);
        EXPECT_EQ(fitted.pixelColor(5, 15), QColor(Qt::white));
    }
    QByteArray jpeg = pictureBytes("JPG", Qt::blue);
    for (const QByteArray &broken :
         {jpeg.left(jpeg.size() / 3), QByteArray("\xFF\xD8 pas une image"), QByteArray("rien")}) {
        QFile f(dir.filePath(QStringLiteral("broken.jpg")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(broken);
        f.close();
        const QImage picture = PictureFile::load(f.fileName());
        // A cut JPEG may decode partly; what matters is that nothing ends the program.
        if (broken.size() < 20) {
            EXPECT_TRUE(picture.isNull());
        }
    }
    EXPECT_TRUE(PictureFile::load(dir.filePath(QStringLiteral("absente.png"))).isNull());

    // A JPEG that claims 65535 x 65535 pixels is refused before any memory is taken for it.
    const qsizetype frame = jpeg.indexOf(QByteArray("\xFF\xC0", 2));
    ASSERT_GT(frame, 0);
    jpeg.replace(frame + 5, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    QFile f(dir.filePath(QStringLiteral("immense.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg);
    f.close();
    EXPECT_TRUE(PictureFile::load(f.fileName()).isNull());
}

namespace {

class ShortcutsTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &settings)
    {
        giveSettings(settings);
        ASSERT_TRUE(create());
        show();
    }
    QString desktopPicture(const char *name, QColor colour) const
    {
        const QString file = SpecialFolder(0) + QLatin1Char('/') + QString::fromLatin1(name);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(pictureBytes("PNG", colour));
        return file;
    }
    void openDialog(const std::function<void(QDialog *)> &step)
    {
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            step(d);
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        w()->ctl<QAction>("ItemMemoryRaccourcisBq")->trigger();
        ASSERT_EQ(driver.ran(), 1);
        settle();
    }
    // Chooses the list's item at that position with the arrow keys, as typing cannot.
    static void choose(QComboBox *list, int position)
    {
        list->setFocus();
        while (list->currentIndex() < position)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    QToolButton *button(int n) const { return w()->ctl<QToolButton>(QStringLiteral("btnRacBq%1").arg(n)); }
    QString stored(const QString &key) const
    {
        return IniFile(SettingsFile::path()).ReadString(QStringLiteral("RACTOOLBAR"), key, QStringLiteral("<absent>"));
    }
    QString caption() const { return w()->ctl<QLabel>("lblBqChoisie")->text(); }
};

} // namespace

TEST_F(ShortcutsTest, ValidatingCopiesThePictureStoresTheShortcutAndAClickSelectsItsFormat)
{
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n");
    const QString picture = desktopPicture("cic.png", Qt::red);
    openDialog([&](QDialog *d) {
        EXPECT_TRUE(d->findChild<QWidget *>(QStringLiteral("GroupBox1"))->isHidden()) << "no [RACTOOLBAR] yet";
        auto *valider = d->findChild<QPushButton *>(QStringLiteral("btnAfficheBMP"));
        auto *number = d->findChild<QComboBox *>(QStringLiteral("cbbNumero"));
        auto *format = d->findChild<QComboBox *>(QStringLiteral("cbbFormatBq"));
        EXPECT_EQ(format->itemText(8), QStringLiteral("format CIC"));

        choose(number, 2);
        number->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("rs"));
        EXPECT_EQ(number->currentText(), QStringLiteral("raccourci position trois")) << "typing does nothing";
        choose(format, 8);
        EXPECT_FALSE(valider->isEnabled());
        prompter().expectOpenFile(QString(), picture);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("Label3")), Qt::LeftButton);
        ASSERT_TRUE(valider->isEnabled());
        QTest::mouseClick(valider, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        EXPECT_TRUE(button(3)->isVisible());
        EXPECT_EQ(button(3)->iconSize(), QSize(22, 22));
        // Validated in this opening, it cannot be removed before the next one.
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageTrois")), Qt::LeftButton);
    });
    EXPECT_EQ(prompter().prompts().size(), 1);
    EXPECT_EQ(prompter().prompts()[0].text, SpecialFolder(0));
    EXPECT_EQ(stored(QStringLiteral("RacBqBMP3")), QStringLiteral("Param\\cic.png"));
    EXPECT_EQ(stored(QStringLiteral("BqRac3BMP")), QStringLiteral("8"));
    EXPECT_EQ(readFile(QStringLiteral("Param/cic.png")), pictureBytes("PNG", Qt::red));

    close();
    ASSERT_TRUE(create());
    show();
    EXPECT_TRUE(button(3)->isVisible());
    EXPECT_TRUE(w()->ctl<QWidget>("Separ4")->isVisible());
    EXPECT_EQ(button(3)->iconSize(), QSize(25, 25));
    QTest::mouseClick(button(3), Qt::LeftButton);
    EXPECT_EQ(caption(), QStringLiteral("Crédit Industriel et Commercial"));
    const BankFormat &cic = BankFormatTable::at(8);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage()->objectName(), cic.LetterTab);
    EXPECT_EQ(w()->ctl<QTabWidget>(cic.PageControl)->currentWidget()->objectName(), cic.FormatTab);
}

TEST_F(ShortcutsTest, TheStoredFormatNumberSelectsOnlyAFormatOfTheTable)
{
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[RACTOOLBAR]\r\n"
          "RacBqBMP1=Param\\a.png\r\nBqRac1BMP=5\r\nRacBqBMP2=Param\\b.png\r\n"
          "RacBqBMP3=Param\\c.png\r\nBqRac3BMP=26\r\nRacBqBMP4=Param\\d.png\r\nBqRac4BMP=-1\r\n"
          "RacBqBMP9=Param\\e.png\r\nBqRac9BMP=65541\r\n");
    // Pictures that cannot be read leave the buttons shown without one.
    for (int n : {1, 2, 3, 4, 9})
        EXPECT_TRUE(button(n)->isVisible()) << n;
    struct Case {
        int shortcut;
        const char *caption;
    };
    const Case cases[] = {
        {1, "BNP PARIBAS"}, {3, "BNP PARIBAS"}, {4, "BNP PARIBAS"}, {2, "AXA Banque"}, {9, "BNP PARIBAS"}};
    for (const Case &c : cases) {
        QTest::mouseClick(button(c.shortcut), Qt::LeftButton);
        EXPECT_EQ(caption(), QString::fromUtf8(c.caption)) << c.shortcut;
    }
}

TEST_F(ShortcutsTest, EveryShortcutIsRefusedWhileTheBackIsShown)
{
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[RACTOOLBAR]\r\nRacBqBMP9=Param\\a.png\r\nBqRac9BMP=5\r\n");
    w()->ctl<QWidget>("RbPanelFaceCheque")->hide();
    bool told = false;
    clock().onSleep = [&](int) {
        for (QWidget *t : QApplication::topLevelWidgets())
            told = told || (t->objectName() == QLatin1String(TransientNotice::kObjectName) && t->isVisible());
    };
    QTest::mouseClick(button(9), Qt::LeftButton);
    EXPECT_TRUE(told);
    EXPECT_EQ(caption(), QStringLiteral("AXA Banque"));
}

TEST_F(ShortcutsTest, RemovingDeletesOnlyThePictureKey)
{
    writeFile(QStringLiteral("Param/d.png"), pictureBytes("PNG", Qt::green));
    start("[RACTOOLBAR]\r\nRacBqBMP4=Param\\d.png\r\nBqRac4BMP=3\r\n");
    ASSERT_TRUE(button(4)->isVisible());
    openDialog([&](QDialog *d) {
        EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("GroupBox1"))->isHidden());
        EXPECT_FALSE(d->findChild<QLabel *>(QStringLiteral("ImageQuatre"))->pixmap().isNull());
        // An empty cell asks nothing.
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageDeux")), Qt::LeftButton);
        prompter().expectMessage(QStringLiteral("Souhaitez-vous supprimer ce raccourci numéro 4 ?"), B::No);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageQuatre")), Qt::LeftButton);
        EXPECT_TRUE(button(4)->isVisible());
        prompter().expectMessage(QStringLiteral("Souhaitez-vous supprimer ce raccourci numéro 4 ?"), B::Yes);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageQuatre")), Qt::LeftButton);
        EXPECT_FALSE(button(4)->isVisible());
    });
    ASSERT_EQ(prompter().prompts().size(), 2);
    EXPECT_EQ(prompter().prompts()[0].caption, QStringLiteral("Quillane et ses 10 raccourcis..."));
    EXPECT_EQ(prompter().prompts()[0].defaultButton, B::No);
    EXPECT_EQ(cues().count(QStringLiteral("Son001.wav")), 2);
    EXPECT_EQ(stored(QStringLiteral("RacBqBMP4")), QStringLiteral("<absent>"));
    EXPECT_EQ(stored(QStringLiteral("BqRac4BMP")), QStringLiteral("3"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Param/d.png"))));
}

TEST_F(ShortcutsTest, APictureNeverReplacesAnotherFileOfParam)
{
    writeFile(QStringLiteral("Param/logo.png"), "ma propre image");
    start("");
    const QString picture = desktopPicture("logo.png", Qt::blue);
    openDialog([&](QDialog *d) {
        choose(d->findChild<QComboBox *>(QStringLiteral("cbbNumero")), 0);
        choose(d->findChild<QComboBox *>(QStringLiteral("cbbFormatBq")), 0);
        prompter().expectOpenFile(QString(), picture);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("Label3")), Qt::LeftButton);
        prompter().expectMessage(QStringLiteral("n'est pas remplacée"), B::Ok);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("btnAfficheBMP")), Qt::LeftButton);
    });
    EXPECT_EQ(readFile(QStringLiteral("Param/logo.png")), "ma propre image");
    EXPECT_EQ(stored(QStringLiteral("RacBqBMP1")), QStringLiteral("<absent>"));
    EXPECT_FALSE(button(1)->isVisible());
}

TEST_F(ShortcutsTest, BmpAndJpegPicturesAreCopiedAndShownLikePng)
{
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n");
    struct Case {
        const char *file;
        const char *format;
        int shortcut; // position in the list, 0 for the first
        int bank;
    };
    const Case cases[] = {{"bnp.bmp", "BMP", 9, 5}, {"sg.jpg", "JPG", 0, 23}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString picture = SpecialFolder(0) + QLatin1Char('/') + QString::fromLatin1(c.file);
        const QByteArray bytes = pictureBytes(c.format, QColor(10, 200, 10), QSize(40, 12));
        {
            QFile f(picture);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        openDialog([&](QDialog *d) {
            prompter().expectOpenFile(QString(), picture);
            QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("Label3")), Qt::LeftButton);
            EXPECT_FALSE(d->findChild<QLabel *>(QStringLiteral("ImageAffiche"))->pixmap().isNull());
            choose(d->findChild<QComboBox *>(QStringLiteral("cbbNumero")), c.shortcut);
            choose(d->findChild<QComboBox *>(QStringLiteral("cbbFormatBq")), c.bank);
            QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("btnAfficheBMP")), Qt::LeftButton);
        });
        const int n = c.shortcut + 1;
        EXPECT_EQ(stored(QStringLiteral("RacBqBMP%1").arg(n)), QStringLiteral("Param\\") + QString::fromLatin1(c.file));
        EXPECT_EQ(stored(QStringLiteral("BqRac%1BMP").arg(n)), QString::number(c.bank));
        EXPECT_EQ(readFile(QStringLiteral("Param/") + QString::fromLatin1(c.file)), bytes);
        EXPECT_TRUE(button(n)->isVisible());
        // The picture is cut at 22 x 22, not scaled: its green shows at the left, white below it.
        const QImage shown = button(n)->icon().pixmap(22, 22).toImage();
        ASSERT_FALSE(shown.isNull());
        EXPECT_NEAR(shown.pixelColor(5, 5).green(), 200, 12);
        EXPECT_EQ(shown.pixelColor(5, 18), QColor(Qt::white));
    }
    close();
    ASSERT_TRUE(create());
    show();
    for (int n : {10, 1})
        EXPECT_FALSE(button(n)->icon().pixmap(25, 25).isNull()) << n;
    QTest::mouseClick(button(1), Qt::LeftButton);
    EXPECT_EQ(caption(), QStringLiteral("Société Générale [=]"));
}

TEST_F(ShortcutsTest, APictureThatCannotBeCopiedStoresNothing)
{
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n");
    const QString picture = desktopPicture("axa.png", Qt::red);
    const QByteArray settings = settingsBytes();
    FileFaults::setReadOnly(path(QStringLiteral("Param")));
    openDialog([&](QDialog *d) {
        prompter().expectOpenFile(QString(), picture);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("Label3")), Qt::LeftButton);
        choose(d->findChild<QComboBox *>(QStringLiteral("cbbNumero")), 1);
        choose(d->findChild<QComboBox *>(QStringLiteral("cbbFormatBq")), 0);
        prompter().expectMessage(QStringLiteral("ne peut pas être copiée dans le dossier Param"), B::Ok);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("btnAfficheBMP")), Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
    });
    FileFaults::clear();
    EXPECT_EQ(settingsBytes(), settings);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/axa.png"))));
    EXPECT_FALSE(button(2)->isVisible());
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(ShortcutsTest, OnlyTheLastThreeShortcutsLeaveTheSeparatorHiddenAtStartUp)
{
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[RACTOOLBAR]\r\nRacBqBMP8=Param\\a.png\r\nBqRac8BMP=5\r\n");
    EXPECT_TRUE(button(8)->isVisible());
    EXPECT_FALSE(w()->ctl<QWidget>("Separ4")->isVisible());
    // Removing shortcut 1 sounds apart from the others, and asks the same question.
    writeFile(QStringLiteral("Param/un.png"), pictureBytes("PNG", Qt::blue));
    close();
    giveSettings("[RACTOOLBAR]\r\nRacBqBMP1=Param\\un.png\r\nBqRac1BMP=0\r\n");
    ASSERT_TRUE(create());
    show();
    EXPECT_TRUE(w()->ctl<QWidget>("Separ4")->isVisible());
    const qsizetype son000 = cues().count(QStringLiteral("Son000.wav"));
    const qsizetype son001 = cues().count(QStringLiteral("Son001.wav"));
    openDialog([&](QDialog *d) {
        prompter().expectMessage(QStringLiteral("PRINCIPE DE FONCTIONNEMENT"), B::Ok);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("BtnAideInterfaceRacBq")), Qt::LeftButton);
        prompter().expectMessage(QStringLiteral("Souhaitez-vous supprimer ce raccourci numéro 1 ?"), B::Yes);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageUne")), Qt::LeftButton);
    });
    EXPECT_EQ(cues().count(QStringLiteral("Son000.wav")), son000 + 1);
    EXPECT_EQ(cues().count(QStringLiteral("Son001.wav")), son001);
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_TRUE(w()->ctl<QWidget>("Separ4")->isVisible()) << "a removal leaves the separator";
    ASSERT_EQ(prompter().prompts().size(), 2);
    EXPECT_TRUE(prompter().prompts()[0].text.contains(QString(4, QChar(0xA0)) + QStringLiteral("en 22x22 ;")));
}
