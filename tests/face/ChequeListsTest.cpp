#include "app/TMainFormQL.h"
#include "core/face/AmountListText.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ModalDriver.h"

#include "support/TypedText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <functional>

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
    // French order: accented capitals among their letters, not after "Z".
    EXPECT_EQ(AmountListText::withoutDuplicates({"X", "Élodie", "Eric", "zoé", "ÉLODIE", "Ève", "Abel"}),
              (QStringList{"Abel", "Élodie", "Eric", "Ève", "X", "zoé"}));
}

class ChequeListsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startWithFormatChosen();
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
    trigger("ImportListSom");
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(itemsOf(amounts()), (QStringList{"9,50", "10", "100", "12345678901234567"}));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son011.wav")));

    // Stored at close in that order, and nothing but amounts.
    close();
    const QByteArray ini = settingsBytes();
    EXPECT_TRUE(ini.contains("[LISTSOMMES]\r\nLS0=9,50\r\nLS1=10\r\nLS2=100\r\nLS3=12345678901234567\r\n"))
        << ini.toStdString();
}

// A payee list written on Linux is UTF-8: read as such, and a line that the settings file cannot
// hold is left out with one warning.
TEST_F(ChequeListsTest, PayeeImportReadsAUtf8FileAndLeavesOutWhatCannotBeStored)
{
    const QString file =
        desktopFile("benef.txt", QStringLiteral("Société Générale\r\nŁódź Transport\r\nÉlodie\r\n").toUtf8());
    prompter().expectOpenFile(QString(), file).expectMessage(QStringLiteral("Łódź Transport"), B::Ok);
    EXPECT_TRUE(chooseInContextMenu(w()->ctl<QWidget>("RbPanelFaceCheque"), QStringLiteral("ImportListBenef")));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(itemsOf(payees()), (QStringList{"Élodie", "Société Générale"}));
}

TEST_F(ChequeListsTest, PayeesAddPickAndEmpty)
{
    // With no payee typed the item cannot be chosen.
    EXPECT_FALSE(chooseInContextMenu(w()->ctl<QWidget>("RbPanelFaceCheque"), QStringLiteral("PPMAjoutliste")));
    EXPECT_FALSE(item("VoirListeBenef")->isEnabled());
    auto *payee = w()->ctl<QLineEdit>("EditBeneficiaire");
    typeText(payee, QStringLiteral("Durand"));
    ASSERT_TRUE(chooseInContextMenu(w()->ctl<QWidget>("RbPanelFaceCheque"), QStringLiteral("PPMAjoutliste")));
    const QString file = desktopFile("benef.txt", "DURAND\r\nZo\xe9 Martin\r\nAlain\r\n");
    prompter().expectOpenFile(QString(), file);
    EXPECT_TRUE(chooseInContextMenu(w()->ctl<QWidget>("RbPanelFaceCheque"), QStringLiteral("ImportListBenef")));
    // The first of two payees that differ only in case stays; sorted without regard to case.
    EXPECT_EQ(itemsOf(payees()), (QStringList{"Alain", "Durand", "Zoé Martin"}));

    // A click on the "à" label, as the window system delivers it, opens the list and leaves it open
    // once the button is released; then it is picked from with the keyboard.
    payee->clear();
    auto *label = w()->ctl<QWidget>("LabelBenef");
    const QPoint onLabel = label->mapTo(w(), label->rect().center());
    QTest::mousePress(w()->windowHandle(), Qt::LeftButton, {}, onLabel);
    QTest::qWait(50);
    QTest::mouseRelease(w()->windowHandle(), Qt::LeftButton, {}, onLabel);
    settle();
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
    trigger("CleanListBenef");
    EXPECT_EQ(payees()->count(), 3);
    trigger("CleanListBenef");
    EXPECT_EQ(payees()->count(), 0);
}

TEST_F(ChequeListsTest, OpeningTheMenuLeavesTheClipboardAlone)
{
    QApplication::clipboard()->setText(QStringLiteral("mien"));
    type("EditSaisieSomme", QStringLiteral("12"));
    openContextMenu();
    EXPECT_FALSE(item("PPMPasteSommelettres")->isEnabled()); // words not converted yet
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("mien"));
    // The words line as the conversion leaves it.
    w()->ctl<QLineEdit>("EditPioche")->setText(QStringLiteral("*** DOUZE EUROS\u00A0***"));
    w()->ctl<QLabel>("Label8")->show();
    openContextMenu();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("mien"));
    ASSERT_TRUE(item("PPMPasteSommelettres")->isEnabled());
    trigger("PPMPasteSommelettres");
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("DOUZE EUROS"));
}

