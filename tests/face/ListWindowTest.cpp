#include "app/TMainFormQL.h"
#include "face/ListRecFile.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using B = Prompter::Button;

namespace {

const QByteArray kAxa = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n";

class ListWindowTest : public MainWindowFixture
{
protected:
    void start()
    {
        giveSettings(kAxa);
        ASSERT_TRUE(create());
        show();
        w()->activateWindow();
        w()->ctl<QLineEdit>("EditSaisieSomme")->setFocus();
    }
    // Opens the list from its menu item and acts in the modal window; the window is closed with
    // Escape afterwards when the actions left it open.
    void inList(const char *item, const std::function<void(QDialog *)> &act)
    {
        bool ran = false;
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<QDialog *>(QApplication::activeModalWidget());
            ran = d != nullptr;
            if (!d)
                return;
            QApplication::setActiveWindow(d);
            act(d);
            if (d->isVisible())
                QTest::keyClick(d, Qt::Key_Escape);
        });
        w()->ctl<QAction>(QString::fromLatin1(item))->trigger();
        QApplication::setActiveWindow(w());
        EXPECT_TRUE(ran) << item << " opened no modal window";
    }
    template <typename T> static T *child(QDialog *d, const char *name)
    {
        T *c = d->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    static void typeInto(QWidget *field, const QString &text)
    {
        field->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), text);
    }
    static void addRecord(QDialog *d, const QString &c1, const QString &c2, const QString &c3)
    {
        typeInto(child<QLineEdit>(d, "EditAdd1"), c1);
        typeInto(child<QLineEdit>(d, "EditAdd2"), c2);
        typeInto(child<QLineEdit>(d, "EditAdd3"), c3);
        child<QPushButton>(d, "btnValidateSaisie")->click();
    }
    static void dblClickRow(QListWidget *list, int row)
    {
        const QRect r = list->visualItemRect(list->item(row));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, r.center());
    }
};

} // namespace

TEST_F(ListWindowTest, ARecurringPaymentIsAddedChosenAndDeleted)
{
    start();
    prompter().expectMessage("La ligne suivante est désormais mémorisée :\r\n\r\nLoyer  -  M. Durand  -  650,00",
                             B::Ok);
    inList("ListPaieRecur", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Liste de paiements récurrents");
        addRecord(d, "Loyer", "M. Durand", "650");
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(1);
        auto *list = child<QListWidget>(d, "listboxPRChoix");
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "Titre\tLibellé\tSomme");
        EXPECT_EQ(list->item(2)->text(), "Loyer\tM. Durand\t650,00");
        EXPECT_EQ(child<QStatusBar>(d, "StatusBarPRChoix")->currentMessage(),
                  "Cette liste comporte une seule ligne de paiement récurrent");
        dblClickRow(list, 0); // a header line does nothing
        EXPECT_TRUE(d->isVisible());
        dblClickRow(list, 2);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(w()->ctl<QLineEdit>("EditBeneficiaire")->text(), "M. Durand");
    EXPECT_EQ(w()->PayeeCopy, "M. Durand");
    EXPECT_EQ(w()->ctl<QLineEdit>("EditSaisieSomme")->text(), "650,00");
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").col3, QStringList{"650,00"});

    prompter().expectMessage("Confirmez-vous la suppression de la ligne suivante ?\r\n\r\nLoyer   -   M. Durand   -   "
                             "650,00",
                             B::Yes);
    prompter().expectMessage("La liste de paiements récurrents est vide.", B::Ok);
    inList("ListPaieRecur", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(3);
        dblClickRow(child<QListWidget>(d, "listboxDel"), 2);
    });
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").size(), 0);
    EXPECT_TRUE(ListRecFile::readPosition("ListRecur"));
}

TEST_F(ListWindowTest, TheAmountFieldFiltersItsKeys)
{
    start();
    struct Case {
        const char *keys;
        bool three;
        const char *text;
    };
    const Case cases[] = {{"12.5", false, "12,5"}, {"12,555", false, "12,55"}, {"ab7", false, "7"},
                          {"05", false, "0,5"},    {"12,5,", false, "12,5"},   {"1,2345", true, "1,234"}};
    inList("ListPaieRecur", [&](QDialog *d) {
        auto *amount = child<QLineEdit>(d, "EditAdd3");
        for (const Case &c : cases) {
            w()->ctl<QCheckBox>("cb3decimal")->setChecked(c.three);
            amount->clear();
            typeInto(amount, QString::fromLatin1(c.keys));
            EXPECT_EQ(amount->text(), c.text) << c.keys;
        }
        // Missing fields: both messages, nothing added.
        amount->clear();
        typeInto(child<QLineEdit>(d, "EditAdd1"), "Titre");
        EXPECT_FALSE(child<QPushButton>(d, "btnValidateSaisie")->isEnabled());
    });
    w()->ctl<QCheckBox>("cb3decimal")->setChecked(false);
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").size(), 0);
}

