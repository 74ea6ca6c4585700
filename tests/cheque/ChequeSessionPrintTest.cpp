#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "areas/stub_back/StubBackArea.h"
#include "core/cheque/ChequeSession.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"
#include "platform/Cp1252.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/PrintClick.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"
#include "values/BankFormat.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// AXA Banque, account 1, its next cheque 0000120, the journal and the stub on; the stub names
// the payee and the amount.
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nCheque1AXA=0000120\r\n[SHOW]\r\nJournal=1\r\n"
                             "[SOUCHESUP]\r\nSoucheHaute=1\r\n";

} // namespace

class ChequeSessionPrintTest : public MainWindowFixture
{
protected:
    QString journal() const { return Cp1252::decode(readFile(QStringLiteral("Param/J_AXA-Banque1.txt"))); }
    // The entry of the last cheque printed: the journal's last block.
    QString lastEntry() const
    {
        const QString all = journal();
        return all.mid(all.lastIndexOf(QStringLiteral("ÉDITÉ LE")));
    }
    // Starts on kSettings with the cheque typed; the first print creates the journal.
    void startAndType()
    {
        VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 300, 30, 45, path(QStringLiteral("cheque.pdf")));
        clock().fixedNow = QDateTime(QDate(2026, 5, 23), QTime(10, 0));
        giveSettings(kSettings);
        ASSERT_TRUE(create());
        show();
        type("EditBeneficiaire", QStringLiteral("DURAND"));
        type("EditLieu", QStringLiteral("LYON"));
        type("EditDate", QStringLiteral("23/05/2026"));
        type("EditSaisieSomme", QStringLiteral("1234,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    }
    int onPage(const QString &word) const
    {
        const PdfText page(path(QStringLiteral("cheque.pdf")));
        EXPECT_TRUE(page.ok()) << page.error().toStdString();
        return int(page.allText().split(QLatin1Char(' ')).count(word));
    }
};

// A cheque typed by the user is taken once when its print starts, and the session shows that
// cheque: what the page draws and the journal names, under the number it printed with. The next
// print of the same face is another cheque, under the next number (its leading zeros dropped).
TEST_F(ChequeSessionPrintTest, TheSessionShowsEachChequeAsItPrinted)
{
    const QString pdf = path(QStringLiteral("cheque.pdf"));
    VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 300, 30, 45, pdf);
    clock().fixedNow = QDateTime(QDate(2026, 5, 23), QTime(10, 0));
    giveSettings(kSettings);
    ASSERT_TRUE(create());
    show();

    typeOver(w()->stubBack().line(1), QStringLiteral("Loyer $BEN$"));
    type("EditBeneficiaire", QStringLiteral("DURAND"));
    type("EditLieu", QStringLiteral("LYON"));
    type("EditDate", QStringLiteral("23/05/2026"));
    type("EditSaisieSomme", QStringLiteral("1234,5"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    clickPrintAndSayYes(w(), QStringLiteral("mai"));
    EXPECT_EQ(prompter().pending(), 0);

    const ChequeDraft &cheque = w()->session().draft();
    ASSERT_NE(cheque.format, nullptr);
    EXPECT_EQ(cheque.format->DefaultName, QStringLiteral("AXA Banque"));
    EXPECT_EQ(cheque.account, 1);
    EXPECT_EQ(cheque.chequeNumber, QStringLiteral("0000120"));
    EXPECT_EQ(cheque.payeeAsTyped, QStringLiteral("DURAND"));
    EXPECT_TRUE(cheque.payeeAsPrinted.startsWith(QStringLiteral("DURAND")));
    EXPECT_EQ(cheque.amountFigures, QStringLiteral("1.234,50"));
    EXPECT_EQ(cheque.place, QStringLiteral("LYON"));
    EXPECT_EQ(cheque.date, QStringLiteral("23/05/2026"));
    EXPECT_EQ(cheque.optionalLine, QStringLiteral("mai"));
    EXPECT_TRUE(cheque.stub.shown);
    EXPECT_EQ(cheque.stub.lines[0], QStringLiteral("Loyer $BEN$"));
    EXPECT_FALSE(cheque.seriesPayee);

    const PdfText page(pdf);
    ASSERT_TRUE(page.ok()) << page.error().toStdString();
    EXPECT_TRUE(page.find(QStringLiteral("LYON")));
    EXPECT_TRUE(page.allText().contains(QStringLiteral(" ***1.234,50*"))) << page.allText().toStdString();
    // The stub's line names the payee of the same cheque.
    EXPECT_TRUE(page.allText().contains(QStringLiteral("Loyer DURAND"))) << page.allText().toStdString();

    const QString first = journal();
    for (const QString &line : {QStringLiteral("Ligne optionnelle : mai"), QStringLiteral("Chèque n° 0000120"),
                                QStringLiteral("Bénéficiaire : DURAND"), QStringLiteral("Lieu : LYON"),
                                QStringLiteral("Date : 23/05/2026"), QStringLiteral(" : 1.234,50\r\n")})
        EXPECT_TRUE(first.contains(line)) << line.toStdString() << " in\n" << first.toStdString();

    // The pre-print panel empties the optional line; the face is the same, the cheque is the next.
    clickPrintAndSayYes(w());
    EXPECT_EQ(w()->session().draft().chequeNumber, QStringLiteral("121"));
    EXPECT_EQ(w()->session().draft().payeeAsTyped, QStringLiteral("DURAND"));
    EXPECT_TRUE(journal().contains(QStringLiteral("Chèque n° 121\r\n")));
}

// What the user types after a print is the cheque the next print takes: the page, the journal
// and the session name the payee and the amount typed since, under the next number.
TEST_F(ChequeSessionPrintTest, WhatIsTypedAfterAPrintIsTheChequeTheNextPrintTakes)
{
    startAndType();
    clickPrintAndSayYes(w());
    type("EditBeneficiaire", QStringLiteral("MARTIN"));
    type("EditSaisieSomme", QStringLiteral("56,7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    clickPrintAndSayYes(w());
    EXPECT_EQ(prompter().pending(), 0);

    const ChequeDraft &cheque = w()->session().draft();
    EXPECT_EQ(cheque.payeeAsTyped, QStringLiteral("MARTIN"));
    EXPECT_EQ(cheque.amountFigures, QStringLiteral("56,70"));
    EXPECT_EQ(cheque.chequeNumber, QStringLiteral("121"));
    EXPECT_EQ(onPage(QStringLiteral("MARTIN")), 1);
    EXPECT_EQ(onPage(QStringLiteral("DURAND")), 0);
    const QString entry = lastEntry();
    for (const QString &line : {QStringLiteral("Chèque n° 121\r\n"), QStringLiteral("Bénéficiaire : MARTIN\r\n"),
                                QStringLiteral(" : 56,70\r\n")})
        EXPECT_TRUE(entry.contains(line)) << line.toStdString() << " in\n" << entry.toStdString();
}

// The payee's line and font come from the settings, the layout tab never opened: the print
// refuses a payee wider than that line in that font, and the series refuses it on its line with
// the same width, so that what the series lets through is what the page can print.
TEST_F(ChequeSessionPrintTest, ThePrintAndTheSeriesHoldThePayeeToTheSameLineInTheSameFont)
{
    const FormatLayout axa(*BankFormatTable::byMenuItem(QStringLiteral("AXA")));
    const QString payee = QStringLiteral("Société Civile Immobilière Les Tilleuls du Parc");
    startOnVirtualPrinter(Cp1252::encode(
        QStringLiteral("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\n"
                       "DirectAccept=1\r\n[SHOW]\r\nFontDefault=0\r\nFontName=Arial\r\nFontSizeB=10\r\n"
                       "TipOfDay_Show=0\r\nVerifMaJ=0\r\n[BANQUES]\r\n%1=60\r\n")
            .arg(axa.settingsKey(16))));
    type("EditBeneficiaire", payee);
    type("EditLieu", QStringLiteral("LYON"));
    type("EditDate", QStringLiteral("23/05/2026"));
    type("EditSaisieSomme", QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);

    prompter().expectMessage(QStringLiteral("dans la fonte Arial de taille 10 : sa ligne sur le chèque du format en "
                                            "cours en mesure 60."),
                             B::Ok);
    QTest::mouseClick(w()->ctl<QPushButton>("BtnPrintCheque"), Qt::LeftButton);
    ASSERT_EQ(prompter().pending(), 0);
    EXPECT_FALSE(QFile::exists(chequePdf()));
    static const QRegularExpression told(QStringLiteral("« (.*) » mesure ([0-9,]+) millimètres"));
    const QRegularExpressionMatch refused = told.match(prompter().prompts().last().text);
    ASSERT_TRUE(refused.hasMatch()) << prompter().prompts().last().text.toStdString();
    EXPECT_EQ(refused.captured(1), payee);

    writeFile(QStringLiteral("Doc/serie.txt"),
              Cp1252::encode(QStringLiteral("<START>\r\n<BEN>%1</BEN><SOM>12</SOM><PRINT>\r\n</END>\r\n").arg(payee)));
    w()->ctl<QLineEdit>("edtPathSA")->setText(path(QStringLiteral("Doc/serie.txt")));
    prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("\"<BEN></BEN>\" mesure %1 millimètres : la ligne du bénéficiaire du "
                                            "format en cours en mesure 60.")
                                 .arg(refused.captured(2)),
                             B::Ok);
    runSeriesDebugPass();
    EXPECT_EQ(prompter().pending(), 0);
}

// A cheque drawn on no account slot of its format (AXA has three, the fifth is checked) keeps no
// number of its own: after its print the panel shows the number that follows the one it printed
// under, and the settings keep no number for it.
TEST_F(ChequeSessionPrintTest, OffTheAccountSlotsTheNextNumberFollowsTheChequePrinted)
{
    startOnVirtualPrinter("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=5\r\nNumChqEnCours=0000340\r\n[PRINT]\r\n"
                          "Migr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\n[SHOW]\r\nTipOfDay_Show=0\r\n"
                          "VerifMaJ=0\r\n");
    ASSERT_EQ(label("RbPanelNumeroChq"), QStringLiteral("0000340"));
    type("EditBeneficiaire", QStringLiteral("DURAND"));
    type("EditLieu", QStringLiteral("LYON"));
    type("EditDate", QStringLiteral("23/05/2026"));
    type("EditSaisieSomme", QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    QTest::mouseClick(w()->ctl<QPushButton>("BtnPrintCheque"), Qt::LeftButton);
    EXPECT_EQ(prompter().pending(), 0);

    EXPECT_EQ(w()->session().draft().account, 5);
    EXPECT_EQ(w()->session().draft().chequeNumber, QStringLiteral("0000340"));
    EXPECT_EQ(onPage(QStringLiteral("DURAND")), 1);
    EXPECT_EQ(label("RbPanelNumeroChq"), QStringLiteral("341"));
    EXPECT_FALSE(readFile(QStringLiteral("Param/Quilpar.ini")).contains("Cheque5")) << "no slot, no number kept";
}

// Each field of the stub, ticked alone, is the one the stub prints and the journal names.
TEST_F(ChequeSessionPrintTest, EachStubFieldTickedIsPrintedAndJournaledAlone)
{
    startAndType();
    const struct {
        const char *box;
        QString journalLine;
        QString word; // on the stub, beside the cheque's own
        int onPage;
    } fields[] = {
        {"cbDateSouche", QStringLiteral("Date indiquée "), QStringLiteral("23/05/2026"), 2},
        {"cbBenSouche", QStringLiteral("Bénéficiaire indiqué"), QStringLiteral("DURAND"), 2},
        {"cbSomSouche", QStringLiteral("Somme indiquée"), QStringLiteral("euros"), 1},
    };
    for (const auto &ticked : fields) {
        SCOPED_TRACE(ticked.box);
        for (const auto &f : fields)
            w()->ctl<QCheckBox>(QString::fromLatin1(f.box))->setChecked(&f == &ticked);
        clickPrintAndSayYes(w());
        const QString entry = lastEntry();
        for (const auto &f : fields) {
            EXPECT_EQ(entry.contains(QChar(0x02C6) + f.journalLine + QStringLiteral("\r\n")), &f == &ticked)
                << f.box << " in\n"
                << entry.toStdString();
            EXPECT_EQ(onPage(f.word), &f == &ticked ? f.onPage : f.onPage - 1) << f.box;
        }
    }
    EXPECT_EQ(prompter().pending(), 0);
}

// The fill after the payee that the face's choice asks for is the one printed and journaled.
TEST_F(ChequeSessionPrintTest, TheFillChosenIsPrintedAndJournaled)
{
    startAndType();
    const struct {
        const char *radio;
        QString journalText;
        QString afterPayee; // the word the page prints after the name, empty for none
    } modes[] = {
        {"rbTags", QStringLiteral("non, option neutralisée."), QString()},
        {"rbTagsLine", QStringLiteral("oui, mode répétition libellé bénéficiaire."), QStringLiteral("DURAND")},
        {"rbTagsChars", QStringLiteral("oui, mode remplissage caractères identiques."), QStringLiteral("*")},
    };
    for (const auto &m : modes) {
        SCOPED_TRACE(m.radio);
        w()->ctl<QRadioButton>(QString::fromLatin1(m.radio))->click();
        type("EditSaisieSomme", QStringLiteral("1234,5"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        clickPrintAndSayYes(w());
        EXPECT_TRUE(lastEntry().contains(QStringLiteral("Activation tags en zone sensible : ") + m.journalText +
                                         QStringLiteral("\r\n")))
            << lastEntry().toStdString();
        const PdfText page(path(QStringLiteral("cheque.pdf")));
        ASSERT_TRUE(page.ok());
        const QStringList words = page.allText().split(QLatin1Char(' '));
        const qsizetype at = words.indexOf(QStringLiteral("DURAND"));
        ASSERT_GE(at, 0) << page.allText().toStdString();
        const QString next = at + 1 < words.size() ? words[at + 1] : QString();
        if (m.afterPayee.isEmpty())
            EXPECT_EQ(next, QStringLiteral("LYON")) << page.allText().toStdString();
        else
            EXPECT_TRUE(next.startsWith(m.afterPayee)) << page.allText().toStdString();
    }
    EXPECT_EQ(prompter().pending(), 0);
}
