#include "app/TMainFormQL.h"
#include "areas/stub_back/BackArea.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/program/SettingsFile.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "platform/SpinEdit.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/PdfRedArea.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>

using B = Prompter::Button;

namespace {

// AXA chosen, account 1.
const QByteArray kAxa = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n";

QString stored(const QString &key)
{
    return IniFile(SettingsFile::path()).ReadString(QStringLiteral("DOS CHEQUE"), key, QStringLiteral("<absent>"));
}

class BackWindowTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &settings = kAxa)
    {
        giveSettings(settings);
        ASSERT_TRUE(create());
        show();
        w()->activateWindow();
        edit("EditSaisieSomme")->setFocus();
    }
    QLineEdit *line(int n) const { return w()->ctl<QLineEdit>(QStringLiteral("EditDosLigne%1").arg(n)); }
    bool shown(const char *name) const { return !w()->ctl<QWidget>(QString::fromLatin1(name))->isHidden(); }
    bool backShown() const { return w()->ctl<QWidget>("RbPanelFaceCheque")->isHidden(); }

    // A key as the user presses it, on the control that has the focus.
    void press(int key, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        QWidget *focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        QTest::keyClick(focus, Qt::Key(key), mods);
    }
    // A plain picture of one colour, in the BMP form the back takes.
    QString picture(const QString &relative, int width, int height, QColor colour = Qt::red) const
    {
        QImage img(width, height, QImage::Format_RGB888);
        img.fill(colour);
        const QString p = path(relative);
        QDir().mkpath(QFileInfo(p).path());
        EXPECT_TRUE(img.save(p, "BMP"));
        return p;
    }
};

} // namespace

// F2, a line typed, the account changed while the back is shown, F3; then the other account;
// then a fresh start: each slot keeps its own back, and the stub follows the account.
TEST_F(BackWindowTest, EachSlotKeepsItsOwnBackAcrossTurnsAccountsAndRestarts)
{
    start(kAxa + "[SOUCHESUP]\r\nSoucheHaute=1\r\n");
    edit("EditLigne1SoucheHaute")->setText(QStringLiteral("Souche un"));
    edit("EditSaisieSomme")->setFocus();

    press(Qt::Key_F2);
    ASSERT_TRUE(backShown());
    EXPECT_EQ(QApplication::focusWidget(), line(1));
    EXPECT_FALSE(w()->ctl<QWidget>("btnChoixBanque")->isEnabled());
    EXPECT_TRUE(edit("EditLigne1SoucheHaute")->isHidden());
    typeText(QStringLiteral("Jean Martin"));
    EXPECT_TRUE(shown("BtnPrintDosChq"));

    // The account dialog changes the account without any call of the back.
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    press(Qt::Key_F3);
    ASSERT_FALSE(backShown());
    EXPECT_EQ(QApplication::focusWidget(), edit("EditSaisieSomme"));
    EXPECT_TRUE(w()->ctl<QWidget>("btnChoixBanque")->isEnabled());
    EXPECT_EQ(stored("AXACpt1DosChqL1"), "Jean Martin");
    EXPECT_EQ(stored("AXACpt1LogoXB"), "100");
    EXPECT_EQ(stored("AXACpt2DosChqL1"), "<absent>");
    EXPECT_EQ(line(1)->text(), "");
    // The face back again holds the stub of account 2; account 1's stub was kept under account 1.
    EXPECT_EQ(edit("EditLigne1SoucheHaute")->text(), "");
    EXPECT_EQ(IniFile(SettingsFile::path()).ReadString("SOUCHESUP", "AXACpt1SoucheL1Text", {}), "Souche un");

    press(Qt::Key_F2);
    typeText(QStringLiteral("Compte deux"));
    press(Qt::Key_F3);
    EXPECT_EQ(stored("AXACpt2DosChqL1"), "Compte deux");
    EXPECT_EQ(stored("AXACpt1DosChqL1"), "Jean Martin");

    w()->ctl<QRadioButton>("RbRBCpt1")->setChecked(true);
    close();
    start(settingsBytes());
    press(Qt::Key_F2);
    EXPECT_EQ(line(1)->text(), "Jean Martin");
    press(Qt::Key_F3);
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    press(Qt::Key_F2);
    EXPECT_EQ(line(1)->text(), "Compte deux");
    // Closed with the back shown, the page is saved.
    line(2)->setText(QStringLiteral("Encore"));
    close();
    EXPECT_EQ(stored("AXACpt2DosChqL2"), "Encore");
}