TEST_F(ListWindowTest, AModifiedTitleIsConfirmedAndKept)
{
    start();
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=EDF\r\nCol20=M. Durand\r\nCol21=EDF SA\r\n"
                                   "Col30=650,00\r\nCol31=80,00\r\n");
    prompter().expectMessage("Indice cbb1_Benef hors-limite : ", B::Ok);
    prompter().expectMessage("Confirmez-vous le remplacement du titre ?\r\n\r\nEDF\r\n\r\n       par le nouveau titre "
                             ":\r\n\r\nElectricite",
                             B::Yes);
    inList("ListPaieRecur", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(2);
        auto *title = child<QComboBox>(d, "cbb1_Titre");
        EXPECT_EQ(title->currentText(), "Loyer");
        // No record chosen yet.
        child<QPushButton>(d, "btnModif1")->setEnabled(true);
        child<QPushButton>(d, "btnModif1")->click();
        title->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(child<QComboBox>(d, "cbb2_Benef")->currentText(), "EDF SA");
        title->lineEdit()->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), "Electricite");
        ASSERT_TRUE(child<QPushButton>(d, "btnModif1")->isEnabled());
        child<QPushButton>(d, "btnModif1")->click();
        EXPECT_FALSE(child<QPushButton>(d, "btnModif1")->isEnabled());
    });
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").col1, QStringList({"Loyer", "Electricite"}));
}

TEST_F(ListWindowTest, AProfileFillsTheBackOnlyWhileTheBackIsShown)
{
    start();
    writeFile("Param/ListRec.cfg", "[GESTILISTDOS]\r\nCol10=Perso\r\nCol20=Jean Martin\r\nCol30=0123456\r\n");
    // Face shown: the window only closes.
    inList("ppmListProfEncais", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PE")->setCurrentIndex(1);
        dblClickRow(child<QListWidget>(d, "listboxPEChoix"), 2);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(w()->ctl<QLineEdit>("EditDosLigne1")->text(), "");

    w()->ctl<QLineEdit>("EditSaisieSomme")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    inList("ppmListProfEncais", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Liste des profils d'encaissement");
        child<QTabWidget>(d, "PageCtrl_PE")->setCurrentIndex(1);
        dblClickRow(child<QListWidget>(d, "listboxPEChoix"), 2);
    });
    EXPECT_EQ(w()->ctl<QLineEdit>("EditDosLigne1")->text(), "Nom          : Jean Martin");
    EXPECT_EQ(w()->ctl<QLineEdit>("EditDosLigne2")->text(), "N° de compte : 0123456");
    EXPECT_TRUE(w()->ctl<QLineEdit>("EditDosLigne3")->text().startsWith("Date         : "));
    EXPECT_EQ(w()->ctl<QLineEdit>("EditDosLigne4")->text(), "Signature    :");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(IniFile(QStringLiteral("%1Param/Quilpar.ini").arg(programFolder()))
                  .ReadString("DOS CHEQUE", "AXACpt1DosChqL1", {}),
              "Nom          : Jean Martin");
}

TEST_F(ListWindowTest, AListThatCannotBeSavedOnAFullDiskIsToldAndTheFileStaysAsItWas)
{
    const QByteArray old = "[GESTILISTREC]\r\nCol10=Loyer\r\nCol20=M. Durand\r\nCol30=650,00\r\n";
    writeFile(QStringLiteral("Param/ListRec.cfg"), old);
    start();
    prompter().expectMessage("La ligne suivante est désormais mémorisée", B::Ok);
    prompter().expectMessage("La liste n'a pas pu être enregistrée dans le fichier", B::Ok);
    inList("ListPaieRecur", [&](QDialog *d) {
        // The list file cannot grow while the window saves it on closing.
        ScopedFileSizeLimit full(old.size());
        addRecord(d, "Gaz", "Compagnie du gaz", "42");
        QTest::keyClick(d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(prompter().prompts().constLast().text.contains(path(QStringLiteral("Param/ListRec.cfg"))));
    EXPECT_EQ(readFile(QStringLiteral("Param/ListRec.cfg")), old);
    EXPECT_EQ(
        QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("ListRec.cfg*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("ListRec.cfg")});
}
