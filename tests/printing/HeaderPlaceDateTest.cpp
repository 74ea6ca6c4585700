// The letter header printed over a cheque names the place and date of that cheque, as the user
// has them when printing, not as they were when the window first showed.
#include "app/TMainFormQL.h"
#include "areas/printing/TRTF_Editor.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>

namespace {

class HeaderPlaceDateTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writeFile(QStringLiteral("Param/Entete.rtf"),
                  "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
                  "ENTETE $lieu_date$\\par LIEU $lieu$ DATE $date$\\par}");
        // AXA account 1, the low A4 position with that header, printed at once on "PDF".
        giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\n"
                     "DirectAccept=1\r\nOrientation=6\r\n[SHOW]\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n[RTF]\r\nPath=" +
                     path(QStringLiteral("Param/Entete.rtf")).toUtf8() + "\r\n");
        ASSERT_TRUE(create());
        show();
        QApplication::setActiveWindow(w());
    }

    // The text of the one cheque printed on the desktop.
    // Dupont SA for 345 typed, Enter, then Ctrl+P as the user prints; the page read back.
    QString printAndReadPage()
    {
        type("EditBeneficiaire", QStringLiteral("Dupont SA"));
        type("EditSaisieSomme", QStringLiteral("345"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        prompter().expectMessage(QStringLiteral("vient d'être créé"), Prompter::Button::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        EXPECT_EQ(prompter().pending(), 0);
        return printedPage();
    }
    QString printedPage() const
    {
        const QDir desktop(QStandardPaths::writableLocation(QStandardPaths::DesktopLocation));
        const QStringList files = desktop.entryList({QStringLiteral("Quillane-*.pdf")}, QDir::Files);
        if (files.size() != 1)
            return QStringLiteral("<%1 files>").arg(files.size());
        const PdfText pdf(desktop.filePath(files.first()));
        return pdf.ok() ? pdf.allText() : pdf.error();
    }
};

} // namespace

TEST_F(HeaderPlaceDateTest, TheHeaderAndItsEditorTakeThePlaceAndDateOfTheCheque)
{
    ASSERT_TRUE(w()->ctl<QAction>("PrintA4Bas")->isChecked());
    ASSERT_EQ(w()->ctl<QLineEdit>("EditLieu")->text(), QStringLiteral("Villeneuve la Vieille"));
    type("EditLieu", QStringLiteral("Lyon"));
    type("EditDate", QStringLiteral("14 juillet 2027"));

    // The editor's panel shows the values the header will print.
    ModalDriver driver;
    driver.thenOn<TRTF_Editor>([&](TRTF_Editor *editor) {
        EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("lieu_date"))->text(),
                  QStringLiteral("À Lyon, le 14 juillet 2027"));
        EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("lieu"))->text(), QStringLiteral("Lyon"));
        editor->done(0);
    });
    trigger("Editeur_sa");
    EXPECT_EQ(driver.ran(), 1);
    QApplication::setActiveWindow(w());

    const QString page = printAndReadPage();
    EXPECT_TRUE(page.contains(QStringLiteral("ENTETE À Lyon, le 14 juillet 2027"))) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("LIEU Lyon DATE 14 juillet 2027"))) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Villeneuve"))) << page.toStdString();
}

// Only the place changes, the date left as the window showed it: the header's place-and-date
// text follows the place all the same.
TEST_F(HeaderPlaceDateTest, TheHeaderTakesThePlaceWhenOnlyThePlaceChanges)
{
    const QString date = w()->ctl<QLineEdit>("EditDate")->text();
    ASSERT_FALSE(date.isEmpty());
    type("EditLieu", QStringLiteral("Lyon"));
    const QString page = printAndReadPage();
    EXPECT_TRUE(page.contains(QStringLiteral("ENTETE À Lyon, le ") + date)) << page.toStdString();
    EXPECT_TRUE(page.contains(QStringLiteral("LIEU Lyon DATE ") + date)) << page.toStdString();
    EXPECT_FALSE(page.contains(QStringLiteral("Villeneuve"))) << page.toStdString();
}
