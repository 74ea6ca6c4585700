/*
 * Drives the main window with typed text, clicks and keys, then checks what reached the PDF, the
 * journal, the settings file and the message boxes. A typical test chooses a format, fills the
 * face and prints; the order counts, since without a format the print button stays hidden.
 * Expected messages and dialog answers are set up before the action that raises them, because a
 * modal box is answered while that action is still running. Tests that need other startup settings
 * close the window, write them and create it again.
 */
#include "app/TMainFormQL.h"
#include "areas/face/FaceArea.h"
#include "areas/face/TBigDigits.h"
#include "areas/formats/FormatsArea.h"
#include "areas/printing/PrintingArea.h"
#include "core/face/AmountConversion.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"
#include "core/printing/FacePrintRow.h"
#include "core/printing/PrintPosition.h"
#include "core/program/SettingsFile.h"
#include "platform/Cp1252.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "support/FormatChoice.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/TypedText.h"

#include "PrintingWindowFixture.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialog>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QToolButton>

#include <functional>

using B = Prompter::Button;
using P = PrintPlacement::Position;
using Element = FacePrintRow::Element;

// Holds the user's gestures shared by the tests below. An ASSERT in one of these helpers leaves
// only the helper, and the test itself goes on.
class PrintingWindowTest : public PrintingWindowFixture
{
protected:
    void choose(const BankFormat &f) { chooseFormat(w(), f.MenuItem); }

    // The payee, place and date typed, then the amount, converted by Enter.
    void fillFace(const QString &amount, const QString &payee = QStringLiteral("Jean Dupont"),
                  const QString &place = QStringLiteral("Villeneuve la Vieille"),
                  const QString &date = QStringLiteral("12 mars 2024"))
    {
        type("EditBeneficiaire", payee);
        type("EditLieu", place);
        type("EditDate", date);
        // The amount comes last because Enter goes to the widget that has the focus, and it is the
        // amount that Enter converts.
        type("EditSaisieSomme", amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }

    // Clicks "Imprimer" and answers the pre-print panel: whilePanelOpen runs, the optional line
    // is typed, then "Oui".
    void print(const QString &optionalLine = QString(), const std::function<void()> &whilePanelOpen = {})
    {
        auto *button = w()->ctl<QPushButton>("BtnPrintCheque");
        ASSERT_TRUE(button->isVisible()) << "no print button to click";
        // Counts the panels that really opened; without it, a print that skipped the panel would
        // pass unnoticed.
        int panels = 0;
        ModalDriver driver;
        driver.then([&](QDialog *panel) {
            ++panels;
            EXPECT_EQ(panel->objectName(), QStringLiteral("AlertePrint"));
            // Runs while the print waits for its answer, so labels changed here are the ones that
            // reach the page.
            if (whilePanelOpen)
                whilePanelOpen();
            if (!optionalLine.isEmpty())
                typeText(panel->findChild<QLineEdit *>(QStringLiteral("EditLigneOptionnelle")), optionalLine);
            QTest::mouseClick(panel->findChild<QPushButton *>(QStringLiteral("BtnOUI")), Qt::LeftButton);
        });
        // Returns once the panel has been answered and closed, so the callers can look at the
        // results straight away.
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(panels, 1) << "the pre-print panel";
    }

    // Clicks "Imprimer" with the pre-print panel turned off: no window opens.
    void printDirect()
    {
        auto *button = w()->ctl<QPushButton>("BtnPrintCheque");
        ASSERT_TRUE(button->isVisible()) << "no print button to click";
        QString opened;
        ModalDriver driver;
        // A window that opens after all is dismissed, so that the test fails with its name instead
        // of waiting for an answer.
        driver.then([&](QDialog *d) {
            opened = d->objectName();
            d->reject();
        });
        QTest::mouseClick(button, Qt::LeftButton);
        EXPECT_EQ(opened, QString());
    }

    // Ctrl+P from the amount field, as the user prints without the mouse.
    void pressCtrlP()
    {
        // Typing nothing serves to put the focus in the amount field, from which the shortcut is
        // then sent.
        type("EditSaisieSomme", QString());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
        settle();
    }

    // The position picked from the print button's context menu, with the mouse.
    void pickPosition(const PrintPosition &p)
    {
        auto *button = w()->ctl<QPushButton>("BtnPrintCheque");
        ASSERT_TRUE(button->isVisible());
        const QPoint at(5, 5);
        // QTest clicks on a widget send mouse events only, so the context menu event is built by
        // hand, with both the local and the screen position.
        QContextMenuEvent right(QContextMenuEvent::Mouse, at, button->mapToGlobal(at));
        QApplication::sendEvent(button, &right);
        auto *menu = w()->ctl<QMenu>("ppmChoixOrientPrint");
        ASSERT_TRUE(menu->isVisible());
        QAction *item = w()->ctl<QAction>(p.MenuItem);
        ASSERT_TRUE(menu->actions().contains(item));
        // The click goes to the menu at the item's own rectangle, so the menu must be showing;
        // picking an item closes it.
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(item).center());
        EXPECT_FALSE(menu->isVisible());
    }

