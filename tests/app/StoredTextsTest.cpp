// Texts stored in the settings file that are longer than the field they go into: each is shown,
// printed and written back whole until the user changes it.
#include "app/TMainFormQL.h"
#include "platform/Cp1252.h"
#include "support/MainWindowFixture.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"
#include "support/VirtualPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// La Banque Postale, its journal on, printed on a virtual printer without the confirmation panel.
const QByteArray kBanquePostale = "[CHOIX BANQUE]\r\nBanque=22\r\nCompte=1\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\n"
                                  "DirectAccept=1\r\n";
// 63 characters: the priority payee's field takes 50 as they are typed.
const QString kPayee = QStringLiteral("Association des parents d'élèves du Collège Jean Moulin, Rennes");

struct Row {
    const char *key;   // in [SHOW], or "Lieu" in [SAISIE LIEU]
    const char *field; // the field it is shown in
    int limit;         // the characters the field takes as they are typed
    const char *text;  // longer than that
};

class StoredTextsTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &settings) { startOnVirtualPrinter(settings); }
    static QByteArray line(const Row &r) { return QByteArray(r.key) + '=' + Cp1252::encode(QString::fromUtf8(r.text)); }
    static QByteArray settingsOf(const std::vector<Row> &rows, const QByteArray &more)
    {
        QByteArray s = kBanquePostale + "[SAISIE LIEU]\r\n";
        for (const Row &r : rows)
            if (qstrcmp(r.key, "Lieu") == 0)
                s += line(r) + "\r\n";
        s += "[SHOW]\r\n" + more;
        for (const Row &r : rows)
            if (qstrcmp(r.key, "Lieu") != 0)
                s += line(r) + "\r\n";
        return s;
    }
};

} // namespace

// Every stored text of a limited field, by each road its load takes (a row of its own, a priority
// text with its switch off, on, or on and refused, the validation button's caption copied into its
// edit): whole in its field at the start, whole in the file after the close, whole again at the
// next start.
TEST_F(StoredTextsTest, EveryStoredTextLongerThanItsFieldIsKeptThroughTheStartAndTheClose)
{
    struct Case {
        const char *road;
        QByteArray switches;
        std::vector<Row> rows;
        QStringList told; // what the first start says of them
        bool toldAgain;   // and the next, the switch left on
    };
    const Case cases[] = {
        {"own rows, priority payee on",
         "BenefPrior=1\r\n",
         {{"BenefPriorText", "EditBenefPrioritaire", 50,
           "Association des parents d'élèves du Collège Jean Moulin, Rennes"},
          {"LabelBtnValid", "EditEuro2", 10, "Transformer"},
          {"UMonaie", "EditMonaieSingul", 20, "euro-numérique-européen"},
          {"UMonaieS", "EditMonaiePluriel", 20, "euros-numériques-européens"},
          {"U100Monaie", "Edit100MonaieSingul", 20, "centime-d'euro-numérique"},
          {"U100MonaieS", "Edit100MonaiePluriel", 20, "centimes-d'euro-numériques"},
          {"Preposition", "EditDoro", 3, "de l'"},
          {"ValueConvert", "EditSaisieValeurConversion", 10, "6,559570000"},
          {"LabelFrancConvert", "EditSaisieMonnaieConvertie", 20, "anciens francs français"},
          {"Lieu", "EditLieu", 30, "Saint-Rémy-en-Bouzemont-Saint-Genest-et-Isson"}},
         {},
         false},
        {"priority texts off",
         "BenefPrior=0\r\nSomPrior=0\r\n",
         {{"BenefPriorText", "EditBenefPrioritaire", 50,
           "Association des parents d'élèves du Collège Jean Moulin, Rennes"},
          {"SomPriorText", "EditSomPrioritaire", 14, "000000000001234,50"}},
         {},
         false},
        // On the amount, the reader refuses its leading zeros, and its switch goes off.
        {"priority amount on",
         "SomPrior=1\r\n",
         {{"SomPriorText", "EditSomPrioritaire", 14, "00000000001234,50"}},
         {QStringLiteral("Montant prioritaire « 00000000001234,50 » refusé.")},
         false},
        {"priority amount refused",
         "SomPrior=1\r\n",
         {{"SomPriorText", "EditSomPrioritaire", 14, "douze euros cinquante"}},
         {QStringLiteral("Montant prioritaire « douze euros cinquante » refusé.")},
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.road);
        for (int run = 0; run < 2; ++run) {
            SCOPED_TRACE(run == 0 ? "first start" : "next start");
            if (run == 0 || c.toldAgain)
                for (const QString &text : c.told)
                    prompter().expectMessage(text, B::Ok);
            if (run == 0) {
                start(settingsOf(c.rows, c.switches));
            } else {
                ASSERT_TRUE(create());
                show();
            }
            EXPECT_EQ(prompter().pending(), 0);
            for (const Row &r : c.rows) {
                const QString text = QString::fromUtf8(r.text);
                ASSERT_GT(text.size(), r.limit) << r.key;
                EXPECT_EQ(edit(r.field)->text(), text) << r.key;
            }
            if (c.switches.startsWith("BenefPrior=1")) {
                EXPECT_EQ(edit("EditBeneficiaire")->text(), kPayee);
                EXPECT_EQ(w()->ctl<QPushButton>(QStringLiteral("btnRelaisConvertir"))->text(),
                          QStringLiteral("Transformer"));
            }
            close();
            const QByteArray saved = settingsBytes();
            for (const Row &r : c.rows)
                EXPECT_TRUE(saved.contains("\r\n" + line(r) + "\r\n")) << r.key << "\n" << saved.toStdString();
        }
    }
}

