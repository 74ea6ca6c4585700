#include "app/TMainFormQL.h"
#include "face/FaceArea.h"
#include "formats/BankFormatTable.h"
#include "formats/FormatLayout.h"
#include "platform/IniFile.h"
#include "platform/RtfReader.h"
#include "app/SettingsFile.h"
#include "support/MainWindowFixture.h"
#include "support/RecordingShell.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QFile>
#include <QFontDatabase>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

class FaceWindowTest : public MainWindowFixture
{
protected:
    void start()
    {
        ASSERT_TRUE(create());
        show();
    }
    QLineEdit *edit(const char *name) const { return w()->ctl<QLineEdit>(QString::fromLatin1(name)); }
    QString label(const char *name) const { return w()->ctl<QLabel>(QString::fromLatin1(name))->text(); }

    // Checks the format's menu item, creating the item and its layout edits when the format
    // selection has not built them.
    void choose(const char *menuItem)
    {
        const BankFormat &f = *BankFormatTable::byMenuItem(QString::fromLatin1(menuItem));
        auto *item = qobject_cast<QAction *>(w()->findControl(f.MenuItem));
        if (!item) {
            item = w()->ctl<QMenu>(QStringLiteral("ppmChoixBanque"))->addAction(f.DefaultName);
            item->setObjectName(f.MenuItem);
            item->setCheckable(true);
        }
        const FormatLayout layout(f);
        for (int n : layout.numbers())
            if (!w()->findControl(layout.editName(n))) {
                auto *e = new QLineEdit(w());
                e->setObjectName(layout.editName(n));
                e->setText(layout.loadDefault(n));
                e->hide();
            }
        w()->ctl<QAction>(QStringLiteral("BqDefaut"))->setChecked(false);
        item->setChecked(true);
    }
    void setLayout(const char *menuItem, int n, int value)
    {
        const BankFormat &f = *BankFormatTable::byMenuItem(QString::fromLatin1(menuItem));
        // Without the change handler of the format tabs (its backup advice): placement is called here.
        auto *e = w()->ctl<QLineEdit>(FormatLayout(f).editName(n));
        QSignalBlocker block(e);
        e->setText(QString::number(value));
    }
    void typeAmount(const QString &keys)
    {
        QLineEdit *a = edit("EditSaisieSomme");
        a->setFocus();
        a->selectAll();
        QTest::keyClicks(a, keys);
    }
};

} // namespace

TEST_F(FaceWindowTest, TypingFiltersTheKeys)
{
    start();
    struct Case {
        const char *keys;
        const char *text;
    };
    const Case cases[] = {
        {"12.5", "12,5"}, {"12,5,3", "12,53"}, {"12,345", "12,34"}, {"007", "7"},
        {"0,5", "0,5"},   {"ab12", "12"},      {",5", "0,5"},
    };
    for (const Case &c : cases) {
        if (QString::fromLatin1(c.keys).size() > 14)
            prompter()
                .expectMessage(QStringLiteral("EconvertError #3"), B::Ok)
                .expectMessage(QStringLiteral("DÉPASSEMENT DE CAPACITÉ"), B::Ok);
        typeAmount(QString::fromLatin1(c.keys));
        if (QString::fromLatin1(c.keys).size() > 14)
            EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("0,00")) << "11 digits overflow";
        else
            EXPECT_EQ(edit("EditSaisieSomme")->text(), QString::fromLatin1(c.text)) << c.keys;
    }
    typeAmount(QStringLiteral("1234,5"));
    EXPECT_EQ(edit("EditCurrency")->text(), QStringLiteral("1.234,5"));
    EXPECT_EQ(edit("EditNoVirgule")->text(), QStringLiteral("1234"));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son007.wav")));
}

TEST_F(FaceWindowTest, ConversionFillsTheLinesAndTheButton)
{
    start();
    choose("AXA");
    w()->ctl<QCheckBox>(QStringLiteral("cbFontMaj"))->setChecked(false);
    edit("EditBeneficiaire")->setText(QStringLiteral("Dupont"));
    typeAmount(QStringLiteral("1234,5"));
    EXPECT_TRUE(w()->face().Convertir());
    EXPECT_EQ(edit("EditPioche")->text(),
              QStringLiteral("*** Mille deux cent trente-quatre euros et cinquante centimes\u00A0***"));
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("1234,50"));
    EXPECT_EQ(edit("EditCurrency")->text(), QStringLiteral("1.234,50"));
    EXPECT_TRUE(label("Label8").startsWith(QStringLiteral("*** Mille deux cent")));
    EXPECT_TRUE(label("Label9").endsWith(QStringLiteral("*")));
    EXPECT_FALSE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());
    EXPECT_FALSE(w()->face().StarFill().isEmpty());
    EXPECT_TRUE(edit("EditBeneficiaire")->text().startsWith(QStringLiteral("Dupont")));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son002.wav")));

    // Changing the amount hides the words and the print button.
    typeAmount(QStringLiteral("7"));
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("Label8"))->isHidden());
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());
}