    // Reads the layout edit of the window, not the format table, so f must be the format already
    // chosen. Text that is not a number counts as 0.
    int layoutValue(const BankFormat &f, LayoutFieldNumber n) const
    {
        return w()->ctl<QLineEdit>(FormatLayout(f).editName(n))->text().toInt();
    }
};

// Each format in each position: every field's first word lands within half a millimetre of the
// layout value plus the format's correction plus the position's offset, from the paper's corner.
class FacePrintTest : public PrintingWindowTest, public ::testing::WithParamInterface<int>
{
};

// The parameter is an index into BankFormatTable. The face is filled once, then printed in seven
// positions, and each PDF is read back before the next print replaces it.
TEST_P(FacePrintTest, EveryFieldLandsAtItsMillimetres)
{
    const BankFormat &f = BankFormatTable::at(GetParam());
    choose(f);
    fillFace(QStringLiteral("1234,50"), QStringLiteral("BENEFICIAIRE Dupont"), QStringLiteral("LIEU ici"),
             QStringLiteral("DATE 12/03/2024"));
    // Marker words in place of the converted lines, once the print has converted them: each line
    // is found on the page by its first word.
    const auto markWords = [this] {
        w()->ctl<QLabel>("Label8")->setText(QStringLiteral("PREMIERE ligne"));
        w()->ctl<QLabel>("Label9")->setText(QStringLiteral("DEUXIEME ligne"));
        w()->ctl<QLabel>("Label10")->setText(QStringLiteral("TROISIEME ligne"));
    };

    // The row holds the corrections in millimetres that this format adds to each field, found by
    // the suffix the format carries.
    const FacePrintRow *row = FacePrintRow::bySuffix(f.SpinSuffix);
    ASSERT_NE(row, nullptr) << f.SpinSuffix.toStdString();
    struct Field {
        Element element;
        const char *firstWord;
    };
    // Each marker starts only one field, so the first word that matches on the page identifies it.
    // The figures have no marker of their own and are found by their leading stars and first
    // digit.
    std::vector<Field> fields{{Element::Words1, "PREMIERE"},    {Element::Words2, "DEUXIEME"},
                              {Element::Payee, "BENEFICIAIRE"}, {Element::Figures, "***1"},
                              {Element::Place, "LIEU"},         {Element::Date, "DATE"}};
    if (f.Shape == LayoutShape::ThreeLine)
        fields.push_back({Element::Words3, "TROISIEME"});

    // Scripted once for seven prints, as the notice comes with the first one only.
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    // The x and y offsets of each position in millimetres, at their defaults and with no stub:
    // Vertical moves the face down by 129, A4Bas by 35 across and 215 down.
    const std::pair<P, std::pair<int, int>> positions[] = {
        {P::Horizontal, {0, 0}},     {P::Vertical, {0, 129}}, {P::Vertical2, {0, 64}}, {P::Vertical3, {0, 0}},
        {P::CenterLaser, {121, 64}}, {P::Central, {18, 113}}, {P::A4Bas, {35, 215}}};
    for (const auto &[position, offset] : positions) {
        const PrintPosition &pos = *PrintPosition::byPosition(position);
        SCOPED_TRACE(pos.MenuItem.toStdString());
        pickPosition(pos);
        print(QString(), markWords);
        PdfText pdf(pdfPath());
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        // The page must be wider than tall exactly when the position is marked as landscape.
        EXPECT_EQ(pdf.pageWidth(1) > pdf.pageHeight(1), pos.landscape);
        for (const Field &field : fields) {
            SCOPED_TRACE(field.firstWord);
            std::optional<PdfWord> word;
            // A prefix is enough, since the figures go on after the first digit.
            for (const PdfWord &pw : pdf.words())
                if (pw.text.startsWith(QString::fromLatin1(field.firstWord))) {
                    word = pw;
                    break;
                }
            ASSERT_TRUE(word.has_value()) << pdf.allText().toStdString();
            // For example, a layout value of 10 with a correction of 1 should be found at 132 mm
            // in CenterLaser, whose x offset is 121. The unprintable edge is not in the sum,
            // because the distance counts from the corner of the paper.
            const double xmm = layoutValue(f, FacePrintRow::horizontalField(field.element)) +
                               row->correctionX(field.element) + offset.first;
            const double ymm = layoutValue(f, FacePrintRow::verticalField(field.element)) +
                               row->correctionY(field.element) + offset.second;
            // PDF coordinates are in points, 72 to the inch, so 72 points make 25.4 mm. The half
            // millimetre allowed is about 12 pixels at 600 dpi.
            EXPECT_NEAR(word->xMin * 25.4 / 72, xmm, 0.5);
            EXPECT_NEAR(word->yMin * 25.4 / 72, ymm, 0.5);
        }
        // The label was marked for every format, so a third line printed by a format without one
        // would be caught here.
        if (f.Shape != LayoutShape::ThreeLine) {
            EXPECT_FALSE(pdf.find(QStringLiteral("TROISIEME")).has_value());
        }
    }
}

