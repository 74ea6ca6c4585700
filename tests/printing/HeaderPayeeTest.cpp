// The letter printed above a cheque in the low A4 position names the payee that cheque prints,
// whatever road the payee took to the cheque.
#include "app/TMainFormQL.h"
#include "areas/printing/TRTF_Editor.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/Cp1252.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/ScriptedPrompter.h"
#include "support/VirtualPrinter.h"

#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using B = Prompter::Button;

namespace {

const QString kTyped = QStringLiteral("Pressing Côte d'Azur");
const QString kListed = QStringLiteral("Crédit Immobilier Océan");

class HeaderPayeeTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        VirtualPrinter::installOnly(QStringLiteral("Virtuelle"), 600, 71, 95, pdfPath());
        writeFile(QStringLiteral("Param/Lettre.rtf"),
                  "{\\rtf1\\ansi\\ansicpg1252\\deff0{\\fonttbl{\\f0\\fswiss Arial;}}\\f0\\fs24 "
                  "\\'e0 l'ordre de $ben$ (ch\\'e8que n\\'b0 $num_chq$)\\par}");
        writeFile(
            QStringLiteral("Param/ListRec.cfg"),
            Cp1252::encode(QStringLiteral("[GESTILISTREC]\r\nCol10=Prêt\r\nCol20=%1\r\nCol30=99\r\n").arg(kListed)));
        writeFile(
            QStringLiteral("Doc/serie.txt"),
            Cp1252::encode(QStringLiteral("<START>\r\n<BEN>%1</BEN><SOM>99</SOM><PRINT>\r\n</END>\r\n").arg(kListed)));
    }

    // AXA account 1 at cheque 4545, printed at once in the low A4 position under the letter.
    void start(const QString &showKeys = QString())
    {
        giveSettings(Cp1252::encode(QStringLiteral("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nCheque1AXA=4545\r\n"
                                                   "[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\n"
                                                   "Orientation=6\r\n[SHOW]\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n") +
                                    showKeys +
                                    QStringLiteral("\r\n[LISTBENEF]\r\nLB0=%1\r\n[RTF]\r\nPath=%2\r\n")
                                        .arg(kListed, path(QStringLiteral("Param/Lettre.rtf")))));
        ASSERT_TRUE(create());
        show();
        QApplication::setActiveWindow(w());
        ASSERT_TRUE(w()->ctl<QAction>("PrintA4Bas")->isChecked());
    }

    QString pdfPath() const { return path(QStringLiteral("cheque.pdf")); }

    // The payee list opened by its menu item, its entry picked with the keys.
    void pickFromPayeeList()
    {
        auto *list = w()->ctl<QComboBox>("cbbListBenef");
        trigger("VoirListeBenef");
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(list->view(), Qt::Key_Home);
        QTest::keyClick(list->view(), Qt::Key_Return);
    }

    // The recurring payments opened by their menu item, the record double-clicked in "Choisir".
    void chooseRecurringPayment()
    {
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            QApplication::setActiveWindow(d);
            auto *tabs = d->findChild<QTabWidget *>(QStringLiteral("PageCtrl_PR"));
            QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
            auto *list = d->findChild<QListWidget *>(QStringLiteral("listboxPRChoix"));
            const QRect r = list->visualItemRect(list->item(2));
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
            QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
        });
        trigger("ListPaieRecur");
        QApplication::setActiveWindow(w());
        EXPECT_EQ(driver.ran(), 1);
    }

    // The amount converted with Enter, the header editor looked at, then Ctrl+P.
    void convertAndPrint(const QString &payee)
    {
        QLineEdit *amount = w()->ctl<QLineEdit>("EditSaisieSomme");
        amount->setFocus();
        amount->end(false);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The editor's panel shows the payee the header will print.
        ModalDriver driver;
        driver.thenOn<TRTF_Editor>([&](TRTF_Editor *editor) {
            EXPECT_EQ(editor->findChild<QLineEdit *>(QStringLiteral("benef"))->text(), payee);
            editor->done(0);
        });
        trigger("Editeur_sa");
        EXPECT_EQ(driver.ran(), 1);
        QApplication::setActiveWindow(w());
        amount->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
    }

    // A direct pass of the one-cheque series, its launch prompt answered "Oui".
    void printTheSeries()
    {
        w()->ctl<QLineEdit>("edtPathSA")->setText(path(QStringLiteral("Doc/serie.txt")));
        prompter().expectMessage(QStringLiteral("Gestion terminée de l'impression de 1 chèques."), B::Ok);
        ModalDriver driver;
        driver.then(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
            auto &runner = *static_cast<TSerieAutomatique *>(d);
            ModalDriver prompt;
            prompt.then(QStringLiteral("LancerSerieAuto"), [](QDialog *p) {
                QTest::mouseClick(p->findChild<QPushButton *>(QStringLiteral("BtnOUI")), Qt::LeftButton);
            });
            QTest::mouseClick(runner.findChild<QPushButton *>(QStringLiteral("BtnPrintChq_DIRECT")), Qt::LeftButton);
            EXPECT_EQ(prompt.ran(), 1);
            // The loop timer falls due: the cheque is handled, then the end line.
            ASSERT_TRUE(runner.findChild<QTimer *>(QStringLiteral("TimerBoucle"))->isActive());
            runner.TimerBoucleTimer();
            QPointer<QDialog> open(d);
            if (open && open->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        trigger("SerieAuto");
        EXPECT_EQ(driver.ran(), 1);
    }

    // The printed page's lines, each its words in reading order.
    std::vector<QString> pageLines() const
    {
        const PdfText pdf(pdfPath());
        EXPECT_TRUE(pdf.ok()) << pdf.error().toStdString();
        std::vector<QString> lines;
        for (const PdfLine &l : pdf.lines())
            lines.push_back(l.text);
        return lines;
    }
};

} // namespace