TEST_F(FaceWindowTest, RefusalsStopThePrint)
{
    start();
    EXPECT_FALSE(w()->face().Convertir()) << "no format chosen";
    choose("AXA");
    edit("EditBeneficiaire")->setText(QStringLiteral("Dupont"));
    edit("EditSaisieSomme")->setText(QStringLiteral("2147483648"));
    prompter()
        .expectMessage(QStringLiteral("EconvertError #2"), B::Ok)
        .expectMessage(QStringLiteral("DÉPASSEMENT DE CAPACITÉ"), B::Ok);
    EXPECT_FALSE(w()->face().Convertir());
    EXPECT_EQ(label("Label8"), QStringLiteral("DÉPASSEMENT DE CAPACITÉ"));
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());

    // Too many decimals set by program are refused, never cut.
    edit("EditSaisieSomme")->setText(QStringLiteral("12,345"));
    prompter().expectMessage(QStringLiteral("Aucun chèque"), B::Ok);
    EXPECT_FALSE(w()->face().Convertir());
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());

    // A words line too long for the format's lines is refused with the warning.
    setLayout("AXA", 13, 20);
    setLayout("AXA", 14, 20);
    edit("EditSaisieSomme")->setText(QStringLiteral("2147483647"));
    prompter().expectMessage(QStringLiteral("trop importante"), B::Ok);
    EXPECT_FALSE(w()->face().Convertir());
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("BtnPrintCheque"))->isHidden());
}

TEST_F(FaceWindowTest, PasteIsTakenWholeOrRefused)
{
    start();
    struct Case {
        const char *clip;
        const char *message; // nullptr: accepted
        const char *text;
    };
    const Case cases[] = {
        {"1.5", nullptr, "1,5"},
        {"12,34", nullptr, "12,34"},
        {"12,3456", "trop de chiffres", "0,00"},
        {"1.234,56", "Saisie incorrecte", "0,00"},
        {".5", "\".\" en début", "0,00"},
        {"05", "\"0\" en début", "0,00"},
        {"12a", "Saisie incorrecte", "0,00"},
    };
    for (const Case &c : cases) {
        edit("EditSaisieSomme")->setText(QStringLiteral("0,00"));
        QGuiApplication::clipboard()->setText(QString::fromLatin1(c.clip));
        if (c.message)
            prompter().expectMessage(QString::fromUtf8(c.message), B::Ok);
        w()->ctl<QAction>(QStringLiteral("ItemColler"))->trigger();
        EXPECT_EQ(edit("EditSaisieSomme")->text(), QString::fromLatin1(c.text)) << c.clip;
    }
    w()->ctl<QAction>(QStringLiteral("ItemEffacer"))->trigger();
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("0"));
}

TEST_F(FaceWindowTest, FieldsStandAtTheirMillimetrePlaces)
{
    EXPECT_EQ(MillimetresToScreenX(26), 100);
    EXPECT_EQ(MillimetresToScreenX(170), 653);
    EXPECT_EQ(MillimetresToScreenX(-1), -3);
    EXPECT_EQ(MillimetresToScreenY(80), 266);
    start();
    choose("AXA");
    setLayout("AXA", 3, 26);
    setLayout("AXA", 9, 30);
    setLayout("AXA", 4, 130);
    setLayout("AXA", 10, 0);
    setLayout("AXA", 5, 52);
    setLayout("AXA", 11, 0);
    w()->face().SeeScreenLines();
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("EditBeneficiaire"))->pos(), QPoint(100, 100));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("GommeBeneficiaire"))->pos(), QPoint(537, 103));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("RbPanel3"))->pos(), QPoint(500, -7));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("btnRelaisConvertir"))->pos(), QPoint(500, -48));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("EditLieu"))->pos(), QPoint(200, 10));
    EXPECT_EQ(w()->ctl<QWidget>(QStringLiteral("LabelA"))->pos(), QPoint(185, 12));
}

