// A text reaches the amount by every road of a paste (Ctrl+V, Shift+Insert, the field's menu, the
// middle click of the desktop's selection, a drop) only when it is an amount; anything else is
// refused by name and the field keeps its text. A pick from the lists with decimals refused is
// refused the same way.
#include "app/TMainFormQL.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PasteRoads.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/VirtualPrinter.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

using B = Prompter::Button;

namespace {

// La Banque Postale, printed on a virtual printer without the confirmation panel.
const QByteArray kBanquePostale = "[CHOIX BANQUE]\r\nBanque=22\r\nCompte=1\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\n"
                                  "DirectAccept=1\r\n";

// Drives the main window's amount field as a user would and checks the result in three places: the
// field, the line of words, and the printed PDF. Each round types 7 first, announces to the
// scripted prompter the message it expects, pastes or picks, then presses Enter so that the amount
// is converted into words. A refused text therefore shows as 7 and SEPT EUROS, a taken one as its
// own figures. The order matters: an expectation is queued before the action that raises it, and a
// pending count of zero afterwards shows that the message came.
class PastedAmountTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &settings) { startOnVirtualPrinter(settings); }
    QLineEdit *amount() const { return w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme")); }
    QString wordsLine() const { return w()->ctl<QLineEdit>(QStringLiteral("EditPioche"))->text(); }
    // Return goes to whichever widget holds the focus, as a real key would. The window is made
    // active first, because the application reports a focus widget only for its active window.
    void enter()
    {
        QApplication::setActiveWindow(w());
        amount()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
};

} // namespace

// Runs every text over every road, so one table states the rule for all of them and a road that
// skips the check shows up under its own name in the trace.
TEST_F(PastedAmountTest, OnEveryRoadOnlyAnAmountIsTaken)
{
    start(kBanquePostale);
    // The two pointers go together: both null for a refused text, both set for a taken one.
    struct Case {
        QString text;
        const char *field; // nullptr: refused, the field keeps "7"
        const char *words; // the words line once converted
    };
    // Close pairs mark the limits. One line end is dropped ("50\n" gives 50) but two are refused;
    // a space is taken between thousands ("1 234,50") but not in "12 50" or "1 2345". The field
    // receives the amount without grouping or currency and with a comma, so "1'234.50" becomes
    // 1234,50.
    const Case cases[] = {
        {QStringLiteral("\u201350"), nullptr, nullptr},
        {QStringLiteral("\u201050"), nullptr, nullptr},
        {QStringLiteral("(50)"), nullptr, nullptr},
        {QStringLiteral("50,00 CR"), nullptr, nullptr},
        {QStringLiteral("12;50"), nullptr, nullptr},
        {QStringLiteral("12 50"), nullptr, nullptr},
        {QStringLiteral("12/50"), nullptr, nullptr},
        {QStringLiteral("Facture 2024 : 150"), nullptr, nullptr},
        {QStringLiteral("1e3"), nullptr, nullptr},
        {QStringLiteral("-50"), nullptr, nullptr},
        {QStringLiteral("\n"), nullptr, nullptr},
        {QStringLiteral("50\n\n"), nullptr, nullptr},
        {QStringLiteral("1 2345"), nullptr, nullptr},
        {QStringLiteral("1 234,50 \u20AC"), "1234,50", "MILLE DEUX CENT TRENTE-QUATRE EUROS ET CINQUANTE CENTIMES"},
        {QStringLiteral("EUR 12.50"), "12,50", "DOUZE EUROS ET CINQUANTE CENTIMES"},
        {QStringLiteral("1'234.50"), "1234,50", "MILLE DEUX CENT TRENTE-QUATRE EUROS ET CINQUANTE CENTIMES"},
        {QStringLiteral("\u20AC 1 234,50"), "1234,50", "MILLE DEUX CENT TRENTE-QUATRE EUROS ET CINQUANTE CENTIMES"},
        // A thousand, or one with three decimals: no amount in two-decimal mode.
        {QStringLiteral("85,000"), nullptr, nullptr},
        {QStringLiteral("85,0000"), "85,00", "QUATRE-VINGT-CINQ EUROS"},
        {QStringLiteral("+50"), "50", "CINQUANTE EUROS"},
        {QStringLiteral("50\n"), "50", "CINQUANTE EUROS"},
        {QStringLiteral("50\r\n"), "50", "CINQUANTE EUROS"},
        {QStringLiteral("1\u00A0234,50"), "1234,50", "MILLE DEUX CENT TRENTE-QUATRE EUROS ET CINQUANTE CENTIMES"},
        {QStringLiteral("12 345 678 euros"), "12345678",
         "DOUZE MILLIONS TROIS CENT QUARANTE-CINQ MILLE SIX CENT "
         "SOIXANTE-DIX-HUIT EUROS"},
    };
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    for (const PasteRoad &road : pasteRoads(amount())) {
        // Where a road does not reach the field, the paste is still attempted, but even a good
        // amount must then leave 7 and no message is expected.
        const bool runs = road.reaches();
        for (const Case &c : cases) {
            SCOPED_TRACE(std::string(road.name) + " <" + c.text.toStdString() + ">");
            // Typed again for each text, so that a result left by the previous case cannot pass
            // for this one's.
            type("EditSaisieSomme", QStringLiteral("7"));
            ASSERT_EQ(amount()->text(), QStringLiteral("7"));
            // The message shows line feeds as a visible arrow, so "50\n\n" is quoted as 50↵↵. The
            // replacement works on a copy because it changes the string in place.
            if (!c.field && runs)
                prompter().expectMessage(
                    QStringLiteral("Le texte collé \"%1\"").arg(QString(c.text).replace(u'\n', u'\u21B5')), B::Ok);
            road.paste(c.text);
            // Checked before Enter, so the refusal must come from the paste itself and not from
            // the later conversion.
            EXPECT_EQ(prompter().pending(), 0);
            EXPECT_EQ(amount()->text(), QString::fromLatin1(c.field && runs ? c.field : "7"));
            enter();
            EXPECT_EQ(prompter().pending(), 0);
            EXPECT_FALSE(label("Label8").contains(QStringLiteral("DÉPASSEMENT"))) << label("Label8").toStdString();
            const QString words = c.field && runs ? QString::fromUtf8(c.words) : QStringLiteral("SEPT EUROS");
            // The space before the words is an ordinary one and the one after them is a no-break
            // space; a comparison with two plain spaces would fail.
            EXPECT_EQ(wordsLine(), QStringLiteral("*** ") + words + QStringLiteral("\u00A0***"));
        }
    }
}

