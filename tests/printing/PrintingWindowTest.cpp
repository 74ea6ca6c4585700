#include "app/TMainFormQL.h"
#include "face/AmountConversion.h"
#include "face/FaceArea.h"
#include "formats/BankFormatTable.h"
#include "formats/FactoryLayout.h"
#include "formats/FormatLayout.h"
#include "formats/FormatsArea.h"
#include "platform/Cp1252.h"
#include "platform/FileFaults.h"
#include "platform/Printers.h"
#include "printing/FacePrintRow.h"
#include "printing/PrintPosition.h"
#include "printing/PrintingArea.h"
#include "printing/TPrinteuses.h"
#include "platform/Controls.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/VirtualPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QActionGroup>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>

using B = Prompter::Button;
using P = PrintPlacement::Position;
using Element = FacePrintRow::Element;

namespace {
constexpr int kDpi = 600;
constexpr int kOffX = 71; // 3 mm
constexpr int kOffY = 95; // 4 mm
} // namespace

class PrintingWindowTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        Printers::setSystemSourceForTests(
            [] {
                return Printers::SystemList{{QStringLiteral("Virtuelle")}, QStringLiteral("Virtuelle")};
            },
            true);
        VirtualPrinter::substituteFor(QStringLiteral("Virtuelle"), kDpi, kOffX, kOffY, pdfPath());
        ASSERT_TRUE(create());
        show();
        // The fill mode radios and the journal lamp as the user leaves them.
        for (const char *name : {"rbTagsChars", "rbTags", "rbTagsLine"})
            if (!w()->findControl(QString::fromLatin1(name)))
                Controls::make<QRadioButton>(w(), QString::fromLatin1(name));
        w()->ctl<QRadioButton>("rbTagsChars")->setChecked(true);
    }

    QString pdfPath() const { return path(QStringLiteral("cheque.pdf")); }

    // Checks the format's menu item, with the layout edits at their factory values where the
    // format tabs have not made them.
    void choose(const BankFormat &f)
    {
        auto *item = qobject_cast<QAction *>(w()->findControl(f.MenuItem));
        if (!item) {
            QMenu *menu = w()->formats().ppmChoixBanque();
            item = Controls::item(menu, f.MenuItem, f.DefaultName, true);
            w()->ctl<QAction>("BqDefaut")->actionGroup()->addAction(item);
        }
        item->setChecked(true);
        w()->ctl<QAction>("BqDefaut")->setChecked(false);
        w()->ctl<QLabel>("lblBqChoisie")->setText(f.DefaultName);
        const FormatLayout layout(f);
        for (LayoutFieldNumber n : layout.numbers())
            if (!w()->findControl(layout.editName(n)))
                Controls::make<QLineEdit>(w(), layout.editName(n))->setText(FactoryLayout::text(f.BankFormatIndex, n));
    }

    // The amount goes through the face's conversion; the words lines are then set as given.
    void fillFace(const QString &words1, const QString &words2, const QString &amount)
    {
        QLineEdit *a = w()->ctl<QLineEdit>("EditSaisieSomme");
        a->setFocus();
        a->selectAll();
        QTest::keyClicks(a, amount);
        ASSERT_TRUE(w()->face().Convertir());
        w()->ctl<QLabel>("Label8")->setText(words1);
        w()->ctl<QLabel>("Label9")->setText(words2);
        w()->ctl<QLabel>("Label10")->setText(QString());
        w()->ctl<QLineEdit>("EditBeneficiaire")->setText(QStringLiteral("Jean Dupont"));
        w()->PayeeCopy = QStringLiteral("Jean Dupont");
        w()->ctl<QLineEdit>("EditLieu")->setText(QStringLiteral("Villeneuve la Vieille"));
        w()->ctl<QLineEdit>("EditDate")->setText(QStringLiteral("12 mars 2024"));
    }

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