TEST_F(BackWindowTest, AnUnsavedSlotLoadsDefaultsAndAnUntouchedOneIsNotWritten)
{
    start();
    press(Qt::Key_F2);
    const char *const positions[] = {"EditImgLogoXH", "EditImgLogoYH", "EditImgLogoXB", "EditImgLogoYB"};
    const char *const defaults[] = {"10", "10", "100", "55"};
    for (int k = 0; k < 4; ++k)
        EXPECT_EQ(edit(positions[k])->text(), defaults[k]) << positions[k];
    for (const char *s : {"EditDosAmplitudeXH", "EditDosAmplitudeYH", "EditDosAmplitudeXB", "EditDosAmplitudeYB"})
        EXPECT_EQ(edit(s)->text(), "5") << s;
    EXPECT_FALSE(w()->ctl<QWidget>("BtnDeplacePictures")->isEnabled());
    EXPECT_FALSE(w()->ctl<QWidget>("BtnAmplitudePictures")->isEnabled());
    EXPECT_TRUE(w()->ctl<QLabel>("lblDosChq")->text().startsWith("Format en cours : "));
    EXPECT_FALSE(w()->ctl<QLabel>("lblDosChq")->text().contains("non affect"));
    EXPECT_FALSE(shown("BtnPrintDosChq"));
    // XH 26 mm and YH 30 mm put the top logo 100 pixels from the panel's edges.
    edit("EditImgLogoXH")->setText("26");
    edit("EditImgLogoYH")->setText("30");
    EXPECT_EQ(w()->ctl<QLabel>("ImgLogoDosH")->pos(), QPoint(100, 100));
    EXPECT_TRUE(w()->ctl<QWidget>("BtnDeplacePictures")->isEnabled());
    prompter().expectMessage("HORIZONTAUX ET VERTICAUX", B::Yes);
    w()->ctl<QToolButton>("BtnDeplacePictures")->click();
    EXPECT_EQ(edit("EditImgLogoXH")->text(), "10");
    EXPECT_FALSE(w()->ctl<QWidget>("BtnDeplacePictures")->isEnabled());

    // Nothing typed and no logo: leaving the back writes nothing.
    press(Qt::Key_F3);
    EXPECT_FALSE(IniFile(SettingsFile::path()).SectionExists("DOS CHEQUE"));
    // A character typed and erased: the next leave writes the empty lines and the numbers.
    press(Qt::Key_F2);
    typeText(QStringLiteral("a"));
    press(Qt::Key_Backspace);
    EXPECT_FALSE(shown("BtnPrintDosChq"));
    EXPECT_FALSE(shown("cbDosFontCustom"));
    EXPECT_FALSE(shown("ImgHoriz_"));
    press(Qt::Key_F3);
    EXPECT_EQ(stored("AXACpt1DosChqL1"), "");
    EXPECT_EQ(stored("AXACpt1LogoAmpYB"), "5");
}

TEST_F(BackWindowTest, WithoutAFormatTheModalPromptKeepsTheTurnOverKey)
{
    start("");
    ASSERT_TRUE(w()->ctl<QAction>("BqDefaut")->isChecked());
    // The prompt is up, modal, and the key goes where the user is: the cheque is not turned over.
    QWidget *prompt = QApplication::activeModalWidget();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->objectName(), QStringLiteral("BanqueParDefaut"));
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : prompt, Qt::Key_F2);
    EXPECT_FALSE(backShown());
    close();
    EXPECT_FALSE(IniFile(SettingsFile::path()).SectionExists("DOS CHEQUE"));
}