// The range stops before Count. The menu item names the test, so it must be unique and made of
// characters that GoogleTest accepts in a name.
INSTANTIATE_TEST_SUITE_P(AllFormats, FacePrintTest, ::testing::Range(0, BankFormatTable::Count),
                         [](const auto &info) { return BankFormatTable::at(info.param).MenuItem.toStdString(); });

TEST_F(PrintingWindowTest, ThreeChequesGoIntoTheJournalByteForByte)
{
    choose(*BankFormatTable::byMenuItem(u"AXA"));
    w()->ctl<QWidget>("LedU")->show();
    w()->ctl<QLabel>("RbPanelNumeroCpt")->setText(QStringLiteral("12345678901"));
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("0001234"));

    // Only the first of the three prints brings this notice; the later ones add to the same
    // journal.
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    fillFace(QStringLiteral("1234,50"));
    print();
    fillFace(QStringLiteral("12"));
    print();
    fillFace(QStringLiteral("7"));
    // Ticked for the third cheque only, which also gets an optional line, so the journal covers
    // both kinds of entry.
    w()->ctl<QCheckBox>("cbInversEcritures")->setChecked(true);
    print(QStringLiteral("Loyer de mars"));

    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(cues().contains(QStringLiteral("Son011.wav")));
    // The number goes up by one per cheque, and its leading zeros are lost: 0001234 becomes 1237
    // after three prints.
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("1237"));
    EXPECT_EQ(w()->printedChequeCount(), 3);
    EXPECT_EQ(w()->ctl<QLabel>("lblNbrChqPrint")->text(), QStringLiteral("3"));

    QString text = Cp1252::decode(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")));
    // The time of printing changes with each run, so it is replaced by the mark that the expected
    // file holds. A stamp in another form would not match, would stay in the text and would fail
    // the comparison.
    text.replace(QRegularExpression(QStringLiteral("ÉDITÉ LE \\d{1,2} \\S+ \\d{4} à \\d\\d:\\d\\d:\\d\\d")),
                 QStringLiteral("ÉDITÉ LE @STAMP@"));
    text.replace(QRegularExpression(QStringLiteral("Semaine n° \\d{1,2}\\)")), QStringLiteral("Semaine n° @WEEK@)"));
    QFile fixture(QStringLiteral(QUILLANE_TEST_DATA "/journal_three_cheques.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    // The text is encoded back to Cp1252, so that the comparison is on bytes, line ends included.
    EXPECT_EQ(Cp1252::encode(text), fixture.readAll());
}

TEST_F(PrintingWindowTest, AnUnwritableJournalStillAdvancesTheChequeNumberAndNamesTheFile)
{
    choose(*BankFormatTable::byMenuItem(u"BNP"));
    w()->ctl<QWidget>("LedU")->show();
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("41"));
    fillFace(QStringLiteral("10"));
    // A journal that refuses to be written: the journal alone cannot be written.
    writeFile(QStringLiteral("Param/J_BNP-PARIBAS1.txt"), QByteArray());
    // The empty file was made first, so the journal already exists and only writing to it fails;
    // no creation notice is scripted for that reason.
    FileFaults::setReadOnly(path(QStringLiteral("Param/J_BNP-PARIBAS1.txt")));
    // The message must contain the file name, so that the user knows which journal is concerned.
    prompter().expectMessage(QStringLiteral("J_BNP-PARIBAS1.txt"), B::Ok);
    print();
    // Lifted before the checks, so that the fault does not reach the file operations that follow.
    FileFaults::clear();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(QFile::exists(pdfPath())) << "the cheque is on paper";
    // The cheque is printed, so its number is used up even though the journal has no entry for it.
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("42"));
    EXPECT_EQ(w()->printedChequeCount(), 1);
}