TEST_F(ChequeListsTest, AmountEditorTakesOnlyAmountsAndSortsOnClose)
{
    amounts()->addItems({"50", "20"});
    ModalDriver driver;
    driver.then(QStringLiteral("GestiSommes"), [&](QDialog *dialog) {
        auto *entry = dialog->findChild<QLineEdit *>(QStringLiteral("EditNXSommes"));
        QTest::mouseClick(entry, Qt::LeftButton);
        EXPECT_TRUE(entry->text().isEmpty());
        typeText(entry, QStringLiteral("1x2.3456"));
        EXPECT_EQ(entry->text(), QStringLiteral("12,34"));
        QTest::keyClick(entry, Qt::Key_Return);
        EXPECT_TRUE(entry->text().isEmpty());
        prompter().expectMessage(QStringLiteral("\"0\" au début d'une somme"), B::Ok);
        typeText(entry, QStringLiteral("0"));
        EXPECT_TRUE(entry->text().isEmpty());
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxGS"));
        EXPECT_EQ(itemsOf(list), (QStringList{"50", "20", "12,34"}));
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    trigger("GererListeSommes");
    EXPECT_EQ(driver.ran(), 1);
    EXPECT_EQ(itemsOf(amounts()), (QStringList{"12,34", "20", "50"}));
}

TEST_F(ChequeListsTest, PayeeEditorAddsAndDeletesThroughItsWindow)
{
    payees()->addItems({"Bernard", "Durand"});
    ModalDriver driver;
    driver.then(QStringLiteral("GestiBenef"), [&](QDialog *dialog) {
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
        typeText(entry, QStringLiteral("alain"));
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
    });
    trigger("GestionListeBenef");
    EXPECT_EQ(driver.ran(), 1);
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

namespace {

// The lists as a previous run stored them in the settings file.
class StoredListsTest : public MainWindowFixture
{
protected:
    void start(const QByteArray &settings)
    {
        giveSettings(settings);
        ASSERT_TRUE(create());
        show();
    }
    QComboBox *payees() const { return w()->ctl<QComboBox>("cbbListBenef"); }
    QComboBox *amounts() const { return w()->ctl<QComboBox>("cbbListSom"); }
    // Opens the list through its menu item and picks a row with the keys.
    void pickFromList(const char *item, QComboBox *list, Qt::Key row)
    {
        trigger(item);
        ASSERT_TRUE(list->view()->isVisible());
        QTest::keyClick(list->view(), row);
        QTest::keyClick(list->view(), Qt::Key_Return);
    }
    void openContextMenu()
    {
        auto *menu = w()->ctl<QMenu>("cbMenuContextuel");
        QTimer::singleShot(0, menu, [menu] { menu->close(); });
        menu->exec(QPoint(10, 10));
    }
    // Triggers the menu item and acts in the modal window it opens, then closes it with Escape.
    void inWindow(const char *item, const std::function<void(QDialog *)> &act)
    {
        ModalDriver driver;
        driver.then([&](QDialog *dialog) {
            act(dialog);
            if (dialog->isVisible())
                QTest::keyClick(dialog->focusWidget(), Qt::Key_Escape);
        });
        trigger(item);
        EXPECT_EQ(driver.ran(), 1) << item;
    }
};

const QByteArray kAxa = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n";

} // namespace

// A section found twice (the file was merged by hand or by an old version) is saved once: the
// entries the user removed do not come back from the second copy.
TEST_F(StoredListsTest, ASectionWrittenTwiceIsSavedOnce)
{
    start(kAxa + "[LISTBENEF]\r\nLB0=Alain\r\nLB1=Bernard\r\nLB2=Durand\r\n[SHOW]\r\nReset=0\r\n"
                 "[LISTBENEF]\r\nLB0=Alain\r\nLB1=Bernard\r\nLB2=Durand\r\nLB3=Martin\r\n");
    EXPECT_EQ(itemsOf(payees()), (QStringList{"Alain", "Bernard", "Durand"}));
    inWindow("GestionListeBenef", [&](QDialog *dialog) {
        auto *list = dialog->findChild<QComboBox *>(QStringLiteral("ComboBoxGB"));
        list->setFocus();
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(list->currentText(), QStringLiteral("Bernard"));
        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("btnSupprimer")), Qt::LeftButton);
    });
    close();
    const QByteArray ini = settingsBytes();
    EXPECT_EQ(ini.count("[LISTBENEF]"), 1) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[LISTBENEF]\r\nLB0=Alain\r\nLB1=Durand\r\n")) << ini.toStdString();
    EXPECT_FALSE(ini.contains("Bernard")) << ini.toStdString();
    EXPECT_FALSE(ini.contains("Martin")) << ini.toStdString();
    EXPECT_TRUE(ini.contains("[SHOW]\r\n")) << ini.toStdString();

    ASSERT_TRUE(create());
    EXPECT_EQ(itemsOf(payees()), (QStringList{"Alain", "Durand"}));
}

// Only amounts come back from the file: what is no amount is told once and not stored again.
TEST_F(StoredListsTest, StoredEntriesThatAreNoAmountsAreDropped)
{
    prompter().expectMessage(QStringLiteral("contenait 3 entrée(s) qui ne sont pas des sommes"), B::Ok);
    start("[LISTSOMMES]\r\nLS0=9,50\r\nLS1=abc\r\nLS2=10\r\nLS3=1,2,3\r\nLS4=\r\nLS5=100\r\n");
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(itemsOf(amounts()), (QStringList{"9,50", "10", "100"}));
    close();
    EXPECT_TRUE(settingsBytes().contains("[LISTSOMMES]\r\nLS0=9,50\r\nLS1=10\r\nLS2=100\r\n"))
        << settingsBytes().toStdString();
    // A clean list starts without a word.
    ASSERT_TRUE(create());
    EXPECT_EQ(amounts()->count(), 3);
}

// An amount picked from the list goes through the conversion's own refusal of extra decimals,
// whatever they are: "12,001" is not "Douze euros".
TEST_F(StoredListsTest, APickedAmountWithExtraDecimalsIsRefused)
{
    start(kAxa + "[LISTSOMMES]\r\nLS0=12,001\r\nLS1=12,5\r\n");
    typeText(edit("EditBeneficiaire"), QStringLiteral("Dupont"));
    // With the giant display on (as it starts), a picked amount is converted at once.
    ASSERT_TRUE(w()->ctl<QRadioButton>("rbOkBigChiffres")->isChecked());
    auto pick = [&](Qt::Key row) { pickFromList("VoirListeSommes", amounts(), row); };
    prompter().expectMessage(QStringLiteral("Aucun chèque ne sera imprimé"), B::Ok);
    pick(Qt::Key_Home);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("12,001"));
    EXPECT_TRUE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());
    EXPECT_TRUE(w()->ctl<QWidget>("Label8")->isHidden());
    // "Valider" (Enter) refuses it the same way.
    prompter().expectMessage(QStringLiteral("Aucun chèque ne sera imprimé"), B::Ok);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("12,001"));
    EXPECT_TRUE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());

    pick(Qt::Key_End);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("12,50"));
    EXPECT_TRUE(w()->ctl<QLabel>("Label8")->text().contains(QStringLiteral("DOUZE EUROS ET CINQUANTE")));
    EXPECT_FALSE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());
}