TEST_F(BackWindowTest, LineKeysCycleAndEnterInsertsNothing)
{
    start();
    press(Qt::Key_F2);
    struct Case {
        int from, key, to;
    };
    const Case cases[] = {
        {4, Qt::Key_Down, 1}, {1, Qt::Key_Up, 4}, {2, Qt::Key_Down, 3}, {4, Qt::Key_Return, 1}, {1, Qt::Key_Return, 2}};
    for (const Case &c : cases) {
        line(c.from)->setFocus();
        press(c.key);
        EXPECT_EQ(QApplication::focusWidget(), line(c.to)) << c.from << " " << c.key;
        EXPECT_EQ(line(c.from)->text(), "");
    }
    // The eraser on an empty line gives it the focus without a sound.
    const qsizetype sounds = cues().count("Son003.wav");
    w()->ctl<QToolButton>("GommeDosChqL3")->click();
    EXPECT_EQ(QApplication::focusWidget(), line(3));
    EXPECT_EQ(cues().count("Son003.wav"), sounds);
}

TEST_F(BackWindowTest, AChosenLogoIsCopiedWithoutReplacingAnotherAndStoredOnlyThen)
{
    start();
    const QString logo = picture("Bureau/logo.bmp", 200, 100);
    press(Qt::Key_F2);

    // Cancelled: nothing stored.
    prompter().expectOpenFile("", std::nullopt);
    trigger("Logohaut2");
    EXPECT_EQ(stored("AXACpt1LogoH"), "<absent>");

    // A copy that fails, or a file that is no picture: told, and nothing is stored.
    FileFaults::setReadOnly(path("Param/logo.bmp"));
    prompter().expectOpenFile("", logo).expectMessage("n'a pas pu être copiée", B::Ok);
    trigger("Logohaut2");
    FileFaults::clear();
    writeFile("Bureau/texte.bmp", "pas une image");
    prompter().expectOpenFile("", path("Bureau/texte.bmp")).expectMessage("n'est pas une image lisible", B::Ok);
    trigger("Logohaut2");
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(stored("AXACpt1LogoH"), "<absent>");
    EXPECT_EQ(w()->ctl<QLabel>("LabelMemoryPictureH")->text(), "");
    EXPECT_FALSE(QFile::exists(path("Param/texte.bmp")));

    prompter().expectOpenFile("", logo).expectMessage("logo haut, a été automatiquement déposée", B::Ok);
    trigger("Logohaut2");
    EXPECT_EQ(stored("AXACpt1LogoH"), "Param\\logo.bmp");
    EXPECT_TRUE(QFile::exists(path("Param/logo.bmp")));
    // Scale steps 3 and 7 draw the 200 x 100 picture as 134 x 136 pixels.
    edit("EditDosAmplitudeXH")->setText("3");
    edit("EditDosAmplitudeYH")->setText("7");
    EXPECT_EQ(w()->ctl<QLabel>("ImgLogoDosH")->size(), QSize(134, 136));
    press(Qt::Key_F3);

    // Account 2 chooses another picture of the same name: account 1's logo stays as it was.
    const QString other = picture("Bureau/autre/logo.bmp", 40, 40, Qt::blue);
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    press(Qt::Key_F2);
    prompter().expectOpenFile("", other).expectMessage("logo haut", B::Ok);
    trigger("Logohaut2");
    EXPECT_EQ(stored("AXACpt2LogoH"), "Param\\logo (2).bmp");
    EXPECT_EQ(QImage(path("Param/logo.bmp")).size(), QSize(200, 100));
    EXPECT_EQ(QImage(path("Param/logo (2).bmp")).size(), QSize(40, 40));

    // Removed: the key goes, the file stays, the item is disabled at the next popup.
    trigger("RetirerLogoHaut");
    EXPECT_EQ(stored("AXACpt2LogoH"), "<absent>");
    EXPECT_TRUE(QFile::exists(path("Param/logo (2).bmp")));
    w()->stubBack().back().PPMDosChequePopup();
    EXPECT_FALSE(w()->ctl<QAction>("RetirerLogoHaut")->isEnabled());
}

TEST_F(BackWindowTest, AMissingLogoIsToldOnceAndTheRestOfThePageLoads)
{
    start(kAxa + "[DOS CHEQUE]\r\nAXACpt1LogoH=Param\\parti.bmp\r\nAXACpt1DosChqL1=Titulaire\r\n"
                 "AXACpt1LogoXB=120\r\nAXACpt1LogoAmpXB=2\r\n");
    // One notice for the whole turn, not one per redraw.
    prompter().expectMessage("parti.bmp", B::Ok);
    press(Qt::Key_F2);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(line(1)->text(), "Titulaire");
    EXPECT_EQ(edit("EditImgLogoXB")->text(), "120");
    EXPECT_EQ(edit("EditDosAmplitudeXB")->text(), "2");
    EXPECT_TRUE(w()->ctl<QLabel>("ImgLogoDosH")->pixmap().isNull());
}