TEST_P(FacePrintTest, EveryFieldLandsAtItsMillimetres)
{
    const BankFormat &f = BankFormatTable::at(GetParam());
    choose(f);
    fillFace(QString(), QString(), QStringLiteral("1234,50"));
    w()->ctl<QLabel>("Label8")->setText(QStringLiteral("PREMIERE ligne"));
    w()->ctl<QLabel>("Label9")->setText(QStringLiteral("DEUXIEME ligne"));
    w()->ctl<QLabel>("Label10")->setText(QStringLiteral("TROISIEME ligne"));
    w()->ctl<QLineEdit>("EditBeneficiaire")->setText(QStringLiteral("BENEFICIAIRE Dupont"));
    w()->ctl<QLineEdit>("EditLieu")->setText(QStringLiteral("LIEU ici"));
    w()->ctl<QLineEdit>("EditDate")->setText(QStringLiteral("DATE 12/03/2024"));

    const FacePrintRow *row = FacePrintRow::bySuffix(f.SpinSuffix);
    ASSERT_NE(row, nullptr) << f.SpinSuffix.toStdString();
    struct Field {
        Element element;
        const char *firstWord;
    };
    std::vector<Field> fields{{Element::Words1, "PREMIERE"},    {Element::Words2, "DEUXIEME"},
                              {Element::Payee, "BENEFICIAIRE"}, {Element::Figures, "***1"},
                              {Element::Place, "LIEU"},         {Element::Date, "DATE"}};
    if (f.Shape == LayoutShape::ThreeLine)
        fields.push_back({Element::Words3, "TROISIEME"});

    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    const std::pair<P, std::pair<int, int>> positions[] = {
        {P::Horizontal, {0, 0}},     {P::Vertical, {0, 129}}, {P::Vertical2, {0, 64}}, {P::Vertical3, {0, 0}},
        {P::CenterLaser, {121, 64}}, {P::Central, {18, 113}}, {P::A4Bas, {35, 215}}};
    for (const auto &[position, offset] : positions) {
        const PrintPosition &pos = *PrintPosition::byPosition(position);
        SCOPED_TRACE(pos.MenuItem.toStdString());
        w()->ctl<QAction>(pos.MenuItem)->trigger();
        w()->printing().PrintCheque();
        PdfText pdf(pdfPath());
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        EXPECT_EQ(pdf.pageWidth(1) > pdf.pageHeight(1), pos.landscape);
        for (const Field &field : fields) {
            SCOPED_TRACE(field.firstWord);
            std::optional<PdfWord> word;
            for (const PdfWord &pw : pdf.words())
                if (pw.text.startsWith(QString::fromLatin1(field.firstWord))) {
                    word = pw;
                    break;
                }
            ASSERT_TRUE(word.has_value()) << pdf.allText().toStdString();
            const double xmm = layoutValue(f, FacePrintRow::horizontalField(field.element)) +
                               row->correctionX(field.element) + offset.first;
            const double ymm = layoutValue(f, FacePrintRow::verticalField(field.element)) +
                               row->correctionY(field.element) + offset.second;
            EXPECT_NEAR(word->xMin * 25.4 / 72, xmm, 0.5);
            EXPECT_NEAR(word->yMin * 25.4 / 72, ymm, 0.5);
        }
        if (f.Shape != LayoutShape::ThreeLine) {
            EXPECT_FALSE(pdf.find(QStringLiteral("TROISIEME")).has_value());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(AllFormats, FacePrintTest, ::testing::Range(0, BankFormatTable::Count),
                         [](const auto &info) { return BankFormatTable::at(info.param).MenuItem.toStdString(); });

TEST_F(PrintingWindowTest, ThreeChequesGoIntoTheJournalByteForByte)
{
    choose(*BankFormatTable::byMenuItem(u"AXA"));
    w()->ctl<QWidget>("LedU")->show();
    w()->ctl<QLabel>("RbPanelNumeroCpt")->setText(QStringLiteral("12345678901"));
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("0001234"));

    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    fillFace(QStringLiteral("*** MILLE DEUX CENT TRENTE-QUATRE EUROS ET"), QStringLiteral("CINQUANTE CENTIMES ***"),
             QStringLiteral("1234,50"));
    w()->printing().PrintCheque();
    fillFace(QStringLiteral("*** DOUZE EUROS"), QStringLiteral("***"), QStringLiteral("12"));
    w()->printing().PrintCheque();
    fillFace(QStringLiteral("*** SEPT EUROS"), QString(), QStringLiteral("7"));
    w()->ctl<QLineEdit>("EditLigneOptionnelle")->setText(QStringLiteral("Loyer de mars"));
    w()->ctl<QCheckBox>("cbInversEcritures")->setChecked(true);
    w()->printing().PrintCheque();

    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(cues().contains(QStringLiteral("Son011.wav")));
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("1237"));
    EXPECT_EQ(PrintedChequeCount, 3);
    EXPECT_EQ(w()->ctl<QLabel>("lblNbrChqPrint")->text(), QStringLiteral("3"));

    QString text = Cp1252::decode(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")));
    text.replace(QRegularExpression(QStringLiteral("ÉDITÉ LE \\d{1,2} \\S+ \\d{4} à \\d\\d:\\d\\d:\\d\\d")),
                 QStringLiteral("ÉDITÉ LE @STAMP@"));
    text.replace(QRegularExpression(QStringLiteral("Semaine n° \\d{1,2}\\)")), QStringLiteral("Semaine n° @WEEK@)"));
    QFile fixture(QStringLiteral(QUILLANE_TEST_DATA "/journal_three_cheques.txt"));
    ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
    EXPECT_EQ(Cp1252::encode(text), fixture.readAll());
}

TEST_F(PrintingWindowTest, AnUnwritableJournalStillAdvancesTheChequeNumberAndNamesTheFile)
{
    choose(*BankFormatTable::byMenuItem(u"BNP"));
    w()->ctl<QWidget>("LedU")->show();
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("41"));
    fillFace(QStringLiteral("*** DIX EUROS"), QString(), QStringLiteral("10"));
    // A folder where the journal should be: the journal alone cannot be written.
    ASSERT_TRUE(QDir().mkpath(path(QStringLiteral("Param/J_BNP-PARIBAS1.txt"))));
    prompter().expectMessage(QStringLiteral("J_BNP-PARIBAS1.txt"), B::Ok);
    w()->printing().PrintCheque();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(QFile::exists(pdfPath())) << "the cheque is on paper";
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("42"));
    EXPECT_EQ(PrintedChequeCount, 1);
}