TEST_F(FaceWindowTest, SettingsRoundTrip)
{
    giveSettings("[SHOW]\r\nUMonaie=dinar\r\nSeptante=1\r\nFontMaj=0\r\nBenefPrior=1\r\nBenefPriorText=Durand\r\n"
                 "FontSizeSL=11\r\nConvert=1\r\n[SAISIE LIEU]\r\nLieu=Lyon\r\n[PRINT]\r\nTags=3\r\n");
    start();
    EXPECT_EQ(edit("EditMonaieSingul")->text(), QStringLiteral("dinar"));
    EXPECT_TRUE(w()->ctl<QCheckBox>(QStringLiteral("RbBelgicisme"))->isChecked());
    EXPECT_FALSE(w()->ctl<QCheckBox>(QStringLiteral("cbFontMaj"))->isChecked());
    EXPECT_EQ(edit("EditBeneficiaire")->text(), QStringLiteral("Durand"));
    EXPECT_EQ(edit("EditLieu")->text(), QStringLiteral("Lyon"));
    EXPECT_TRUE(w()->ctl<QWidget>(QStringLiteral("lblResultConversion"))->isHidden());
    edit("EditDoro")->setText(QStringLiteral("de"));
    w()->ctl<QCheckBox>(QStringLiteral("CheckBoxActiveBenef"))->setChecked(false);
    close();
    IniFile ini(SettingsFile::path());
    EXPECT_EQ(ini.ReadString("SHOW", "UMonaie", ""), QStringLiteral("dinar"));
    EXPECT_EQ(ini.ReadString("SHOW", "Preposition", ""), QStringLiteral("de"));
    EXPECT_EQ(ini.ReadString("SHOW", "FontSizeSL", ""), QStringLiteral("11"));
    EXPECT_EQ(ini.ReadString("SHOW", "BenefPrior", ""), QStringLiteral("0"));
    EXPECT_EQ(ini.ReadString("SHOW", "BenefPriorText", ""), QStringLiteral("Durand"));
    EXPECT_EQ(ini.ReadString("SHOW", "FontName", ""), QStringLiteral("MS Sans Serif"));
    EXPECT_EQ(ini.ReadString("SHOW", "Septante", ""), QStringLiteral("1"));
    EXPECT_EQ(ini.ReadString("PRINT", "Tags", ""), QStringLiteral("3"));
    EXPECT_EQ(ini.ReadString("SAISIE LIEU", "Lieu", ""), QStringLiteral("Lyon"));
    EXPECT_EQ(ini.ReadString("SHOW", "LabelBtnValid", ""), QStringLiteral("Valider"));
}

TEST_F(FaceWindowTest, TheFontListIsWrittenOnTheDesktopAsRichTextAndOpened)
{
    RecordingShell shell;
    start();
    prompter().expectMessage("\"Liste_Polices.rtf\", de présentation", B::Ok);
    w()->ctl<QLineEdit>("EditMonaiePluriel")->setText(QStringLiteral("€uros {x}\\"));
    w()->ctl<QAction>("itemListePolices")->trigger();
    EXPECT_TRUE(cues().contains("Ring06.wav"));
    QFile file(home() + "/Desktop/Liste_Polices.rtf");
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_TRUE(bytes.startsWith("{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang1036\r\n{\\fonttbl\r\n"));
    EXPECT_TRUE(bytes.endsWith("\\par\r\n}\r\n"));
    EXPECT_FALSE(bytes.contains('\0'));
    EXPECT_TRUE(bytes.contains(" Comparer les polices : 1234567890 Mille sept cent cinquante-deux \\'80uros \\{x\\}\\\\ ("));
    ASSERT_EQ(shell.opened().size(), 1);
    EXPECT_TRUE(shell.opened()[0].toLocalFile().endsWith("/Liste_Polices.rtf"));

    // Read back, every line names its font in that font, whatever characters the names hold.
    QTextDocument doc;
    ASSERT_TRUE(RtfReader::read(bytes, &doc));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    ASSERT_EQ(doc.blockCount(), families.size());
    for (int i = 0; i < families.size(); ++i) {
        const QTextBlock block = doc.findBlockByNumber(i);
        EXPECT_EQ(block.text(), QStringLiteral("Comparer les polices : 1234567890 Mille sept cent cinquante-deux "
                                               "€uros {x}\\ (%1)")
                                    .arg(families[i]));
        EXPECT_EQ(block.begin().fragment().charFormat().fontFamilies().toStringList().value(0), families[i]);
    }
}

TEST_F(FaceWindowTest, WithoutADesktopTheFontListSaysSoAndWritesNothing)
{
    RecordingShell shell;
    start();
    const QByteArray home = qgetenv("HOME");
    qputenv("HOME", "/");
    prompter().expectMessage("Votre bureau est introuvable", B::Ok);
    w()->ctl<QAction>("itemListePolices")->trigger();
    qputenv("HOME", home);
    EXPECT_TRUE(shell.opened().isEmpty());
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Liste_Polices.rtf")));
    EXPECT_FALSE(QFile::exists(QStringLiteral("/Desktop/Liste_Polices.rtf")));
}