// The tab "Dos chèque" chosen on the tab strip under the face: the slot loads into its fields, the
// face keeps its stub lines, its buttons and the focus.
TEST_F(BackWindowTest, TheBackTabUnderTheFaceLoadsTheSlotAndLeavesTheFaceAlone)
{
    start(kAxa + "[SOUCHESUP]\r\nSoucheHaute=1\r\n[DOS CHEQUE]\r\nAXACpt1LogoXH=30\r\nAXACpt1LogoAmpYB=7\r\n");
    auto *pages = w()->ctl<QTabWidget>("PageCtrlBase");
    const int index = pages->indexOf(w()->ctl<QWidget>("OngletDosCheque"));
    ASSERT_GE(index, 0);
    QTest::mouseClick(pages->tabBar(), Qt::LeftButton, {}, pages->tabBar()->tabRect(index).center());
    ASSERT_EQ(pages->currentIndex(), index);
    EXPECT_EQ(edit("EditImgLogoXH")->text(), "30");
    EXPECT_EQ(edit("EditDosAmplitudeYB")->text(), "7");
    EXPECT_TRUE(w()->ctl<QWidget>("BtnDeplacePictures")->isEnabled());
    EXPECT_FALSE(backShown());
    EXPECT_FALSE(edit("EditLigne1SoucheHaute")->isHidden());
    EXPECT_TRUE(w()->ctl<QWidget>("btnChoixBanque")->isEnabled());
    EXPECT_NE(QApplication::focusWidget(), line(1));
}

// A logo key left without a file name: its box once per turn, the lines still load.
TEST_F(BackWindowTest, AnEmptyLogoKeyIsToldOncePerTurn)
{
    start(kAxa + "[DOS CHEQUE]\r\nAXACpt1LogoB=\r\nAXACpt1DosChqL2=Deux\r\n");
    prompter().expectMessage("Le chemin du logo bas est introuvable !", B::Ok);
    press(Qt::Key_F2);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(line(2)->text(), "Deux");
}

// The options item turns the cheque both ways; the back's popup follows the format and the logos.
TEST_F(BackWindowTest, TheOptionsItemTurnsBothWaysAndThePopupFollowsTheFormat)
{
    start(kAxa + "[DOS CHEQUE]\r\nAXACpt1LogoB=Param\\b.bmp\r\n");
    picture("Param/b.bmp", 20, 10);
    trigger("DosCheque");
    ASSERT_TRUE(backShown());
    w()->ctl<QMenu>("PPMDosCheque")->popup(QPoint(0, 0));
    EXPECT_TRUE(w()->ctl<QAction>("RetournerCheque")->isEnabled());
    EXPECT_FALSE(w()->ctl<QAction>("RetirerLogoHaut")->isEnabled());
    EXPECT_TRUE(w()->ctl<QAction>("RetirerLogoBas")->isEnabled());
    w()->ctl<QMenu>("PPMDosCheque")->close();
    line(1)->setText(QStringLiteral("Par le menu"));
    trigger("DosCheque");
    EXPECT_FALSE(backShown());
    EXPECT_EQ(stored("AXACpt1DosChqL1"), "Par le menu");
    EXPECT_EQ(stored("AXACpt1LogoB"), "Param\\b.bmp");

    w()->ctl<QAction>("BqDefaut")->setChecked(true);
    trigger("DosCheque");
    w()->ctl<QMenu>("PPMDosCheque")->popup(QPoint(0, 0));
    EXPECT_FALSE(w()->ctl<QAction>("RetournerCheque")->isEnabled());
    EXPECT_FALSE(w()->ctl<QAction>("ppmListProfEncais")->isEnabled());
    w()->ctl<QMenu>("PPMDosCheque")->close();
}