// A number that cannot be stored before the page would come back after a crash: every print is
// refused and told, until the file can be written again.
TEST_F(PrintingWindowTest, AReadOnlySettingsFileRefusesEachPrintUntilItCanBeWritten)
{
    choose(*BankFormatTable::byMenuItem(u"BNP"));
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("41"));
    fillFace(QStringLiteral("*** DIX EUROS"), QString(), QStringLiteral("10"));
    // The journal exists, so only the number's key is refused.
    writeFile(QStringLiteral("Param/J_BNP-PARIBAS1.txt"), QByteArray());
    FileFaults::setReadOnly(path(QStringLiteral("Param/Quilpar.ini")));
    for (int i = 0; i < 2; ++i)
        prompter().expectMessage(QStringLiteral("Le numéro de ce chèque ne peut pas être enregistré"), B::Ok);
    w()->printing().PrintCheque();
    w()->printing().PrintCheque();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("41"));
    EXPECT_EQ(PrintedChequeCount, 0);

    FileFaults::clear();
    w()->printing().PrintCheque();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(QFile::exists(pdfPath()));
    EXPECT_EQ(w()->ctl<QLabel>("RbPanelNumeroChq")->text(), QStringLiteral("42"));
    EXPECT_EQ(PrintedChequeCount, 1);
}

TEST_F(PrintingWindowTest, NothingIsPrintedOrCountedWithoutAFormat)
{
    // No format chosen.
    w()->printing().PrintCheque();
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_EQ(PrintedChequeCount, 0);
}