// A number that cannot be stored before the page would come back after a crash: every print is
// refused and told, until the file can be written again.
TEST_F(PrintingWindowTest, AReadOnlySettingsFileRefusesEachPrintUntilItCanBeWritten)
{
    // The pre-print panel turned off, so that nothing but the print writes to the settings file.
    close();
    {
        // The keys are written while no window is open and the scope ends before create(), so the
        // new window loads them at its start.
        IniFile ini(SettingsFile::path());
        ini.WriteBool(QStringLiteral("PRINT"), QStringLiteral("PanelShow"), true);
        ini.WriteBool(QStringLiteral("PRINT"), QStringLiteral("DirectAccept"), true);
    }
    ASSERT_TRUE(create());
    show();
    choose(*BankFormatTable::byMenuItem(u"BNP"));
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("41"));
    fillFace(QStringLiteral("10"));
    // The journal exists, so only the number's key is refused.
    writeFile(QStringLiteral("Param/J_BNP-PARIBAS1.txt"), QByteArray());
    // Set only after the format is chosen and the face filled, so that the two prints are what
    // meets the refusal.
    FileFaults::setReadOnly(path(QStringLiteral("Param/Quilpar.ini")));
    // One message for each attempt: the second refusal must be told as well, not kept quiet after
    // the first.
    for (int i = 0; i < 2; ++i)
        prompter().expectMessage(QStringLiteral("Le numéro de ce chèque ne peut pas être enregistré"), B::Ok);
    printDirect();
    printDirect();
    EXPECT_EQ(prompter().pending(), 0);
    // The number is stored before the page is sent, so a refusal leaves no PDF, and neither the
    // number nor the count moves.
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("41"));
    EXPECT_EQ(w()->printedChequeCount(), 0);

    FileFaults::clear();
    // The same window prints as soon as the file can be written, and the number goes from 41 to
    // 42: the two refused attempts used none.
    printDirect();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(QFile::exists(pdfPath()));
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("42"));
    EXPECT_EQ(w()->printedChequeCount(), 1);
}

