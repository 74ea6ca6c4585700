#include "app/TMainFormQL.h"
#include "face/AmountListText.h"
#include "support/MainWindowFixture.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using B = Prompter::Button;

namespace {
QStringList itemsOf(const QComboBox *combo)
{
    QStringList items;
    for (int i = 0; i < combo->count(); ++i)
        items << combo->itemText(i);
    return items;
}
} // namespace

TEST(AmountListTextTest, AmountsAndOrders)
{
    for (const char *yes : {"10", "9,50", "0,5", "12345678901234,56", "12345678901234567"})
        EXPECT_TRUE(AmountListText::isAmount(QString::fromLatin1(yes))) << yes;
    for (const char *no : {"", ",", "1,2,3", "12a", "-5", "1.5", " 10", "123456789012345678"})
        EXPECT_FALSE(AmountListText::isAmount(QString::fromLatin1(no))) << no;
    EXPECT_EQ(AmountListText::sortedByValue({"10", "9,50", "100", "x"}), (QStringList{"9,50", "10", "100"}));
    EXPECT_EQ(AmountListText::withoutDuplicates({"durand", "Bernard", "Durand", "alain"}),
              (QStringList{"alain", "Bernard", "durand"}));
}

class ChequeListsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        ASSERT_TRUE(create());
        show();
    }

    QAction *item(const char *name) const { return w()->ctl<QAction>(QString::fromLatin1(name)); }
    QComboBox *payees() const { return w()->ctl<QComboBox>("cbbListBenef"); }
    QComboBox *amounts() const { return w()->ctl<QComboBox>("cbbListSom"); }

    QString desktopFile(const char *name, const QByteArray &bytes) const
    {
        QDir().mkpath(home() + QStringLiteral("/Desktop"));
        const QString file = home() + QStringLiteral("/Desktop/") + QString::fromLatin1(name);
        QFile f(file);
        f.open(QIODevice::WriteOnly);
        f.write(bytes);
        return file;
    }

    // Opens the face's context menu as the right button does and closes it again.
    void openContextMenu()
    {
        auto *menu = w()->ctl<QMenu>("cbMenuContextuel");
        QTimer::singleShot(0, menu, [menu] { menu->close(); });
        menu->exec(QPoint(10, 10));
    }
};

TEST_F(ChequeListsTest, AmountImportSkipsWhatIsNoAmountAndSortsByValue)
{
    const QString file =
        desktopFile("sommes.txt", "10\r\n9,50\r\n100\r\n12a\r\n12345678901234567\r\n123456789012345678\r\n\r\n10\r\n");
    prompter()
        .expectOpenFile(home() + QStringLiteral("/Desktop"), file)
        .expectMessage(QStringLiteral("Merci de vérifier, si la somme ci-dessous est bien conforme"), B::Ok)
        .expectMessage(QStringLiteral("2 ligne(s)"), B::Ok);
    item("ImportListSom")->trigger();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(itemsOf(amounts()), (QStringList{"9,50", "10", "100", "12345678901234567"}));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son011.wav")));

    // Stored at close in that order, and nothing but amounts.
    close();
    const QByteArray ini = settingsBytes();
    EXPECT_TRUE(ini.contains("[LISTSOMMES]\r\nLS0=9,50\r\nLS1=10\r\nLS2=100\r\nLS3=12345678901234567\r\n"))
        << ini.toStdString();
}

TEST_F(ChequeListsTest, PayeesAddPickAndEmpty)
{
    openContextMenu();
    EXPECT_FALSE(item("VoirListeBenef")->isEnabled());
    EXPECT_FALSE(item("PPMAjoutliste")->isEnabled());
    auto *payee = w()->ctl<QLineEdit>("EditBeneficiaire");
    payee->setFocus();
    QTest::keyClicks(payee, QStringLiteral("Durand"));
    openContextMenu();
    ASSERT_TRUE(item("PPMAjoutliste")->isEnabled());
    item("PPMAjoutliste")->trigger();
    const QString file = desktopFile("benef.txt", "DURAND\r\nZo\xe9 Martin\r\nAlain\r\n");
    prompter().expectOpenFile(QString(), file);
    item("ImportListBenef")->trigger();
    // The first of two payees that differ only in case stays; sorted without regard to case.
    EXPECT_EQ(itemsOf(payees()), (QStringList{"Alain", "Durand", "Zoé Martin"}));

    // Picked from the drop-down with the keyboard: the payee field and its copy get it.
    payee->clear();
    QTest::mouseClick(w()->ctl<QWidget>("LabelBenef"), Qt::LeftButton);
    ASSERT_TRUE(payees()->view()->isVisible());
    QTest::keyClick(payees()->view(), Qt::Key_End);
    QTest::keyClick(payees()->view(), Qt::Key_Return);
    EXPECT_EQ(payee->text(), QStringLiteral("Zoé Martin"));
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("Zoé Martin"));
    EXPECT_TRUE(payees()->isHidden());

    // "Accord" is no confirmation; an empty answer asks again; "accord" empties.
    prompter()
        .expectInput(QStringLiteral("accord"), QStringLiteral("Accord"))
        .expectMessage(QStringLiteral("Validation refusée de l'effacement de la liste de bénéficiaires."), B::Ok)
        .expectInput(QStringLiteral("accord"), QString())
        .expectInput(QStringLiteral("accord"), QStringLiteral("accord"))
        .expectMessage(QStringLiteral("Votre liste de bénéficiaires est effacée."), B::Ok);
    item("CleanListBenef")->trigger();
    EXPECT_EQ(payees()->count(), 3);
    item("CleanListBenef")->trigger();
    EXPECT_EQ(payees()->count(), 0);
}

