// The franc line above the amount in words says the amount the face shows, whichever road put it
// there: typed and validated, picked from a list, or put by a series pass.
#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/Cp1252.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"
#include "support/WindowFromMenu.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using B = Prompter::Button;

namespace {

// AXA account 1; the giant display off, so that a picked amount waits for "Valider".
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n[SHOW]\r\nBigChiffres_Show=1\r\n"
                             "[LISTSOMMES]\r\nLS0=850,00\r\n";
// At 6,55957 francs to the euro, cut after two decimals.
const QString k345 = QStringLiteral("Somme correspondante en francs : 2 263,05");
const QString k850 = QStringLiteral("Somme correspondante en francs : 5 575,63");

class FrancLineTest : public MainWindowFixture
{
protected:
    void start()
    {
        giveSettings(kSettings);
        writeFile(QStringLiteral("Param/ListRec.cfg"),
                  "[GESTILISTREC]\r\nCol10=Electricite\r\nCol20=EDF Entreprises\r\nCol30=850,00\r\n");
        ASSERT_TRUE(create());
        show();
        w()->activateWindow();
    }
    QLabel *francLine() const { return w()->ctl<QLabel>("lblResultConversion"); }
    QLineEdit *amount() const { return w()->ctl<QLineEdit>("EditSaisieSomme"); }

    // The payee and 345 typed, then Enter ("Valider") in the amount field.
    void validate345()
    {
        typeText(w()->ctl<QLineEdit>("EditBeneficiaire"), QStringLiteral("Dupont SA"));
        typeOver(amount(), QStringLiteral("345"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(francLine()->text(), k345);
        ASSERT_TRUE(francLine()->isVisible());
    }

    // Runs the steps in the modal window the menu item opens; Escape closes what they leave open.
    void inWindow(const char *item, const std::function<void(QDialog *)> &act)
    {
        EXPECT_TRUE(actInWindowFromMenu(w(), QString::fromLatin1(item), act)) << item;
    }
};

} // namespace

TEST_F(FrancLineTest, APickedAmountChangesTheLineAtOnce)
{
    const struct {
        const char *road;
        std::function<void()> pick850;
    } roads[] = {
        {"recurring payment",
         [this] {
             inWindow("ListPaieRecur", [](QDialog *d) {
                 d->findChild<QTabWidget *>(QStringLiteral("PageCtrl_PR"))->setCurrentIndex(1);
                 auto *list = d->findChild<QListWidget *>(QStringLiteral("listboxPRChoix"));
                 const QRect r = list->visualItemRect(list->item(2));
                 QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
                 QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
             });
         }},
        {"amount list",
         [this] {
             auto *list = w()->ctl<QComboBox>("cbbListSom");
             trigger("VoirListeSommes");
             ASSERT_TRUE(list->view()->isVisible());
             QTest::keyClick(list->view(), Qt::Key_Home);
             QTest::keyClick(list->view(), Qt::Key_Return);
         }},
    };
    start();
    for (const auto &road : roads) {
        SCOPED_TRACE(road.road);
        validate345();
        road.pick850();
        ASSERT_EQ(amount()->text(), QStringLiteral("850,00"));
        EXPECT_EQ(francLine()->text(), k850);
        // "Valider" says the same.
        amount()->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(francLine()->text(), k850);
        EXPECT_TRUE(francLine()->isVisible());
    }
    EXPECT_EQ(prompter().pending(), 0);
}

// A click on the franc line opens the settings panel on its currency tab; a second one closes it
// and gives the keys back to the amount.
TEST_F(FrancLineTest, AClickOnTheLineOpensTheCurrencyTabAndASecondClosesThePanel)
{
    start();
    validate345();
    auto *hide = w()->ctl<QWidget>("BtnCacherVolet");
    auto *controls = w()->ctl<QAction>("ParamControl");
    QTest::mouseClick(francLine(), Qt::LeftButton);
    EXPECT_EQ(w()->outerHeight(), 592);
    EXPECT_EQ(w()->ctl<QTabWidget>("PageCtrlBase")->currentWidget()->objectName(), QStringLiteral("OngletMonnaie"));
    EXPECT_TRUE(hide->isVisible());
    EXPECT_FALSE(controls->isEnabled());

    QTest::mouseClick(francLine(), Qt::LeftButton);
    EXPECT_EQ(w()->outerHeight(), 420);
    EXPECT_FALSE(hide->isVisible());
    EXPECT_TRUE(controls->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), amount());
    EXPECT_EQ(prompter().pending(), 0);
}

// Each cheque of a debug pass is shown a second before its conversion: the line says the francs of
// the cheque shown, never those of the one before.
TEST_F(FrancLineTest, ADebugSeriesPassShowsTheFrancsOfTheChequeShown)
{
    start();
    validate345();
    writeFile(QStringLiteral("Doc/serie.txt"),
              Cp1252::encode(QStringLiteral("<START>\r\n<BEN>Un</BEN><SOM>850</SOM><PRINT>\r\n"
                                            "<BEN>Deux</BEN><SOM>345</SOM><PRINT>\r\n</END>\r\n")));
    w()->ctl<QLineEdit>("edtPathSA")->setText(path(QStringLiteral("Doc/serie.txt")));
    prompter().expectMessage(QStringLiteral("Lancer le mode de débuggage rapide ?"), B::Yes);
    prompter().expectMessage(QStringLiteral("simulant l'impression de 2 chèques."), B::Ok);
    bool ran = false;
    ModalDriver driver;
    driver.thenOn<TSerieAutomatique>([&](TSerieAutomatique *r) {
        ran = true;
        QTest::mouseClick(r->findChild<QPushButton *>(QStringLiteral("BtnPrintChq_DEBUG")), Qt::LeftButton);
        auto *loop = r->findChild<QTimer *>(QStringLiteral("TimerBoucle"));
        const struct {
            const char *amount;
            QString line;
        } steps[] = {{"850", k850}, {"345", k345}};
        for (const auto &step : steps) {
            SCOPED_TRACE(step.amount);
            EXPECT_EQ(amount()->text(), QString::fromLatin1(step.amount));
            EXPECT_EQ(francLine()->text(), step.line);
            // The loop's timer falls due: the cheque shown is converted, then the next one shown.
            ASSERT_TRUE(loop->isActive());
            r->TimerBoucleTimer();
        }
        EXPECT_EQ(francLine()->text(), k345);
        EXPECT_TRUE(francLine()->isVisible());
        QTest::keyClick(r, Qt::Key_Escape);
    });
    trigger("SerieAuto");
    EXPECT_TRUE(ran);
    EXPECT_EQ(prompter().pending(), 0);
}