TEST_F(PrintingWindowTest, NothingIsPrintedOrCountedWithoutAFormat)
{
    // No format chosen: Enter shows no print button, and Ctrl+P prints nothing.
    fillFace(QStringLiteral("12"));
    // isHidden() tells that the button itself is hidden, whatever the state of the windows around
    // it.
    EXPECT_TRUE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());
    // The shortcut does not go through the button, so hiding the button is not enough to prove
    // that nothing prints.
    pressCtrlP();
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_EQ(w()->printedChequeCount(), 0);
}

TEST_F(PrintingWindowTest, ARefusedConversionPrintsNothing)
{
    choose(*BankFormatTable::byMenuItem(u"CIC"));
    w()->ctl<QWidget>("LedU")->show();
    // The two messages are scripted in the order in which they come up, both from the same press
    // of Enter.
    prompter()
        .expectMessage(AmountConversion::OverflowWithoutSeparator, B::Ok)
        .expectMessage(AmountConversion::OverflowLabel, B::Ok);
    // One more than 2147483647, the largest signed 32-bit value.
    fillFace(QStringLiteral("2147483648"));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());
    pressCtrlP();
    EXPECT_FALSE(QFile::exists(pdfPath()));
    // No journal is started either, so a refused amount leaves no trace on disk.
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/J_Crédit-Industriel-et-Commercial1.txt"))));
    EXPECT_EQ(w()->printedChequeCount(), 0);
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(PrintingWindowTest, PositionsKeepOneItemCheckedAndAreSavedByCode)
{
    choose(*BankFormatTable::byMenuItem(u"AXA"));
    // Converting an amount brings up the print button, whose context menu pickPosition needs.
    fillFace(QStringLiteral("12"));
    for (const PrintPosition &p : PrintPosition::all()) {
        pickPosition(p);
        int checkedCount = 0;
        for (const PrintPosition &q : PrintPosition::all())
            checkedCount += w()->ctl<QAction>(q.MenuItem)->isChecked() ? 1 : 0;
        // Exactly one: picking a position must also untick the one before it.
        EXPECT_EQ(checkedCount, 1) << p.MenuItem.toStdString();
        EXPECT_EQ(w()->printing().IndicOrientPrint(), p.PositionText);
    }
    pickPosition(*PrintPosition::byPosition(P::A4Bas));
    close();
    // The position is saved as a number, 6 for A4Bas, and the window created next must turn it
    // back into the same ticked item.
    EXPECT_TRUE(settingsBytes().contains("Orientation=6\r\n"));
    ASSERT_TRUE(create());
    EXPECT_TRUE(w()->ctl<QAction>("PrintA4Bas")->isChecked());
    EXPECT_FALSE(w()->ctl<QAction>("PrintHorizontal")->isChecked());
}

