/*
 * Checks how picture files are read and how numbered toolbar shortcuts are created, stored, shown,
 * clicked and removed. start() writes the settings and shows the window; openDialog() then runs
 * its steps inside the modal dialog, with the answers to prompts queued before the clicks that
 * raise them. Validating copies a picture into Param and stores two keys under RACTOOLBAR, one for
 * the picture and one for the format number. The toolbar buttons and the caption of the chosen
 * format show the effect. Positions in the dialog's lists count from 0, while buttons and keys
 * count from 1.
 */
#include "app/TMainFormQL.h"
#include "core/formats/BankFormatTable.h"
#include "core/program/AppFolders.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/PictureFile.h"
#include "platform/TransientNotice.h"
#include "support/JpegBytes.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/ResidentPeak.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/TypedText.h"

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

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

using B = Prompter::Button;

namespace {

// Encodes a picture of a single colour in memory; format is a Qt writer name such as BMP, PNG or
// JPG. The same arguments give the same bytes, which lets a test compare a copied file with a
// second call.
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
        // 30 x 10 is wider and lower than the 22 x 22 used below, so one picture shows both the
        // cut and the extension.
        f.write(pictureBytes(format, QColor(200, 30, 40), QSize(30, 10)));
        f.close();
        const QImage picture = PictureFile::load(file);
        ASSERT_FALSE(picture.isNull());
        EXPECT_EQ(picture.size(), QSize(30, 10));
        const QColor c = picture.pixelColor(5, 5);
        // JPEG is lossy, so the colour may be off by up to 8.
        EXPECT_NEAR(c.red(), 200, 8);
        EXPECT_NEAR(c.green(), 30, 8);