// While the back shows, the options menu's face tabs are refused with the notice and the panel
// stays closed, also when the refused tab is already in front; the back's own tab opens, and
// each turn closes the panel left open on the other side's tab.
TEST_F(BackWindowTest, TheSettingsPanelRefusesFaceTabsWhileTheBackShows)
{
    start();
    auto height = [this] { return w()->outerHeight(); };
    auto panelButtonsClosed = [this] {
        return shown("BtnMontrerVolet") && shown("btnMontrerVoletDos") && !shown("BtnCacherVolet") &&
               !shown("BtnCacherVoletDos");
    };
    trigger("ppmSignature");
    ASSERT_EQ(height(), 592);
    press(Qt::Key_F2);
    EXPECT_EQ(height(), 420) << "the signature's tab closes when the cheque turns over";
    press(Qt::Key_F3);

    // The giant display's tab left in front on the face, then the cheque turned over.
    trigger("ppmBigAffichage");
    ASSERT_EQ(height(), 592);
    w()->ctl<QToolButton>("BtnCacherVolet")->click();
    ASSERT_EQ(height(), 420);
    press(Qt::Key_F2);
    ASSERT_TRUE(backShown());
    for (const char *item : {"ppmBigAffichage", "ppmBigAffichage", "ParamControl", "ParamControl", "Preferences",
                             "ParamPrint", "Paramfonte", "ppmAngleTextOut", "ppmSignature"}) {
        const int notices = cues().count("Son000.wav");
        trigger(item);
        EXPECT_EQ(height(), 420) << item;
        EXPECT_TRUE(panelButtonsClosed()) << item;
        EXPECT_EQ(cues().count("Son000.wav"), notices + 1) << item << ": the refused-tab notice";
    }

    // The back's arrow opens its own tab; a face tab reached on the strip by the keyboard is refused.
    QApplication::setActiveWindow(w()); // the notices took it
    w()->ctl<QToolButton>("btnMontrerVoletDos")->click();
    ASSERT_EQ(height(), 592);
    auto *pages = w()->ctl<QTabWidget>("PageCtrlBase");
    EXPECT_EQ(pages->currentWidget(), w()->ctl<QWidget>("OngletDosCheque"));
    QTabBar *bar = pages->tabBar();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(bar->currentIndex()).center());
    ASSERT_EQ(QApplication::focusWidget(), bar);
    press(Qt::Key_Right);
    EXPECT_NE(pages->currentWidget(), w()->ctl<QWidget>("OngletDosCheque"));
    EXPECT_EQ(height(), 420);
    EXPECT_TRUE(panelButtonsClosed());

    // Open on the back's tab, the turn to the face closes it; on the face the same items open.
    QApplication::setActiveWindow(w());
    w()->ctl<QToolButton>("btnMontrerVoletDos")->click();
    ASSERT_EQ(height(), 592);
    press(Qt::Key_F3);
    ASSERT_FALSE(backShown());
    EXPECT_EQ(height(), 420);
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    EXPECT_EQ(height(), 592);
}

// The page filled under the face by the back's settings tab, or by the instruction lines when no
// format was chosen, is not taken for the back of a slot that has no lines of its own.
TEST_F(BackWindowTest, ASlotWithoutLinesNeverShowsOrSavesTheLinesOfAnother)
{
    start(kAxa + "[DOS CHEQUE]\r\nAXACpt1DosChqL1=Jean Martin\r\n");
    auto *pages = w()->ctl<QTabWidget>("PageCtrlBase");
    QTabBar *bar = pages->tabBar();
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    const int index = pages->indexOf(w()->ctl<QWidget>("OngletDosCheque"));
    bar->setCurrentIndex(index - 1);
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(bar->currentIndex()).center());
    press(Qt::Key_Right);
    ASSERT_EQ(pages->currentIndex(), index);
    // The account dialog checks the account 2 (its own tests drive it).
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    edit("EditSaisieSomme")->setFocus();
    press(Qt::Key_F2);
    EXPECT_EQ(line(1)->text(), "");
    EXPECT_FALSE(shown("BtnPrintDosChq"));
    press(Qt::Key_F3);
    EXPECT_EQ(stored("AXACpt2DosChqL1"), "<absent>");
    EXPECT_EQ(stored("AXACpt1DosChqL1"), "Jean Martin");
}