// A stored payee longer than the cheque's payee field is refused by name when picked: the field
// would keep its first 117 characters while the journal and the stub took it whole.
TEST_F(StoredListsTest, APickedPayeeTooLongForTheChequeIsRefused)
{
    const QByteArray longPayee = "Association " + QByteArray(118, 'x');
    start(kAxa + "[LISTBENEF]\r\nLB0=" + longPayee + "\r\nLB1=" + QByteArray(117, 'y') + "\r\n");
    typeText(edit("EditBeneficiaire"), QStringLiteral("Dupont"));
    auto pick = [&](Qt::Key row) { pickFromList("VoirListeBenef", payees(), row); };
    prompter().expectMessage(QString::fromLatin1(longPayee.left(40)), B::Ok);
    pick(Qt::Key_Home);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(edit("EditBeneficiaire")->text(), QStringLiteral("Dupont"));
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("Dupont"));

    pick(Qt::Key_End);
    EXPECT_EQ(edit("EditBeneficiaire")->text(), QString(117, QLatin1Char('y')));
    EXPECT_EQ(w()->PayeeCopy, QString(117, QLatin1Char('y')));
}

// A stored amount longer than the amount field is refused by name when picked: the field would
// keep its first 14 characters, which in three-decimal mode are another amount it converts.
TEST_F(StoredListsTest, APickedAmountTooLongForTheFieldIsRefused)
{
    start(kAxa + "[SHOW]\r\nThreeDecimal=1\r\n[LISTSOMMES]\r\nLS0=2000000000,0015\r\nLS1=2000000000,001\r\n");
    typeText(edit("EditBeneficiaire"), QStringLiteral("Dupont"));
    ASSERT_TRUE(w()->ctl<QCheckBox>("cb3decimal")->isChecked());
    const QString before = edit("EditSaisieSomme")->text();
    auto pick = [&](Qt::Key row) { pickFromList("VoirListeSommes", amounts(), row); };
    prompter().expectMessage(QStringLiteral("« 2000000000,0015 »"), B::Ok);
    pick(Qt::Key_Home);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), before);
    EXPECT_TRUE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());

    pick(Qt::Key_End);
    EXPECT_EQ(edit("EditSaisieSomme")->text(), QStringLiteral("2000000000,001"));
    EXPECT_FALSE(w()->ctl<QWidget>("BtnPrintCheque")->isHidden());
}