        // Cut at the right, extended at the bottom, never scaled.
        const QImage fitted = PictureFile::fitted(picture, 22);
        EXPECT_EQ(fitted.size(), QSize(22, 22));
        // Column 21 is the last one kept of the 30, and row 5 lies within the 10 picture rows. Row
        // 15 below lies under them and must be white filling.
        EXPECT_NEAR(fitted.pixelColor(21, 5).red(), 200, 8);
        EXPECT_EQ(fitted.pixelColor(5, 15), QColor(Qt::white));
    }
    QByteArray jpeg = pictureBytes("JPG", Qt::blue);
    // Three kinds of damage: a real JPEG cut to a third, the two JPEG opening bytes followed by
    // text, and plain text. The last two are 16 and 4 bytes long, which is how the size test below
    // picks them out.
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
    // indexOf gives -1 when the marker is missing, and the replacement would then overwrite
    // unrelated bytes.
    ASSERT_GT(frame, 0);
    // The marker takes 2 bytes, the segment length 2 and the sample precision 1, so height and
    // width start at offset 5 with 2 bytes each. Four FF bytes make both 65535.
    jpeg.replace(frame + 5, 4, QByteArray("\xFF\xFF\xFF\xFF", 4));
    QFile f(dir.filePath(QStringLiteral("immense.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(jpeg);
    f.close();
    EXPECT_TRUE(PictureFile::load(f.fileName()).isNull());
}

TEST(PictureFile, AProgressiveJpegDeclaringARefusedSizeIsRefusedUnread)
{
    QTemporaryDir dir;
    // 10000 x 10000 pixels are 300 MB in colour, more than a picture may take; the file has 8 x 8.
    const QByteArray hostile = progressiveJpegDeclaring(10000, 10000);
    // The file stays under 1 KB, so memory growth measured later cannot come from reading it.
    ASSERT_LT(hostile.size(), 1024);
    const QString file = dir.filePath(QStringLiteral("logo.jpg"));
    {
        // The braces close the file, and so write it out, before the child process opens it.
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(hostile);
    }
    // In a child, whose memory peak shows whether the declared picture was decoded: a decoder
    // that reads the scans first takes 200 MB for this one.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child leaves through _exit, which skips the exit handlers and the test runner's own
    // reporting inherited from the parent.
    if (child == 0) {
        if (!resetResidentPeak())
            _exit(254);
        // The peak is a high-water mark. It is reset and read just before the load, so the
        // difference belongs to the load alone.
        const qint64 before = residentPeakKb();
        const bool refused = PictureFile::load(file).isNull();
        const qint64 grown = (residentPeakKb() - before) / 1024;
        // An exit status holds 8 bits, so the growth in MB is limited to 0 to 200, which leaves
        // 253 and 254 free as failure codes. A growth of 150000 KB, for instance, is reported as
        // 146.
        _exit(!refused ? 253 : int(std::min<qint64>(std::max<qint64>(grown, 0), 200)));
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child ended by a signal has no exit code, and the checks below would read nonsense.
    ASSERT_TRUE(WIFEXITED(status));
    // The two codes are ruled out before the size check; otherwise 254 would be reported as 254 MB
    // taken.
    ASSERT_NE(WEXITSTATUS(status), 254) << "no memory peak to read";
    ASSERT_NE(WEXITSTATUS(status), 253) << "the picture was not refused";
    EXPECT_LT(WEXITSTATUS(status), 16) << "MB taken to refuse it";

    // A picture of an accepted size in the same form still loads.
    const QByteArray small = progressiveJpegDeclaring(8, 8);
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(small);
    f.close();
    EXPECT_EQ(PictureFile::load(file).size(), QSize(8, 8));
}

namespace {

class ShortcutsTest : public MainWindowFixture
{
protected:
    // A failed ASSERT_TRUE leaves just this helper, so show() is skipped but the calling test goes
    // on.
    void start(const QByteArray &settings)
    {
        giveSettings(settings);
        ASSERT_TRUE(create());
        show();
    }
    // Writes a 16 x 16 PNG outside Param, in the folder where the dialog's file choice begins, and
    // returns its full path for expectOpenFile.
    QString desktopPicture(const char *name, QColor colour) const
    {
        const QString file = SpecialFolder(0) + QLatin1Char('/') + QString::fromLatin1(name);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(pictureBytes("PNG", colour));
        return file;
    }
    // The dialog is modal, so trigger() does not return until it is closed. The steps are
    // therefore handed to the driver first and run while the dialog is open.
    void openDialog(const std::function<void(QDialog *)> &step)
    {
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            step(d);
            // A step may leave the dialog open; Escape then closes it so that trigger() can
            // return.
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        trigger("ItemMemoryRaccourcisBq");
        // Without this count a dialog that never opened would let a test pass with its steps
        // unrun.
        ASSERT_EQ(driver.ran(), 1);
        settle();
    }
    // Chooses the list's item at that position with the arrow keys, as typing cannot.
    static void choose(QComboBox *list, int position)
    {
        list->setFocus();
        // The loop moves downwards only, so position must exist in the list and not lie above the
        // current item. From an index of -1, position 0 takes one key press.
        while (list->currentIndex() < position)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
    }
    QToolButton *button(int n) const { return w()->ctl<QToolButton>(QStringLiteral("btnRacBq%1").arg(n)); }
    // Each call builds a new IniFile, so the answer reflects the file as it is now. The default
    // text tells a missing key from one stored empty.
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
        // Item 8 is the format stored as number 8 further down: the item's index serves as the
        // format number.
        EXPECT_EQ(format->itemText(8), QStringLiteral("format CIC"));

        choose(number, 2);
        typeText(number, QStringLiteral("rs"));
        EXPECT_EQ(number->currentText(), QStringLiteral("raccourci position trois")) << "typing does nothing";
        choose(format, 8);
        // A number and a format are not enough; the button waits for a picture.
        EXPECT_FALSE(valider->isEnabled());
        // Clicking Label3 opens the file choice, so the answer has to be queued first.
        prompter().expectOpenFile(QString(), picture);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("Label3")), Qt::LeftButton);
        ASSERT_TRUE(valider->isEnabled());
        QTest::mouseClick(valider, Qt::LeftButton);
        EXPECT_TRUE(d->isVisible());
        // The toolbar changes while the dialog is still open. The icon is 22 x 22 in this session
        // and 25 x 25 after the next start.
        EXPECT_TRUE(button(3)->isVisible());
        EXPECT_EQ(button(3)->iconSize(), QSize(22, 22));
        // Validated in this opening, it cannot be removed before the next one.
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageTrois")), Qt::LeftButton);
    });
    // The file choice is the one prompt of the whole session, which proves that the click on
    // ImageTrois asked nothing.
    EXPECT_EQ(prompter().prompts().size(), 1);
    // For a file choice, the recorded text is the folder it starts in.
    EXPECT_EQ(prompter().prompts()[0].text, SpecialFolder(0));
    // The path is stored relative and with a backslash, though the file is read below with a
    // slash. The number ends the picture's key but stands in the middle of the format's key,
    // BqRac3BMP.
    EXPECT_EQ(stored(QStringLiteral("RacBqBMP3")), QStringLiteral("Param\\cic.png"));
    EXPECT_EQ(stored(QStringLiteral("BqRac3BMP")), QStringLiteral("8"));
    // The copy is the original file byte for byte, not a picture encoded anew.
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
    // The click also moves the settings panel to the format, on both levels: the letter tab
    // outside and the format's own tab inside it.
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage()->objectName(), cic.LetterTab);
    EXPECT_EQ(w()->ctl<QTabWidget>(cic.PageControl)->currentWidget()->objectName(), cic.FormatTab);
}