TEST_F(PrintingWindowTest, OffsetEditsRefillAndWarnOnceAfterAReset)
{
    auto *edit = w()->ctl<QLineEdit>("EditVertical3");
    auto *reset = w()->ctl<QPushButton>("BtnVerti3");
    EXPECT_FALSE(reset->isEnabled()) << "at its default after the load";
    // Scripted once for the two changes that follow: the first brings the notice, the second must
    // not repeat it.
    prompter().expectMessage(QStringLiteral("sauvegarde de votre fichier"), B::Ok);
    edit->setText(QString());
    // An emptied edit is refilled with 0 at once, so the offset can still be read as a number.
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    edit->setText(QStringLiteral("5"));
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_EQ(prompter().pending(), 0) << "one notice only";

    // The notice is not limited to one for the whole window: changing a laser offset brings it
    // again.
    prompter().expectMessage(QStringLiteral("sauvegarde de votre fichier"), B::Ok);
    w()->ctl<QLineEdit>("EditLaserH")->setText(QStringLiteral("100"));
    // The reset asks first; on Yes the edit goes back to 121 and its button is disabled again, as
    // there is nothing left to reset.
    prompter().expectMessage(QStringLiteral("VALEUR X ET Y D'ORIGINE"), B::Yes);
    w()->ctl<QPushButton>("BtnDefautLaser")->click();
    EXPECT_EQ(w()->ctl<QLineEdit>("EditLaserH")->text(), QStringLiteral("121"));
    EXPECT_FALSE(w()->ctl<QPushButton>("BtnDefautLaser")->isEnabled());
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(PrintingWindowTest, ThePrinterChooserRemembersTheClickedPrinter)
{
    // The window is closed before the list of printers is replaced, so that the new window starts
    // with these five.
    close();
    Printers::setSystemSourceForTests(
        [] {
            return Printers::SystemList{{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, "Alpha"};
        },
        false);
    // The index counts from 0, so 3 is Delta, which differs from the system's default Alpha and
    // proves that the setting is used.
    giveSettings(formatChosen() + "[PRINT]\r\nPrinterIndex=3\r\n");
    ASSERT_TRUE(create());
    show();

    // Returns all the ticked rows, so comparing with a list of one also proves that no other row
    // is ticked.
    auto ticked = [](QListWidget *list) {
        QList<int> rows;
        for (int i = 0; i < list->count(); ++i)
            if (list->item(i)->checkState() == Qt::Checked)
                rows << i;
        return rows;
    };
    QList<int> tickedAtOpen, tickedAfterClick;
    int currentAtOpen = -1;
    ModalDriver driver;
    driver.then(QStringLiteral("Printeuses"), [&](QDialog *chooser) {
        auto *list = chooser->findChild<QListWidget *>(QStringLiteral("CheckListBoxPrinteuses"));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->count(), 5);
        tickedAtOpen = ticked(list);
        currentAtOpen = Printers::currentIndex();
        // The message counts from 1 and the list from 0: Beta is position 2 for the user and row 1
        // in the code.
        prompter().expectMessage(
            QStringLiteral("Votre imprimante Beta est mémorisée.  \r\n(Position 2 de cette liste)"), B::Ok);
        // Item views take their clicks on the viewport, and the rectangle of the item is in the
        // viewport's coordinates.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier,
                          list->visualItemRect(list->item(1)).center());
        tickedAfterClick = ticked(list);
        QTest::mouseClick(chooser->findChild<QPushButton *>(QStringLiteral("BtnOK")), Qt::LeftButton);
    });
    QTest::mouseClick(w()->ctl<QToolButton>("btnChoixPrinter"), Qt::LeftButton);
    EXPECT_EQ(driver.ran(), 1) << "the chooser opened";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_EQ(tickedAtOpen, QList<int>{3});
    EXPECT_EQ(currentAtOpen, 3);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(tickedAfterClick, QList<int>{1});
    EXPECT_EQ(Printers::currentIndex(), 1);
    EXPECT_EQ(w()->ctl<QLabel>("lblPrinteusePapier")->text(), QStringLiteral("1"));
    // The giant display names the printer chosen.
    const QString giant = w()->ownWindow<TBigDigits>()->findChild<QLabel *>("lblIndicImprimante")->text();
    // The resolution between the two checked ends is left out, so the test does not depend on its
    // value.
    EXPECT_TRUE(giant.startsWith(QStringLiteral("Imprimante assignée : Beta ("))) << giant.toStdString();
    EXPECT_TRUE(giant.endsWith(QStringLiteral(" DPI)       Impression horizontale (par défaut)")))
        << giant.toStdString();
    close();
    // Both the index and the name are saved, and they must agree on the printer clicked.
    EXPECT_TRUE(settingsBytes().contains("PrinterIndex=1\r\n"));
    EXPECT_TRUE(settingsBytes().contains("PrinterName=Beta\r\n"));
}