// The stored priority payee goes whole onto the cheque and into the journal; once the user has
// brought the field within its 50 characters, typing is held to them again.
TEST_F(StoredTextsTest, AStoredPriorityPayeeIsPrintedAndJournaledWhole)
{
    // Its payee line lengthened to hold the payee's 124 millimetres.
    start(kBanquePostale + "[BANQUES]\r\nLBP16=150\r\n[SHOW]\r\nJournal=1\r\nBenefPrior=1\r\nBenefPriorText=" +
          Cp1252::encode(kPayee) + "\r\n");
    EXPECT_EQ(edit("EditBeneficiaire")->text(), kPayee);

    prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
    edit("EditSaisieSomme")->setFocus();
    edit("EditSaisieSomme")->selectAll();
    typeText(QStringLiteral("10"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
    ASSERT_FALSE(print->isHidden());
    QTest::mouseClick(print, Qt::LeftButton);
    ASSERT_EQ(prompter().pending(), 0);

    const PdfText pdf(path(QStringLiteral("cheque.pdf")));
    ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
    EXPECT_TRUE(pdf.allText().contains(QStringLiteral("Jean Moulin, Rennes"))) << pdf.allText().toStdString();
    const QStringList journals = QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("J_*.txt")});
    ASSERT_EQ(journals.size(), 1);
    const QString journal = Cp1252::decode(readFile(QStringLiteral("Param/") + journals.first()));
    EXPECT_TRUE(journal.contains(kPayee)) << journal.toStdString();

    // Brought to exactly 50, the field is full: nothing more is typed in; below, up to 50 again.
    QLineEdit *prior = edit("EditBenefPrioritaire");
    prior->setFocus();
    prior->end(false);
    for (int i = 0; i < 13; ++i)
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    ASSERT_EQ(prior->text(), kPayee.left(50));
    typeText(QStringLiteral("xyz"));
    EXPECT_EQ(prior->text(), kPayee.left(50));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    ASSERT_EQ(prior->text(), kPayee.left(49));
    typeText(QStringLiteral("xyz"));
    EXPECT_EQ(prior->text(), kPayee.left(49) + QStringLiteral("x"));
}