// The list keeps its own captions in format order, whatever the formats are called now.
TEST_F(ShortcutsTest, TheFormatListHoldsItsFixedCaptionsInFormatOrder)
{
    // BNP is renamed in the settings, yet item 5 below must still read BNP PARIBAS.
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[NOMS BANQUES]\r\nBNP=Ma banque\r\n");
    // The order matters as much as the texts, because an item's index is the stored format number:
    // AXA is 0, CIC 8 and Chèque Emploi Service Universel 25.
    const QStringList expected = {"format AXA",
                                  "format Banque Populaire",
                                  "format Banque Kolb",
                                  "format Banque Rhône-Alpes",
                                  "format Scalbert Dupont",
                                  "format BNP PARIBAS",
                                  "format Caisse d'Épargne Écureuil",
                                  "format CaixaBank",
                                  "format CIC",
                                  "format Crédit Agricole [=]",
                                  "format Crédit Agricole [-- --]",
                                  "format CA [3 lignes en lettres]",
                                  "format Crédit Coopératif",
                                  "format Crédit Lyonnais LCL [=]",
                                  "format Crédit Lyonnais LCL [-- --]",
                                  "format Crédit Maritime",
                                  "format Crédit Mutuel",
                                  "format Crédit du Nord",
                                  "format Fortis Banque",
                                  "format HSBC",
                                  "format La Banque Postale",
                                  "format Lyonnaise de Banque",
                                  "format Neuflize OBC",
                                  "format Société Générale [=]",
                                  "format Société Générale [-- --]",
                                  "format Chèque Emploi Service Universel"};
    openDialog([&](QDialog *d) {
        auto *format = d->findChild<QComboBox *>(QStringLiteral("cbbFormatBq"));
        QStringList items;
        for (int i = 0; i < format->count(); ++i)
            items << format->itemText(i);
        EXPECT_EQ(items, expected);
    });
}

TEST_F(ShortcutsTest, TheStoredFormatNumberSelectsOnlyAFormatOfTheTable)
{
    // Shortcut 1 holds a valid number and 2 has none. 3 and 4 lie just outside the table's 0 to
    // 25, with 26 and -1, and 9 holds 65541, which is 65536 + 5.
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
    // The clicks build on one another. Shortcut 1 selects format 5, and 3 and 4 leave it standing.
    // Shortcut 2, lacking a number, goes to format 0, so that BNP PARIBAS after 9 is a real
    // change: 65541 acts as 5, as if only its low 16 bits counted.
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
    // Hiding the front panel is what makes the window count as showing the back.
    w()->ctl<QWidget>("RbPanelFaceCheque")->hide();
    bool told = false;
    // The notice is brief and may be gone once the click returns, so it is looked for from inside
    // the clock's sleep, while it is on screen.
    clock().onSleep = [&](int) {
        for (QWidget *t : QApplication::topLevelWidgets())
            told = told || (t->objectName() == QLatin1String(TransientNotice::kObjectName) && t->isVisible());
    };
    QTest::mouseClick(button(9), Qt::LeftButton);
    EXPECT_TRUE(told);
    // Shortcut 9 holds format 5, so the caption would read BNP PARIBAS had the click been
    // accepted.
    EXPECT_EQ(caption(), QStringLiteral("AXA Banque"));
}