TEST_F(ChequeListsTest, OpeningTheMenuLeavesTheClipboardAlone)
{
    QApplication::clipboard()->setText(QStringLiteral("mien"));
    auto *amount = w()->ctl<QLineEdit>("EditSaisieSomme");
    amount->setFocus();
    amount->selectAll();
    QTest::keyClicks(amount, QStringLiteral("12"));
    openContextMenu();
    EXPECT_FALSE(item("PPMPasteSommelettres")->isEnabled()); // words not converted yet
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("mien"));
    // The words line as the conversion leaves it.
    w()->ctl<QLineEdit>("EditPioche")->setText(QStringLiteral("*** DOUZE EUROS\u00A0***"));
    w()->ctl<QLabel>("Label8")->show();
    openContextMenu();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("mien"));
    ASSERT_TRUE(item("PPMPasteSommelettres")->isEnabled());
    item("PPMPasteSommelettres")->trigger();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("DOUZE EUROS"));
}

TEST_F(ChequeListsTest, AmountEditorTakesOnlyAmountsAndSortsOnClose)
{
    amounts()->addItems({"50", "20"});
    bool ran = false;
    QTimer::singleShot(0, w(), [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("GestiSommes"));
        auto *entry = dialog->findChild<QLineEdit *>(QStringLiteral("EditNXSommes"));
        QTest::mouseClick(entry, Qt::LeftButton);
        EXPECT_TRUE(entry->text().isEmpty());
        QTest::keyClicks(entry, QStringLiteral("1x2.3456"));
        EXPECT_EQ(entry->text(), QStringLiteral("12,34"));
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_TRUE(entry->text().isEmpty());
        prompter().expectMessage(QStringLiteral("\"0\" au début d'une somme"), B::Ok);
        QTest::keyClicks(entry, QStringLiteral("0"));
        EXPECT_TRUE(entry->text().isEmpty());
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxGS"));
        EXPECT_EQ(itemsOf(list), (QStringList{"50", "20", "12,34"}));
        QTest::keyClick(dialog, Qt::Key_Escape);
        ran = true;
    });
    item("GererListeSommes")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(itemsOf(amounts()), (QStringList{"12,34", "20", "50"}));
}

TEST_F(ChequeListsTest, PayeeEditorAddsAndDeletesThroughItsWindow)
{
    payees()->addItems({"Bernard", "Durand"});
    bool ran = false;
    QTimer::singleShot(0, w(), [&] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        EXPECT_EQ(dialog->objectName(), QStringLiteral("GestiBenef"));
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Gestion liste de bénéficiaires"));
        auto *entry = dialog->findChild<QLineEdit *>(QStringLiteral("EditNXBenef"));
        auto *add = dialog->findChild<QPushButton *>(QStringLiteral("btnAjouter"));
        auto *remove = dialog->findChild<QPushButton *>(QStringLiteral("btnSupprimer"));
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxGB"));
        EXPECT_EQ(dialog->focusWidget(), entry);
        EXPECT_EQ(entry->text(), QStringLiteral(" Saisir un nom de bénéficiaire à ajouter et ensuite validez ==>"));
        EXPECT_EQ(itemsOf(list), (QStringList{"Bernard", "Durand"}));

        // Enter adds the payee to both lists; the main one stays in alphabetical order.
        QTest::mouseClick(entry, Qt::LeftButton);
        EXPECT_TRUE(entry->text().isEmpty());
        EXPECT_FALSE(add->isEnabled());
        QTest::keyClicks(entry, QStringLiteral("alain"));
        EXPECT_TRUE(add->isEnabled());
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_TRUE(entry->text().isEmpty());
        EXPECT_EQ(itemsOf(list), (QStringList{"Bernard", "Durand", "alain"}));
        EXPECT_EQ(itemsOf(payees()), (QStringList{"alain", "Bernard", "Durand"}));

        // Picking an entry allows its deletion, from both lists.
        EXPECT_FALSE(remove->isEnabled());
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        ASSERT_TRUE(remove->isEnabled());
        EXPECT_EQ(list->currentText(), QStringLiteral("Bernard"));
        QTest::mouseClick(remove, Qt::LeftButton);
        EXPECT_FALSE(remove->isEnabled());
        EXPECT_EQ(itemsOf(list), (QStringList{"Durand", "alain"}));
        EXPECT_EQ(itemsOf(payees()), (QStringList{"alain", "Durand"}));
        QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        EXPECT_FALSE(dialog->isVisible());
        ran = true;
        if (dialog->isVisible())
            dialog->reject();
    });
    item("GestionListeBenef")->trigger();
    EXPECT_TRUE(ran);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}