// Typed, picked from the payee list or the recurring payments (over a typed payee or none), put
// by the priority payee or by a series: the letter's payee is the cheque's, without its fill.
TEST_F(HeaderPayeeTest, TheLetterNamesThePayeeOfItsChequeByEveryRoad)
{
    struct Road {
        const char *name;
        QString typedFirst;
        std::function<void()> take;
        QString payee;
        QString showKeys;
    };
    const Road roads[] = {
        {"typed", kTyped, [] {}, kTyped, {}},
        {"payee list over a typed payee", kTyped, [this] { pickFromPayeeList(); }, kListed, {}},
        {"payee list", {}, [this] { pickFromPayeeList(); }, kListed, {}},
        {"recurring payment over a typed payee", kTyped, [this] { chooseRecurringPayment(); }, kListed, {}},
        {"recurring payment", {}, [this] { chooseRecurringPayment(); }, kListed, {}},
        {"priority payee", {}, [] {}, kListed, QStringLiteral("BenefPrior=1\r\nBenefPriorText=") + kListed},
        {"series", {}, [this] { printTheSeries(); }, kListed, {}},
    };
    bool journalMade = false;
    for (const Road &road : roads) {
        SCOPED_TRACE(road.name);
        start(road.showKeys);
        if (!journalMade)
            prompter().expectMessage(QStringLiteral("vient d'être créé"), B::Ok);
        journalMade = true;
        QFile::remove(pdfPath());
        if (!road.typedFirst.isEmpty()) {
            type("EditBeneficiaire", road.typedFirst);
            type("EditSaisieSomme", QStringLiteral("99"));
        }
        road.take();
        if (QString::fromLatin1(road.name) != QLatin1String("series")) {
            // The recurring payment brings its amount; the other roads bring none.
            if (!w()->ctl<QLineEdit>("EditSaisieSomme")->text().startsWith(QLatin1String("99")))
                type("EditSaisieSomme", QStringLiteral("99"));
            convertAndPrint(road.payee);
        }
        EXPECT_EQ(prompter().pending(), 0);

        const std::vector<QString> lines = pageLines();
        QString letter, onCheque;
        for (const QString &l : lines) {
            if (l.startsWith(QStringLiteral("à l'ordre de")))
                letter = l;
            if (l.startsWith(road.payee + QStringLiteral(" *")))
                onCheque = l;
        }
        EXPECT_EQ(letter, QStringLiteral("à l'ordre de %1 (chèque n° 4545)").arg(road.payee))
            << QStringList(lines.begin(), lines.end()).join(u'|').toStdString();
        EXPECT_FALSE(onCheque.isEmpty()) << QStringList(lines.begin(), lines.end()).join(u'|').toStdString();
        if (road.payee != road.typedFirst && !road.typedFirst.isEmpty()) {
            for (const QString &l : lines)
                EXPECT_FALSE(l.contains(QStringLiteral("Pressing"))) << l.toStdString();
        }
        close();
    }
}