TEST_F(BackWindowTest, TheInstructionLinesStayOffTheBackOnceAFormatIsChosen)
{
    start("");
    chooseFormat(w(), "AXA");
    edit("EditSaisieSomme")->setFocus();
    press(Qt::Key_F2);
    for (int n = 1; n <= 4; ++n)
        EXPECT_EQ(line(n)->text(), "") << n;
    press(Qt::Key_F3);
    EXPECT_EQ(stored("AXACpt1DosChqL1"), "<absent>");
}

namespace {

// The pure red pixels the back panel shows outside its buttons and pictograms: the logos, which lie
// under the transparent lines.
int redPixelsShown(QWidget *panel)
{
    const QImage shot = panel->grab().toImage().convertToFormat(QImage::Format_RGB32);
    QList<QRect> controls;
    for (QWidget *c : panel->findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
        if (c->isVisible() && !c->objectName().startsWith(QLatin1String("ImgLogoDos")) &&
            !c->objectName().startsWith(QLatin1String("EditDosLigne")))
            controls << c->geometry();
    int red = 0;
    for (int y = 0; y < shot.height(); ++y)
        for (int x = 0; x < shot.width(); ++x)
            red += shot.pixel(x, y) == qRgb(255, 0, 0) &&
                   std::none_of(controls.begin(), controls.end(), [&](const QRect &r) { return r.contains(x, y); });
    return red;
}

} // namespace

// AXA's back, with two red logos, loaded under the face by the back's settings tab; BNP then chosen
// through its tab and the cheque turned over: BNP's back shows no logo, as it prints none. AXA's back
// turned over again shows and prints its own.
TEST_F(BackWindowTest, TheBackShowsTheLogosThatPrint)
{
    picture("Param/haut.bmp", 40, 20);
    picture("Param/bas.bmp", 30, 30);
    const QString pdf = path("dos.pdf");
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 300, 0, 0, pdf);
    start(kAxa + "[DOS CHEQUE]\r\nAXACpt1LogoH=Param\\haut.bmp\r\nAXACpt1LogoB=Param\\bas.bmp\r\n"
                 "AXACpt1DosChqL1=Dos AXA\r\nBNPCpt1DosChqL1=Dos BNP\r\n");
    auto clickTab = [](const char *control, const char *page, TMainFormQL *w) {
        auto *tabs = w->ctl<QTabWidget>(QString::fromLatin1(control));
        const int index = tabs->indexOf(w->ctl<QWidget>(QString::fromLatin1(page)));
        ASSERT_GE(index, 0) << page;
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(index).center());
        ASSERT_EQ(tabs->currentIndex(), index) << page;
    };
    auto printBack = [&] {
        QFile::remove(pdf);
        prompter().expectMessage("Votre chèque est-il correctement inséré sur son dos ?", B::Yes);
        press(Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_TRUE(PdfText(pdf).ok());
        return pdfRedAreaMm(pdf, path(QString()), 100);
    };
    QWidget *back = w()->ctl<QWidget>("RbPanelDosChq");

    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ParamControl")));
    clickTab("PageCtrlBase", "OngletDosCheque", w());
    clickTab("PageCtrlBase", "OngletB", w());
    clickTab("PageControlB", "OngletBNP", w());
    ASSERT_EQ(w()->ctl<QLabel>("lblBqChoisie")->text(), QStringLiteral("BNP PARIBAS"));
    edit("EditSaisieSomme")->setFocus();
    press(Qt::Key_F2);
    ASSERT_TRUE(backShown());
    ASSERT_EQ(line(1)->text(), "Dos BNP");
    EXPECT_EQ(redPixelsShown(back), 0);
    EXPECT_TRUE(printBack().isEmpty());
    press(Qt::Key_F3);

    clickTab("PageCtrlBase", "OngletA", w());
    ASSERT_EQ(w()->ctl<QLabel>("lblBqChoisie")->text(), QStringLiteral("AXA Banque"));
    edit("EditSaisieSomme")->setFocus();
    press(Qt::Key_F2);
    ASSERT_EQ(line(1)->text(), "Dos AXA");
    EXPECT_EQ(redPixelsShown(back), 40 * 20 + 30 * 30);
    EXPECT_FALSE(printBack().isEmpty());
}
