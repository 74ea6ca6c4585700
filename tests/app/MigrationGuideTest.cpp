/*
 * Follows the move of the print offsets from old pixel values to millimetres, from the notice that
 * a conversion brings to the key that marks the migration as done. The steps build on each other:
 * start() with the old values, convert() for the notice and the open panel, openGuide() to have
 * the guide work out its steps, then their validation. The guide's text is read through guide(),
 * and marked() looks in the settings for the finishing key. Each box is scripted before the action
 * that raises it.
 */
#include "app/MigrationGuide.h"
#include "app/TMainFormQL.h"
#include "core/program/PrintOffsetMigration.h"
#include "frame/MainShell.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/Printers.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/RecordingShell.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStandardPaths>
#include <QTest>

using B = Prompter::Button;

TEST(PixelsToMillimetres, NearestWholeMillimetreWithHalvesToEven)
{
    struct Case {
        int pixels, dpi, mm;
    };
    // The length is pixels times 25.4 divided by the resolution. Two cases fall on a half: 1500 at
    // 600 is 63.5 and goes up to 64, 4500 at 600 is 190.5 and goes down to 190, where rounding
    // halves up would give 191.
    const Case cases[] = {
        {3040, 600, 129}, {1500, 600, 64}, {1, 600, 0},   {2850, 600, 121}, {824, 600, 35},
        {5082, 600, 215}, {4500, 600, 190}, {1500, 300, 127},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PrintOffsetMigration::PixelsToMillimetres(c.pixels, c.dpi), c.mm) << c.pixels << " at " << c.dpi;
}