TEST_F(ShortcutsTest, RemovingDeletesOnlyThePictureKey)
{
    // The picture has to exist before the start for the dialog's cell to have something to show.
    writeFile(QStringLiteral("Param/d.png"), pictureBytes("PNG", Qt::green));
    start(formatChosen() + "[RACTOOLBAR]\r\nRacBqBMP4=Param\\d.png\r\nBqRac4BMP=3\r\n");
    ASSERT_TRUE(button(4)->isVisible());
    openDialog([&](QDialog *d) {
        // Unlike a start without the section, the stored RACTOOLBAR section makes the group of
        // existing shortcuts appear.
        EXPECT_FALSE(d->findChild<QWidget *>(QStringLiteral("GroupBox1"))->isHidden());
        EXPECT_FALSE(d->findChild<QLabel *>(QStringLiteral("ImageQuatre"))->pixmap().isNull());
        // An empty cell asks nothing.
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageDeux")), Qt::LeftButton);
        // Answered No first, so that the shortcut is still there for the second click, which is
        // answered Yes.
        prompter().expectMessage(QStringLiteral("Souhaitez-vous supprimer ce raccourci numéro 4 ?"), B::No);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageQuatre")), Qt::LeftButton);
        EXPECT_TRUE(button(4)->isVisible());
        prompter().expectMessage(QStringLiteral("Souhaitez-vous supprimer ce raccourci numéro 4 ?"), B::Yes);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageQuatre")), Qt::LeftButton);
        EXPECT_FALSE(button(4)->isVisible());
    });
    // Two prompts for three clicks: the empty cell added none.
    ASSERT_EQ(prompter().prompts().size(), 2);
    EXPECT_EQ(prompter().prompts()[0].caption, QStringLiteral("Quillane et ses 10 raccourcis..."));
    EXPECT_EQ(prompter().prompts()[0].defaultButton, B::No);
    // The sound goes with the question, not with the removal, for the refused attempt counts too.
    EXPECT_EQ(cues().count(QStringLiteral("Son001.wav")), 2);
    // Losing the picture key is enough to remove the button. The format number and the picture
    // file stay behind.
    EXPECT_EQ(stored(QStringLiteral("RacBqBMP4")), QStringLiteral("<absent>"));
    EXPECT_EQ(stored(QStringLiteral("BqRac4BMP")), QStringLiteral("3"));
    EXPECT_TRUE(QFile::exists(path(QStringLiteral("Param/d.png"))));
}

TEST_F(ShortcutsTest, APictureNeverReplacesAnotherFileOfParam)
{
    // Content that differs from the chosen picture, so an overwrite would show.
    writeFile(QStringLiteral("Param/logo.png"), "ma propre image");
    start(formatChosen());
    const QString picture = desktopPicture("logo.png", Qt::blue);
    openDialog([&](QDialog *d) {
        choose(d->findChild<QComboBox *>(QStringLiteral("cbbNumero")), 0);
        choose(d->findChild<QComboBox *>(QStringLiteral("cbbFormatBq")), 0);
        prompter().expectOpenFile(QString(), picture);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("Label3")), Qt::LeftButton);
        // The name clash is found when validating, not when the file is chosen, so this answer is
        // queued after the first click.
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
    // Position 9 becomes shortcut 10, the one with two digits in its keys, and position 0 becomes
    // shortcut 1. Banks 5 and 23 are positions in the format list.
    const Case cases[] = {{"bnp.bmp", "BMP", 9, 5}, {"sg.jpg", "JPG", 0, 23}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        const QString picture = SpecialFolder(0) + QLatin1Char('/') + QString::fromLatin1(c.file);
        // 40 x 12 is too wide for the button and too low for it, so both cutting and filling are
        // needed.
        const QByteArray bytes = pictureBytes(c.format, QColor(10, 200, 10), QSize(40, 12));
        {
            QFile f(picture);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bytes);
        }
        openDialog([&](QDialog *d) {
            // The picture is chosen before the number and the format here, the reverse of the
            // tests above; either order must work.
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
        // Row 5 lies within the 12 picture rows and is compared loosely because of JPEG loss. Row
        // 18 lies below them.
        EXPECT_NEAR(shown.pixelColor(5, 5).green(), 200, 12);
        EXPECT_EQ(shown.pixelColor(5, 18), QColor(Qt::white));
    }
    // After a restart the icons come from the copies in Param through the stored keys.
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
    // Taken after the start, so that anything the start itself writes is not mistaken for a change
    // by the dialog.
    const QByteArray settings = settingsBytes();
    // Makes writing to Param fail. The chosen picture lies outside that folder and can still be
    // read.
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
    // The fault is lifted before the checks, so it does not reach the closing of the window.
    FileFaults::clear();
    EXPECT_EQ(settingsBytes(), settings);
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/axa.png"))));
    EXPECT_FALSE(button(2)->isVisible());
    // Both queued answers were used, so the failure was reported to the user and not passed over.
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(ShortcutsTest, OnlyTheLastThreeShortcutsLeaveTheSeparatorHiddenAtStartUp)
{
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[RACTOOLBAR]\r\nRacBqBMP8=Param\\a.png\r\nBqRac8BMP=5\r\n");
    EXPECT_TRUE(button(8)->isVisible());
    EXPECT_FALSE(w()->ctl<QWidget>("Separ4")->isVisible());
    // Removing shortcut 1 sounds apart from the others, and asks the same question.
    writeFile(QStringLiteral("Param/un.png"), pictureBytes("PNG", Qt::blue));
    // The window is closed before new settings are given, because closing saves and would
    // overwrite them.
    close();
    giveSettings(formatChosen() + "[RACTOOLBAR]\r\nRacBqBMP1=Param\\un.png\r\nBqRac1BMP=0\r\n");
    ASSERT_TRUE(create());
    show();
    EXPECT_TRUE(w()->ctl<QWidget>("Separ4")->isVisible());
    // The sounds are counted from here, so those played earlier do not matter.
    const qsizetype son000 = cues().count(QStringLiteral("Son000.wav"));
    const qsizetype son001 = cues().count(QStringLiteral("Son001.wav"));
    openDialog([&](QDialog *d) {
        prompter().expectMessage(QStringLiteral("PRINCIPE DE FONCTIONNEMENT"), B::Ok);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("BtnAideInterfaceRacBq")), Qt::LeftButton);
        prompter().expectMessage(QStringLiteral("Souhaitez-vous supprimer ce raccourci numéro 1 ?"), B::Yes);
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("ImageUne")), Qt::LeftButton);
    });
    // Shortcut 1 sounds Son000.wav, whereas removing shortcut 4 in the earlier test sounds
    // Son001.wav.
    EXPECT_EQ(cues().count(QStringLiteral("Son000.wav")), son000 + 1);
    EXPECT_EQ(cues().count(QStringLiteral("Son001.wav")), son001);
    EXPECT_FALSE(button(1)->isVisible());
    EXPECT_TRUE(w()->ctl<QWidget>("Separ4")->isVisible()) << "a removal leaves the separator";
    ASSERT_EQ(prompter().prompts().size(), 2);
    // The help text is indented with four no-break spaces (0xA0); ordinary spaces would not match.
    EXPECT_TRUE(prompter().prompts()[0].text.contains(QString(4, QChar(0xA0)) + QStringLiteral("en 22x22 ;")));
}