TEST_F(PrintingWindowTest, ARefusedConversionPrintsNothing)
{
    choose(*BankFormatTable::byMenuItem(u"CIC"));
    w()->ctl<QWidget>("LedU")->show();
    w()->ctl<QLineEdit>("EditBeneficiaire")->setText(QStringLiteral("Dupont"));
    w()->ctl<QLineEdit>("EditSaisieSomme")->setText(QStringLiteral("2147483648"));
    prompter()
        .expectMessage(AmountConversion::OverflowWithoutSeparator, B::Ok)
        .expectMessage(AmountConversion::OverflowLabel, B::Ok);
    w()->printing().PrintChequeCondition();
    EXPECT_FALSE(QFile::exists(pdfPath()));
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/J_Crédit-Industriel-et-Commercial1.txt"))));
    EXPECT_EQ(PrintedChequeCount, 0);
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(PrintingWindowTest, PositionsKeepOneItemCheckedAndAreSavedByCode)
{
    for (const PrintPosition &p : PrintPosition::all()) {
        w()->ctl<QAction>(p.MenuItem)->trigger();
        int checkedCount = 0;
        for (const PrintPosition &q : PrintPosition::all())
            checkedCount += w()->ctl<QAction>(q.MenuItem)->isChecked() ? 1 : 0;
        EXPECT_EQ(checkedCount, 1) << p.MenuItem.toStdString();
        EXPECT_EQ(w()->printing().IndicOrientPrint(), p.PositionText);
    }
    w()->ctl<QAction>("PrintA4Bas")->trigger();
    close();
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
    prompter().expectMessage(QStringLiteral("sauvegarde de votre fichier"), B::Ok);
    edit->setText(QString());
    EXPECT_EQ(edit->text(), QStringLiteral("0"));
    edit->setText(QStringLiteral("5"));
    EXPECT_TRUE(reset->isEnabled());
    EXPECT_EQ(prompter().pending(), 0) << "one notice only";

    prompter().expectMessage(QStringLiteral("sauvegarde de votre fichier"), B::Ok);
    w()->ctl<QLineEdit>("EditLaserH")->setText(QStringLiteral("100"));
    prompter().expectMessage(QStringLiteral("VALEUR X ET Y D'ORIGINE"), B::Yes);
    w()->ctl<QPushButton>("BtnDefautLaser")->click();
    EXPECT_EQ(w()->ctl<QLineEdit>("EditLaserH")->text(), QStringLiteral("121"));
    EXPECT_FALSE(w()->ctl<QPushButton>("BtnDefautLaser")->isEnabled());
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(PrintingWindowTest, ThePrinterChooserRemembersTheTickedPrinter)
{
    Printers::setSystemSourceForTests(
        [] {
            return Printers::SystemList{{"Alpha", "Beta", "Gamma", "Delta", "Epsilon"}, "Alpha"};
        },
        false);
    w()->PrinterIndexText = QStringLiteral("3");
    {
        TPrinteuses chooser(*w());
        chooser.FormShow();
        EXPECT_EQ(chooser.list()->item(3)->checkState(), Qt::Checked);
        EXPECT_EQ(chooser.list()->item(0)->checkState(), Qt::Unchecked);
        EXPECT_EQ(Printers::currentIndex(), 3);

        prompter().expectMessage(QStringLiteral("(Position 2 de cette liste)"), B::Ok);
        chooser.ImprimantesClick(1);
        EXPECT_EQ(w()->PrinterIndexText, QStringLiteral("1"));
        EXPECT_EQ(w()->printerNameText, QStringLiteral("Beta"));
        EXPECT_EQ(chooser.list()->item(1)->checkState(), Qt::Checked);
        EXPECT_EQ(chooser.list()->item(3)->checkState(), Qt::Unchecked);
        chooser.FormClose();
        EXPECT_EQ(w()->ctl<QLabel>("lblPrinteusePapier")->text(), QStringLiteral("1"));
    }
    close();
    EXPECT_TRUE(settingsBytes().contains("PrinterIndex=1\r\n"));
}