class MigrationGuideTest : public MainWindowFixture
{
protected:
    void start(int dpi, const QByteArray &print)
    {
        // The printer is installed before the window is created, so that the window finds it and
        // its resolution from the start.
        VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), dpi, 0, 0, path("guide.pdf"));
        startOnThePrinters(print);
    }
    // The system's printers as they are: none, so the PDF printer alone.
    void startOnThePrinters(const QByteArray &print)
    {
        // The caller's lines are added last because they have to fall inside the [PRINT] section.
        giveSettings(formatChosen() +
                     "[PATH]\r\nProgr1Name=\r\n[PASSING]\r\nV6=1\r\n[WEB]\r\nSite=http://127.0.0.1:9/"
                     "\r\n[PRINT]\r\nOrientation=1\r\n" +
                     print);
        ASSERT_TRUE(create());
        show();
        EXPECT_EQ(w()->Migr4To5Done, 0);
    }
    // The user converts an amount: the notice, the help page and the panel open on the guide's tab.
    void convert()
    {
        type("EditSaisieSomme", QStringLiteral("12"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void openGuide()
    {
        QWidget *panel = w()->ctl<QWidget>("pnlBUTTON");
        // The panel comes into view through convert(), so that call has to come first.
        ASSERT_TRUE(panel->isVisible());
        QTest::mouseDClick(panel, Qt::LeftButton, {}, QPoint(40, 40));
    }
    QStringList guide() const { return MigrationGuide::of(*w())->lines(); }
    // The key's presence is what counts, whatever its value; the last test stores it as 0.
    bool marked() const { return IniFile(path("Param/Quilpar.ini")).ValueExists("PRINT", "Migr4To5"); }
    void typeInto(const char *field, const QString &text)
    {
        auto *e = w()->ctl<QLineEdit>(QString::fromLatin1(field));
        e->setFocus();
        // Ctrl+A is the help menu's key: the text is selected from its end.
        QTest::keyClick(e, Qt::Key_End);
        QTest::keyClick(e, Qt::Key_Home, Qt::ShiftModifier);
        typeText(e, text);
    }
};

TEST_F(MigrationGuideTest, EveryConversionBringsTheNoticeUntilTheDefaultsValidateThemselves)
{
    start(600, "VerticalX=3040\r\n");
    RecordingShell shell;
    // Each notice switches the panel between open and closed. The first opens it, the second
    // closes it, and the third, after the loop, opens it again for the guide.
    for (int i = 0; i < 2; ++i) {
        prompter().expectMessage(QStringLiteral("vous devez obligatoirement passer par une petite étape de migration"),
                                 B::Ok);
        convert();
    }
    EXPECT_GE(shell.opened().size(), 2);
    EXPECT_EQ(shell.opened()[0].toString(), QStringLiteral("http://127.0.0.1:9/migr_ql_4to5.php"));
    EXPECT_EQ(w()->outerHeight(), TMainFormQL::kClosedHeight) << "the second notice closed the panel again";
    prompter().expectMessage(QStringLiteral("petite étape de migration"), B::Ok);
    convert();
    ASSERT_EQ(w()->outerHeight(), TMainFormQL::kOpenHeight);
    EXPECT_EQ(w()->shell().PageCtrlBase()->activePage(), w()->ctl<QWidget>(QStringLiteral("OngletParamImpr2")));

    // 3040 pixels at 600 dpi make 129 mm. No step has to be typed for this value, and opening the
    // guide is enough to finish the migration.
    prompter().expectMessage(QStringLiteral("Félicitations, la migration est terminée !"), B::Ok);
    openGuide();
    EXPECT_TRUE(guide().contains(QStringLiteral("\u00A0\u00A0pleinement opérationnelle.")));
    EXPECT_TRUE(marked());
    EXPECT_EQ(w()->Migr4To5Done, 1);
    EXPECT_TRUE(w()->ctl<QWidget>("mm4To5")->isHidden());
    // With the guide hidden the two groups move towards each other: from 17 to 107 and from 487 to
    // 398, as the next test shows for the guide in view.
    EXPECT_EQ(w()->ctl<QWidget>("gbB_IVSL")->x(), 107);
    EXPECT_EQ(w()->ctl<QWidget>("gbIHBH4")->x(), 398);

    const qsizetype asked = prompter().prompts().size();
    convert();
    EXPECT_EQ(prompter().prompts().size(), asked) << "no notice once migrated";
}

TEST_F(MigrationGuideTest, TheStepsAreTypedThenValidatedThroughTheGuidesOwnButton)
{
    start(600, "LaserX=4500\r\n");
    prompter().expectMessage(QStringLiteral("petite étape de migration"), B::Ok);
    convert();
    openGuide();
    const QStringList lines = guide();
    EXPECT_EQ(w()->ctl<QWidget>("gbB_IVSL")->x(), 17);
    EXPECT_EQ(w()->ctl<QWidget>("gbIHBH4")->x(), 487);
    EXPECT_TRUE(lines.contains(QStringLiteral("\u00A0\u00A0Étape 5/7")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\u00A0\u00A0(Votre ancien paramètre en pixels était 4500)")));
    EXPECT_TRUE(lines.contains(QStringLiteral("\u00A0\u00A0Remplacez la valeur existante (64 mm) par 190.")));
    // Seven steps in all: step 5 asks for a change, step 7 has a shorter sentence because no step
    // follows it, and the five others send the user on.
    EXPECT_EQ(lines.count(QStringLiteral("\u00A0\u00A0Ne rien modifier à cet endroit, merci de passer à")), 5);
    EXPECT_TRUE(lines.contains(QStringLiteral("\u00A0\u00A0Ne rien modifier à cet endroit."))) << "step 7";
    EXPECT_EQ(lines.first(), QString()) << "the guide opens on an empty line";
    EXPECT_EQ(lines.value(1), QStringLiteral("\u00A0\u00A0Étape 1/7"));
    EXPECT_EQ(lines.last(), QStringLiteral("\u00A0\u00A012/2011"));

    auto *valid = w()->ctl<QPushButton>("btnValid4To5");
    ASSERT_TRUE(valid->isVisible());
    // The user says yes without having typed anything, so the field still holds 64 instead of 190
    // and the check stops at step 5. The message calls this value Y, although the old key is
    // LaserX.
    prompter()
        .expectMessage(QStringLiteral("Avez-vous terminé ces sept étapes de migration ?"), B::Yes)
        .expectMessage(QStringLiteral("ERREUR EN ÉTAPE 5"), B::Ok);
    QTest::mouseClick(valid, Qt::LeftButton);
    EXPECT_EQ(prompter().prompts().last().icon, Prompter::Icon::Error);
    EXPECT_TRUE(prompter().prompts().last().text.contains(QStringLiteral("paramètre \"Y\"")));
    EXPECT_FALSE(marked());
    QFile report(home() + QStringLiteral("/Desktop/Rapport_Migr.txt"));
    ASSERT_TRUE(report.open(QIODevice::ReadOnly)) << "written even though the check failed";
    const QByteArray written = report.readAll();
    // The report has one byte for each character, A0 for the no-break space and C9 for the capital
    // É, and its lines end in a carriage return and a line feed. It starts with an empty line
    // because the guide does.
    EXPECT_TRUE(written.startsWith("\r\n\xA0\xA0\xC9tape 1/7\r\n\xA0\xA0IMPRESSION VERTICALE STANDARD\r\n"))
        << written.left(60).toStdString();
    EXPECT_TRUE(written.contains("\r\n\xA0\xA0Remplacez la valeur existante (64 mm) par 190.\r\n"));

    prompter().expectMessage(QStringLiteral("Avant toute modification"), B::Ok);
    // 190 is what the guide asked for, so the same button now accepts the steps and the marker is
    // written.
    typeInto("EditLaserL", QStringLiteral("190"));
    prompter().expectMessage(QStringLiteral("Avez-vous terminé ces sept étapes"), B::Yes);
    QTest::mouseClick(valid, Qt::LeftButton);
    EXPECT_TRUE(marked());
    EXPECT_EQ(w()->Migr4To5Done, 1);
    EXPECT_FALSE(valid->isVisible());
}

TEST_F(MigrationGuideTest, FieldsOffTheirDefaultsStopTheGuideAtTheStart)
{
    // The millimetre value is already there when the guide opens, so it refuses to start.
    start(600, "LaserX=4500\r\nVerticalXmm=130\r\n");
    prompter().expectMessage(QStringLiteral("petite étape de migration"), B::Ok);
    convert();
    prompter().expectMessage(QStringLiteral("ERREUR DE DÉPART !"), B::Ok);
    openGuide();
    EXPECT_EQ(prompter().prompts().last().caption, QStringLiteral("Migration Quillane..."));
    EXPECT_TRUE(guide().contains(QStringLiteral("\u00A0\u00A0afin de recommencer correctement cette migration.")));
    EXPECT_FALSE(w()->ctl<QWidget>("pnlBUTTON")->isVisible()) << "only a restart opens the guide again";
    EXPECT_FALSE(marked());
}

TEST_F(MigrationGuideTest, TheGuidePrintsOnTheCurrentPrinterAfterAQuestion)
{
    start(300, "LaserX=1500\r\nA4BasY=5083\r\n");
    prompter().expectMessage(QStringLiteral("petite étape de migration"), B::Ok);
    convert();
    openGuide();
    EXPECT_TRUE(guide().contains(QStringLiteral("\u00A0\u00A0Remplacez la valeur existante (64 mm) par 127.")));
    prompter().expectMessage(QStringLiteral("sur l'imprimante\r\nVirtuelle ?"), B::Yes);
    // A text edit receives its mouse events on its viewport, so the double click is sent there.
    QTest::mouseDClick(w()->ctl<QPlainTextEdit>("mm4To5")->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // No is the default button, so the print has to be chosen on purpose.
    EXPECT_EQ(prompter().prompts().last().defaultButton, B::No);
    PdfText pdf(path("guide.pdf"));
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("127."))) << pdf.allText().toStdString();
    const auto first = pdf.find(QStringLiteral("Étape"));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->page, 1);

    // A longer list goes on to further pages, each from the top.
    QStringList many;
    for (int i = 1; i <= 150; ++i)
        many << QStringLiteral("Ligne%1").arg(i);
    MigrationGuide::PrintMigrationLines(many);
    PdfText pages(path("guide.pdf"));
    ASSERT_GT(pages.pageCount(), 1);
    // Starts far below any page, so the first word of page 2 replaces it. If page 2 held no word,
    // the value would stay and the check would fail.
    double topOfPage2 = 1e9;
    for (const PdfWord &word : pages.words())
        if (word.page == 2)
            topOfPage2 = std::min(topOfPage2, word.yMin);
    EXPECT_LT(topOfPage2, 20.0);
}

// On the PDF printer, into a desktop that refuses writes, the job cannot start: the print ends in
// the default error box and leaves no job printing.
TEST_F(MigrationGuideTest, AGuidePrintThatCannotStartEndsInTheDefaultErrorBox)
{
    // No virtual printer is installed here: the job must go to the PDF printer, which writes to
    // the desktop.
    startOnThePrinters("LaserX=1500\r\nA4BasY=5083\r\n");
    prompter().expectMessage(QStringLiteral("petite étape de migration"), B::Ok);
    convert();
    openGuide();
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    FileFaults::setReadOnly(desktop);
    prompter().expectMessage(QStringLiteral("sur l'imprimante\r\nPDF ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("Impossible de créer le fichier PDF"), B::Ok);
    QTest::mouseDClick(w()->ctl<QPlainTextEdit>("mm4To5")->viewport(), Qt::LeftButton, {}, QPoint(20, 20));
    // The fault is lifted before the checks, so a failed one cannot leave the desktop refusing
    // writes.
    FileFaults::clear();
    EXPECT_EQ(prompter().pending(), 0);
    const auto &box = prompter().prompts().last();
    EXPECT_EQ(box.caption, QStringLiteral("Quillane"));
    EXPECT_EQ(box.icon, Prompter::Icon::Error);
    // The default box ends a text that ends in a letter with a full stop.
    EXPECT_TRUE(box.text.endsWith(QDir::toNativeSeparators(QDir::cleanPath(desktop)) + QStringLiteral(".")))
        << box.text.toStdString();
    ASSERT_NE(Printers::current(), nullptr);
    EXPECT_FALSE(Printers::current()->printing());
}

TEST_F(MigrationGuideTest, TheMarkerCountsByItsPresenceAlone)
{
    // The settings are written out here because start() expects a migration that is not done.
    // LaserX=4500 would call for a change in step 5 if the marker were absent.
    giveSettings(formatChosen() + "[PATH]\r\nProgr1Name=\r\n[PASSING]\r\nV6=1\r\n[WEB]\r\nSite=http://127.0.0.1:9/"
                                  "\r\n[PRINT]\r\nMigr4To5=0\r\nLaserX=4500\r\n");
    ASSERT_TRUE(create());
    show();
    EXPECT_EQ(w()->Migr4To5Done, 1);
    convert();
    EXPECT_TRUE(prompter().prompts().isEmpty()) << "no notice for a file already marked";
}