TEST_F(ShortcutsTest, AButtonDrawsItsPictureCutNotScaled)
{
    // Every pixel of the picture has a colour of its own, so any scaling shows.
    QImage motif(25, 25, QImage::Format_RGB32);
    for (int y = 0; y < 25; ++y)
        for (int x = 0; x < 25; ++x)
            motif.setPixel(x, y, qRgb(x * 10, y * 10, 90));
    // PNG keeps the colours exactly, which the pixel comparison below relies on.
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    motif.save(&buffer, "PNG");
    writeFile(QStringLiteral("Param/motif.png"), png);
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[RACTOOLBAR]\r\nRacBqBMP2=Param\\motif.png\r\nBqRac2BMP=8\r\n");
    ASSERT_TRUE(button(2)->isVisible());

    // The grab holds the whole button, frame included. Converting it to the motif's format makes
    // the pixel values directly comparable.
    const QImage shown = button(2)->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // A negative x means not found yet. The search looks for the colour of the motif's middle,
    // (120, 120, 90), since the icon's place on the button is not known beforehand.
    QPoint centre(-1, -1);
    for (int y = 0; y < shown.height() && centre.x() < 0; ++y)
        for (int x = 0; x < shown.width(); ++x)
            if (shown.pixel(x, y) == motif.pixel(12, 12)) {
                // The break leaves the inner loop; the outer one stops because x is no longer
                // negative.
                centre = QPoint(x, y);
                break;
            }
    ASSERT_GE(centre.x(), 0) << "the middle of the picture is on the button";
    // The middle 15 x 15 pixels, one for one around it.
    int differing = 0;
    // Offsets of -7 to 7 reach motif pixels 5 to 19, well inside its 25. One step right of the
    // middle must be (130, 120, 90); a picture drawn at double size would repeat (120, 120, 90)
    // there.
    for (int dy = -7; dy <= 7; ++dy)
        for (int dx = -7; dx <= 7; ++dx)
            if (shown.pixel(centre + QPoint(dx, dy)) != motif.pixel(12 + dx, 12 + dy))
                ++differing;
    EXPECT_EQ(differing, 0);
}