// What the page carries is the amount pasted, or the one kept when the paste was refused.
TEST_F(PastedAmountTest, ThePrintedChequeCarriesTheAmountAsPasted)
{
    start(kBanquePostale);
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    const QList<PasteRoad> all = pasteRoads(amount());
    struct Case {
        // An index into the list returned by pasteRoads, so these numbers follow the order of that
        // list.
        int road;
        QString text;
        bool taken;
        const char *figure;
        const char *words;
    };
    // The page groups thousands with a dot and always shows cents here: 1234,50 is looked for as
    // ***1.234,50 and a kept 7 as ***7,00.
    const Case cases[] = {
        {4, QStringLiteral("1 234,50 \u20AC"), true, "***1.234,50", "MILLE DEUX CENT TRENTE-QUATRE"},
        {0, QStringLiteral("\u201350"), false, "***7,00", "SEPT EUROS"},
        {1, QStringLiteral("12 50"), false, "***7,00", "SEPT EUROS"},
    };
    bool first = true;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        type("EditSaisieSomme", QStringLiteral("7"));
        if (!c.taken)
            prompter().expectMessage(QStringLiteral("Le texte collé \"%1\"").arg(c.text), B::Ok);
        all[c.road].paste(c.text);
        enter();
        // The creation message is expected from the first print alone, and is queued after Enter
        // so that the click on the print button has to use it up.
        if (first)
            prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        first = false;
        auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
        ASSERT_FALSE(print->isHidden());
        QTest::mouseClick(print, Qt::LeftButton);
        EXPECT_EQ(prompter().pending(), 0);
        const PdfText pdf(chequePdf());
        ASSERT_TRUE(pdf.ok()) << pdf.error().toStdString();
        EXPECT_TRUE(pdf.allText().contains(QLatin1String(c.figure))) << pdf.allText().toStdString();
        EXPECT_TRUE(pdf.allText().contains(QLatin1String(c.words))) << pdf.allText().toStdString();
        // These would be the words of "–50" had its dash been dropped and the rest taken as 50.
        EXPECT_FALSE(pdf.allText().contains(QStringLiteral("CINQUANTE EUROS"))) << pdf.allText().toStdString();
        // Removed so that the next round cannot read this round's page if its own print produces
        // nothing.
        QFile::remove(chequePdf());
    }
}