// "Imprimer le gabarit d'impression centrale" asks first, No the default, then prints the
// template in portrait; a job that cannot begin is told in a box, and nothing is left printing.
TEST_F(PrintingWindowTest, TheTemplatePrintsOnYesAndTellsAJobThatFails)
{
    // The four ways to answer the question; every way except Yes must print nothing.
    enum class Answer { Yes, No, Escape, CloseBox };
    const struct {
        const char *name;
        Answer answer;
        bool folderInTheWay; // the job's file cannot be made: the job cannot begin
        const char *told;
    } cases[] = {
        {"printed", Answer::Yes, false, nullptr},
        {"no", Answer::No, false, nullptr},
        {"escape", Answer::Escape, false, nullptr},
        {"close box", Answer::CloseBox, false, nullptr},
        {"cannot begin", Answer::Yes, true, "L'impression sur l'imprimante Virtuelle n'a pas pu commencer."},
    };
    const QString question = QStringLiteral("Désirez-vous imprimer un gabarit d'impression centrale sur\r\n\r\n"
                                            "l'imprimante Virtuelle ?\r\n\r\nSi oui, veuillez placer une feuille "
                                            "A4 dans votre imprimante.");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the page of the case before, so that a file found later can only come from this
        // one.
        QFile::remove(pdfPath());
        // A folder with the name of the PDF keeps the file from being created, which makes the job
        // fail at its start.
        if (c.folderInTheWay)
            ASSERT_TRUE(QDir().mkpath(pdfPath()));
        // Prompts pile up over the cases, so this count is the index at which this case's question
        // will be found.
        const qsizetype before = prompter().prompts().size();
        switch (c.answer) {
        case Answer::Yes:
        case Answer::No:
            prompter().expectMessage(question, c.answer == Answer::Yes ? B::Yes : B::No);
            break;
        case Answer::Escape:
            prompter().expectEscape(question);
            break;
        case Answer::CloseBox:
            prompter().expectCloseBox(question);
            break;
        }
        // The failure box follows the Yes, so it is scripted second.
        if (c.told)
            prompter().expectMessage(QString::fromUtf8(c.told), B::Ok);
        trigger("Imprimergabarit1");
        EXPECT_EQ(prompter().pending(), 0);
        ASSERT_GT(prompter().prompts().size(), before);
        EXPECT_EQ(prompter().prompts()[before].defaultButton, B::No);
        ASSERT_NE(Printers::current(), nullptr);
        // Checked in every case, the failed start included: a job left open would still be marked
        // as printing here.
        EXPECT_FALSE(Printers::current()->printing());
        if (c.told)
            EXPECT_EQ(prompter().prompts().last().icon, Prompter::Icon::Error);
        if (c.folderInTheWay) {
            // The folder must go before the next use of this path, and QFile::remove does not
            // delete folders.
            ASSERT_TRUE(QDir(pdfPath()).removeRecursively());
            continue;
        }
        if (c.answer != Answer::Yes) {
            EXPECT_FALSE(QFile::exists(pdfPath())) << "nothing printed";
            continue;
        }
        const PdfText page(pdfPath());
        ASSERT_TRUE(page.ok()) << page.error().toStdString();
        EXPECT_LT(page.pageWidth(1), page.pageHeight(1)) << "portrait";
        // Words at their millimetres on the page, the printer's unprintable edge left out.
        const struct {
            // Each word is looked up by its text and compared in millimetres from the corner of
            // the page; 57 mm is about 161.6 points in the PDF.
            const char *word;
            double xMm, yMm;
        } at[] = {{"Cette", 57, 184}, {"Côté", 57, 5}, {"(Gabarit", 54, 10}};
        for (const auto &a : at) {
            const auto word = page.find(QString::fromUtf8(a.word));
            ASSERT_TRUE(word) << a.word << " in " << page.allText().toStdString();
            EXPECT_NEAR(word->xMin * 25.4 / 72, a.xMm, 1.0) << a.word;
            // The vertical tolerance is wider than the horizontal one, 1.5 mm against 1.
            EXPECT_NEAR(word->yMin * 25.4 / 72, a.yMm, 1.5) << a.word;
        }
        EXPECT_TRUE(page.allText().contains(QStringLiteral("Cette ligne délimite le DESSOUS de votre chèque")));
        EXPECT_TRUE(page.allText().contains(QStringLiteral("(Gabarit d'Impression centrale A4 d'Quillane)")));
    }
}