// After a conversion the payee field carries its fill; the list keeps the name as it was typed.
TEST_F(StoredListsTest, ThePayeeListTakesThePayeeAsTyped)
{
    start(kAxa);
    typeText(edit("EditBeneficiaire"), QStringLiteral("Boulangerie Dupont"));
    edit("EditSaisieSomme")->selectAll();
    typeText(edit("EditSaisieSomme"), QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(edit("EditBeneficiaire")->text().startsWith(QStringLiteral("Boulangerie Dupont *")))
        << edit("EditBeneficiaire")->text().toStdString();
    EXPECT_TRUE(chooseInContextMenu(w()->ctl<QWidget>("RbPanelFaceCheque"), QStringLiteral("PPMAjoutliste")));
    EXPECT_EQ(itemsOf(payees()), QStringList{"Boulangerie Dupont"});
    close();
    EXPECT_TRUE(settingsBytes().contains("[LISTBENEF]\r\nLB0=Boulangerie Dupont\r\n")) << settingsBytes().toStdString();
}

// The editors' entries are stored in Windows-1252: a character it cannot hold is refused as typed.
TEST_F(StoredListsTest, TheEditorsRefuseCharactersOutsideTheCodePage)
{
    start(kAxa);
    inWindow("GestionListeBenef", [&](QDialog *dialog) {
        auto *entry = dialog->findChild<QLineEdit *>(QStringLiteral("EditNXBenef"));
        QTest::mouseClick(entry, Qt::LeftButton);
        typeText(entry, QStringLiteral("\u0141\u00F3d\u017A \u2013 SA\u65E5\u672C"));
        EXPECT_EQ(entry->text(), QStringLiteral("\u00F3d \u2013 SA"));
        QTest::keyClick(entry, Qt::Key_Return);
    });
    close();
    EXPECT_TRUE(settingsBytes().contains("[LISTBENEF]\r\nLB0=\xF3"
                                         "d \x96 SA\r\n"))
        << settingsBytes().toStdString();
}

// "12,34," loses its extra separator as any extra decimal; two separators close together are no amount.
TEST_F(StoredListsTest, TheAmountEditorTrimsWhatFollowsTwoDecimals)
{
    start(kAxa);
    inWindow("GererListeSommes", [&](QDialog *dialog) {
        auto *entry = dialog->findChild<QLineEdit *>(QStringLiteral("EditNXSommes"));
        QTest::mouseClick(entry, Qt::LeftButton);
        const struct {
            const char *keys, *text;
        } cases[] = {{"12,34,", "12,34"}, {"12,34,5", "12,34"}, {"1,23,4", "1,23"}};
        for (const auto &c : cases) {
            entry->clear();
            typeText(entry, QString::fromLatin1(c.keys));
            EXPECT_EQ(entry->text(), QString::fromLatin1(c.text)) << c.keys;
        }
        entry->clear();
        prompter().expectMessage(QStringLiteral("Saisie incorrecte !"), B::Ok);
        typeText(entry, QStringLiteral("12,,"));
        EXPECT_TRUE(entry->text().isEmpty());
    });
    EXPECT_EQ(prompter().pending(), 0);
}