// With decimals refused, an amount with decimals picked from the amount list or the recurring
// payments is refused by name and the cheque keeps its amount and payee; whole euros still go.
TEST_F(PastedAmountTest, WithDecimalsRefusedAPickWithDecimalsIsRefused)
{
    // In each key the first digit is the column (1 label, 2 payee, 3 amount) and the second the
    // record: record 1 is Loyer, SCI, 12.
    writeFile(QStringLiteral("Param/ListRec.cfg"),
              "[GESTILISTREC]\r\nCol10=Cantine\r\nCol11=Loyer\r\nCol20=Mairie\r\nCol21=SCI\r\nCol30=12,50\r\n"
              "Col31=12\r\nCol12=Gaz\r\nCol22=EDF\r\nCol32=12,00\r\n");
    // YesDecimal=1 is the setting under which decimals are refused; the tests above start without
    // it and take them.
    start(kBanquePostale + "YesDecimal=1\r\n[LISTSOMMES]\r\nLS0=12,50\r\nLS1=12\r\nLS2=12,00\r\n");
    type("EditBeneficiaire", QStringLiteral("Dupont"));
    auto *amounts = w()->ctl<QComboBox>(QStringLiteral("cbbListSom"));
    const std::function<void(int)> pickFromList = [&](int row) {
        trigger("VoirListeSommes");
        ASSERT_TRUE(amounts->view()->isVisible());
        ASSERT_EQ(amounts->count(), 3);
        // The stored order: 12,50, 12, 12,00.
        QTest::keyClick(amounts->view(), Qt::Key_Home);
        // Row 2 is reached by Home and two Downs, which lands on 12,00.
        for (int i = 0; i < row; ++i)
            QTest::keyClick(amounts->view(), Qt::Key_Down);
        QTest::keyClick(amounts->view(), Qt::Key_Return);
    };
    // The steps are handed to the driver before the trigger opens the dialog, and the count
    // checked at the end shows that they ran exactly once.
    const std::function<void(int)> chooseRecurring = [&](int record) {
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            QApplication::setActiveWindow(d);
            d->findChild<QTabWidget *>(QStringLiteral("PageCtrl_PR"))->setCurrentIndex(1);
            auto *list = d->findChild<QListWidget *>(QStringLiteral("listboxPRChoix"));
            // The records start at the third row of the list, so record 0 is row 2. The rectangle
            // is in viewport coordinates, which is why the clicks go to the viewport.
            const QRect r = list->visualItemRect(list->item(record + 2));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
            // Closes the dialog if the double click left it open, so that the round can go on in
            // the main window.
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        trigger("ListPaieRecur");
        QApplication::setActiveWindow(w());
        EXPECT_EQ(driver.ran(), 1);
    };
    struct Case {
        const char *road;
        std::function<void(int)> pick;
        int row;
        const char *amount; // nullptr: refused
        const char *payee;  // the payee afterwards
    };
    // A recurring payment brings its payee along with its amount, while the amount list leaves
    // Dupont in place. When record 0 is refused, its payee Mairie must not arrive either.
    const Case cases[] = {
        {"list", pickFromList, 0, nullptr, "Dupont"},   {"list", pickFromList, 1, "12", "Dupont"},
        {"list", pickFromList, 2, "12", "Dupont"},      {"recurring", chooseRecurring, 0, nullptr, "Dupont"},
        {"recurring", chooseRecurring, 1, "12", "SCI"}, {"recurring", chooseRecurring, 2, "12", "EDF"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.road) + " row " + std::to_string(c.row));
        type("EditBeneficiaire", QStringLiteral("Dupont"));
        type("EditSaisieSomme", QStringLiteral("7"));
        // Row 0 holds 12,50 in both sources, so one message text serves both roads.
        if (!c.amount)
            prompter().expectMessage(QStringLiteral("Montant « 12,50 » refusé."), B::Ok);
        // Zero decimals keep the value: the field drops them after its notice, as when typed.
        if (c.row == 2)
            prompter().expectMessage(QStringLiteral("Cette saisie sera affichée sans la partie décimale."), B::Ok);
        c.pick(c.row);
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(amount()->text(), QLatin1String(c.amount ? c.amount : "7"));
        // A conversion fills the payee's line with stars after the name.
        EXPECT_EQ(w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->text().remove(u'*').trimmed(),
                  QLatin1String(c.payee));
        enter();
        EXPECT_EQ(prompter().pending(), 0);
        EXPECT_EQ(wordsLine(), QStringLiteral("*** %1\u00A0***").arg(c.amount ? "DOUZE EUROS" : "SEPT EUROS"));
    }
}
