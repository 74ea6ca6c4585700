/*
 * Drives the modal list windows for recurring payments and cashing profiles through real keys and
 * clicks, then checks the cheque fields and the files they leave behind. A test queues the prompts
 * it expects, opens the list from its menu item and acts inside the callback; the code after
 * inList runs once the window is closed. Param/ListRec.cfg links the steps: tests put records in
 * it before the list opens and read it again after the list closes. Tabs are chosen by index: 1
 * picks a record, 2 modifies one and 3 deletes one.
 */
#include "app/TMainFormQL.h"
#include "core/face/ListRecFile.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ScriptedPrompter.h"
#include "support/WindowFromMenu.h"

#include "support/TypedText.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QLineEdit>
#include <QImage>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

#include <functional>

using B = Prompter::Button;

namespace {

// This bank and account choice decides the key prefix in the settings file: the back's first line
// is later looked up under AXACpt1DosChqL1.
const QByteArray kAxa = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n";

class ListWindowTest : public MainWindowFixture
{
protected:
    // Settings are given before create() so that the window starts with them. Focus ends on the
    // amount field, so keys sent to the focused widget have a known target.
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
        // If the menu item opened nothing, the callback's expectations would never run and the
        // test could pass without checking them; the returned flag turns that into a failure.
        EXPECT_TRUE(actInWindowFromMenu(w(), QString::fromLatin1(item), act)) << item << " opened no modal window";
    }
    // The check is EXPECT and not ASSERT because a function that returns a value cannot use the
    // fatal form. It names the missing widget in the failure.
    template <typename T> static T *child(QDialog *d, const char *name)
    {
        T *c = d->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    // Goes through the typed keys and the button instead of setting texts, so the key filter and
    // the completion of the amount both take part: "650" ends up as "650,00".
    static void addRecord(QDialog *d, const QString &c1, const QString &c2, const QString &c3)
    {
        typeText(child<QLineEdit>(d, "EditAdd1"), c1);
        typeText(child<QLineEdit>(d, "EditAdd2"), c2);
        typeText(child<QLineEdit>(d, "EditAdd3"), c3);
        QTest::mouseClick(child<QPushButton>(d, "btnValidateSaisie"), Qt::LeftButton);
    }
    // Sends a plain click before the double click, as a real mouse does. Events go to the viewport
    // because that is the widget of an item view that receives the mouse, and visualItemRect gives
    // its coordinates.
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
        // Two rows come before the records, so one record makes three rows. Record n is at row n +
        // 2: the first is row 2 and the second row 3.
        ASSERT_EQ(list->count(), 3);
        EXPECT_EQ(list->item(0)->text(), "Titre\tLibellé\tSomme");
        EXPECT_EQ(list->item(2)->text(), "Loyer\tM. Durand\t650,00");
        EXPECT_EQ(child<QStatusBar>(d, "StatusBarPRChoix")->currentMessage(),
                  "Cette liste comporte une seule ligne de paiement récurrent");
        dblClickRow(list, 0); // a header line does nothing
        EXPECT_TRUE(d->isVisible());
        // A double click on a record both fills the cheque and closes the window, so inList has
        // nothing left to close.
        dblClickRow(list, 2);
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(w()->ctl<QLineEdit>("EditBeneficiaire")->text(), "M. Durand");
    EXPECT_EQ(w()->PayeeCopy, "M. Durand");
    EXPECT_EQ(w()->ctl<QLineEdit>("EditSaisieSomme")->text(), "650,00");
    // The amount is read back from the file after the window has closed, in its completed form.
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").col3, QStringList{"650,00"});

    prompter().expectMessage("Confirmez-vous la suppression de la ligne suivante ?\r\n\r\nLoyer   -   M. Durand   -   "
                             "650,00",
                             B::Yes);
    // Queued after the confirmation because it can only come once the last record is gone.
    prompter().expectMessage("La liste de paiements récurrents est vide.", B::Ok);
    inList("ListPaieRecur", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(3);
        dblClickRow(child<QListWidget>(d, "listboxDel"), 2);
    });
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").size(), 0);
    // The window position is kept in its own section, so it exists even when the list has no
    // record left.
    EXPECT_TRUE(ListRecFile::readPosition("ListRecur"));
}

// A stored recurring payment whose payee the cheque's field cannot hold is refused whole, by
// name: neither its payee cut to 117 characters nor its amount reaches the cheque.
TEST_F(ListWindowTest, ARecurringPaymentWithAPayeeTooLongIsRefused)
{
    // 12 characters plus 118 make 130, well over the 117 that the payee field holds.
    const QByteArray longPayee = "Association " + QByteArray(118, 'x');
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Cotisation\r\nCol20=" + longPayee + "\r\nCol30=85,00\r\n");
    start();
    const QString amountBefore = w()->ctl<QLineEdit>("EditSaisieSomme")->text();
    // The first 40 characters are enough to show that the message names the payee being refused.
    prompter().expectMessage(QString::fromLatin1(longPayee.left(40)), B::Ok);
    inList("ListPaieRecur", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(1);
        dblClickRow(child<QListWidget>(d, "listboxPRChoix"), 2);
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(w()->ctl<QLineEdit>("EditBeneficiaire")->text(), QString());
    EXPECT_EQ(w()->PayeeCopy, QString());
    // Compared with the text saved before the list opened, because a refusal must leave the amount
    // as it was and not merely empty it.
    EXPECT_EQ(w()->ctl<QLineEdit>("EditSaisieSomme")->text(), amountBefore);
}

TEST_F(ListWindowTest, TheAmountFieldFiltersItsKeys)
{
    start();
    struct Case {
        const char *keys;
        bool three;
        const char *text;
    };
    // A typed point becomes a comma, letters and a second comma are dropped, and digits past the
    // allowed decimals are ignored: "12,555" stops at "12,55", while three decimals let "1,2345"
    // reach "1,234". A digit after a leading zero gets a comma before it, so "05" gives "0,5".
    const Case cases[] = {{"12.5", false, "12,5"}, {"12,555", false, "12,55"}, {"ab7", false, "7"},
                          {"05", false, "0,5"},    {"12,5,", false, "12,5"},   {"1,2345", true, "1,234"}};
    inList("ListPaieRecur", [&](QDialog *d) {
        auto *amount = child<QLineEdit>(d, "EditAdd3");
        for (const Case &c : cases) {
            // The box belongs to the main window and changes while the list is open, so the filter
            // has to follow the current mode and not the one at opening.
            w()->ctl<QCheckBox>("cb3decimal")->setChecked(c.three);
            amount->clear();
            typeText(amount, QString::fromLatin1(c.keys));
            EXPECT_EQ(amount->text(), c.text) << c.keys;
        }
        // Missing fields: both messages, nothing added.
        amount->clear();
        typeText(child<QLineEdit>(d, "EditAdd1"), "Titre");
        // A title alone does not enable the button, so no incomplete record can be added by a
        // click.
        EXPECT_FALSE(child<QPushButton>(d, "btnValidateSaisie")->isEnabled());
    });
    // The last case left the three-decimal mode on.
    w()->ctl<QCheckBox>("cb3decimal")->setChecked(false);
    EXPECT_EQ(ListRecFile::read("GESTILISTREC").size(), 0);
}

TEST_F(ListWindowTest, AModifiedTitleIsConfirmedAndKept)
{
    start();
    // Written after the main window has started: the list reads its records when it is opened, so
    // the file only has to be there before inList.
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=EDF\r\nCol20=M. Durand\r\nCol21=EDF SA\r\n"
                                   "Col30=650,00\r\nCol31=80,00\r\n");
    // The prompts are queued in the order of the two clicks: the first click has no chosen record,
    // the second replaces the title.
    prompter().expectMessage("Indice cbb1_Benef hors-limite : ", B::Ok);
    prompter().expectMessage("Confirmez-vous le remplacement du titre ?\r\n\r\nEDF\r\n\r\n       par le nouveau titre "
                             ":\r\n\r\nElectricite",
                             B::Yes);
    inList("ListPaieRecur", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(2);
        auto *title = child<QComboBox>(d, "cbb1_Titre");
        EXPECT_EQ(title->currentText(), "Loyer");
        // A drop-down list until a record is chosen in it.
        EXPECT_FALSE(title->isEditable());
        // No record chosen yet.
        child<QPushButton>(d, "btnModif1")->setEnabled(true);
        // The button was enabled by hand so that this click reaches its handler without a choice;
        // the handler answers with the index message and changes nothing.
        QTest::mouseClick(child<QPushButton>(d, "btnModif1"), Qt::LeftButton);
        title->setFocus();
        // Down moves from record 0 to record 1, and the payee box follows to the same record. The
        // key goes to whichever widget has the focus, since an editable combo box hands it to its
        // inner line edit.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        EXPECT_EQ(child<QComboBox>(d, "cbb2_Benef")->currentText(), "EDF SA");
        ASSERT_TRUE(title->isEditable());
        title->lineEdit()->selectAll();
        typeText("Electricite");
        ASSERT_TRUE(child<QPushButton>(d, "btnModif1")->isEnabled());
        QTest::mouseClick(child<QPushButton>(d, "btnModif1"), Qt::LeftButton);
        // Once the title is replaced there is nothing left to confirm, so the button is disabled
        // again.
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
    // F2 turns the cheque to its back, the condition for the same double click to fill the lines
    // this time.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    inList("ppmListProfEncais", [&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), "Liste des profils d'encaissement");
        child<QTabWidget>(d, "PageCtrl_PE")->setCurrentIndex(1);
        dblClickRow(child<QListWidget>(d, "listboxPEChoix"), 2);
    });
    EXPECT_EQ(w()->ctl<QLineEdit>("EditDosLigne1")->text(), "Nom          : Jean Martin");
    EXPECT_EQ(w()->ctl<QLineEdit>("EditDosLigne2")->text(), "N° de compte : 0123456");
    // Only the label is compared because the date after it is not fixed by the test.
    EXPECT_TRUE(w()->ctl<QLineEdit>("EditDosLigne3")->text().startsWith("Date         : "));
    EXPECT_EQ(w()->ctl<QLineEdit>("EditDosLigne4")->text(), "Signature    :");
    // F3 comes before the settings file is read, which must then hold the first line of the back.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F3);
    EXPECT_EQ(IniFile(QStringLiteral("%1Param/Quilpar.ini").arg(programFolder()))
                  .ReadString("DOS CHEQUE", "AXACpt1DosChqL1", {}),
              "Nom          : Jean Martin");
}

// The amount box of "Modifier" takes the keys it receives through the same filter as "Ajouter";
// what "Oui" stores is the filtered amount, completed to its decimals.
TEST_F(ListWindowTest, TheModifyAmountBoxFiltersTheKeysItReceives)
{
    start();
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=EDF\r\nCol20=M. Durand\r\nCol21=EDF SA\r\n"
                                   "Col30=650,00\r\nCol31=80,00\r\n");
    // The new amount is expected as 1215,50 although the last keys typed are "1215.5": the point
    // becomes a comma and the missing decimal is added before the question is asked.
    prompter().expectMessage("Confirmez-vous le remplacement de la somme en chiffres ?\r\n\r\n80,00\r\n\r\n       par "
                             "la nouvelle somme :\r\n\r\n1215,50",
                             B::Yes);
    inList("ListPaieRecur", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(2);
        child<QComboBox>(d, "cbb1_Titre")->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        auto *amount = child<QComboBox>(d, "cbb3_Somme");
        ASSERT_EQ(amount->currentText(), "80,00");
        const struct {
            // The last case matters beyond the loop: its text stays in the box and is what the
            // button then stores.
            const char *keys, *text;
        } cases[] = {{"12,5015", "12,50"}, {"85,0099", "85,00"}, {"ab7", "7"}, {"05", "0,5"}, {"1215.5", "1215,5"}};
        for (const auto &c : cases) {
            amount->setFocus();
            // Selecting everything makes the next keys replace the previous case instead of being
            // added to it.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
            typeText(QString::fromLatin1(c.keys));
            EXPECT_EQ(amount->currentText(), c.text) << c.keys;
        }
        auto *modify = child<QPushButton>(d, "btnModif3");
        ASSERT_TRUE(modify->isEnabled());
        QTest::mouseClick(modify, Qt::LeftButton);
        EXPECT_EQ(amount->currentText(), "1215,50");
    });
    EXPECT_EQ(prompter().pending(), 0);
    // Only record 1 gets the new amount; record 0 keeps its own in the line just before.
    EXPECT_TRUE(readFile("Param/ListRec.cfg").contains("Col30=650,00\r\nCol31=1215,50\r\n"))
        << readFile("Param/ListRec.cfg").toStdString();
}

// A paste passes by the key filter: what is no amount of the decimal mode is refused when it
// would be stored, and the file keeps its records.
TEST_F(ListWindowTest, APastedTextThatIsNoAmountIsNeverStored)
{
    start();
    const QByteArray file = "[GESTILISTREC]\r\nCol10=Loyer\r\nCol20=M. Durand\r\nCol30=650,00\r\n";
    writeFile("Param/ListRec.cfg", file);
    inList("ListPaieRecur", [&](QDialog *d) {
        typeText(child<QLineEdit>(d, "EditAdd1"), QStringLiteral("Gaz"));
        typeText(child<QLineEdit>(d, "EditAdd2"), QStringLiteral("Compagnie du gaz"));
        auto *amount = child<QLineEdit>(d, "EditAdd3");
        // One text for each way to fail: too many decimals, no figure, more than one comma.
        for (const char *pasted : {"85,0099", "abc", "1,2,3"}) {
            SCOPED_TRACE(pasted);
            amount->setFocus();
            amount->clear();
            QApplication::clipboard()->setText(QString::fromLatin1(pasted));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
            // The paste must arrive unfiltered. If the field had cut "85,0099" to "85,00", the
            // refusal below would not be put to the test.
            ASSERT_EQ(amount->text(), QString::fromLatin1(pasted));
            prompter().expectMessage("Saisie incorrecte !", B::Ok);
            QTest::mouseClick(child<QPushButton>(d, "btnValidateSaisie"), Qt::LeftButton);
            EXPECT_EQ(prompter().pending(), 0);
        }
    });
    // Only the beginning is compared, which leaves room for the window position section after the
    // records.
    EXPECT_TRUE(readFile("Param/ListRec.cfg").startsWith(file)) << readFile("Param/ListRec.cfg").toStdString();
}

namespace {

// Where the columns of a drawn line begin: the first ink after the line's start and after every
// blank stretch wider than a word space.
QList<int> columnStarts(const QImage &image, const QRect &row)
{
    // Sampled near the right edge at mid-height, where the row is expected to have no text.
    const QColor background = image.pixelColor(row.right() - 2, row.center().y());
    auto ink = [&](int x) {
        for (int y = row.top(); y <= row.bottom(); ++y) {
            const QColor c = image.pixelColor(x, y);
            // The three channel differences are added up. Black on white gives 765 and counts as
            // ink, while a pale grey of 220 gives 3 x 35 = 105 and does not, so faint smoothing at
            // the edge of a letter is ignored.
            if (std::abs(c.red() - background.red()) + std::abs(c.green() - background.green()) +
                    std::abs(c.blue() - background.blue()) >
                150)
                return true;
        }
        return false;
    };
    QList<int> starts;
    // Starts far above the limit so that the first ink of the row opens a column, however close it
    // is to the left edge.
    int blank = 1000;
    for (int x = row.left(); x < row.right(); ++x) {
        if (ink(x)) {
            // A column opens after at least 16 blank pixels. With ink ending at x = 40, ink at 57
            // opens a new column, while ink at 56 still belongs to the same one.
            if (blank > 15)
                starts << x;
            blank = 0;
        } else {
            ++blank;
        }
    }
    return starts;
}

} // namespace

// The "Choisir" and "Supprimer" lists set their columns at fixed tab stops: a long title does not
// push its payee and amount out of line.
TEST_F(ListWindowTest, TheListsLineUpTheirColumns)
{
    start();
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=Abonnement annuel\r\nCol20=M. Durand\r\n"
                                   "Col21=EDF\r\nCol30=650,00\r\nCol31=80,00\r\n");
    inList("ListPaieRecur", [&](QDialog *d) {
        for (const auto &[tab, name] : {std::pair{1, "listboxPRChoix"}, std::pair{3, "listboxDel"}}) {
            SCOPED_TRACE(name);
            child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(tab);
            auto *list = child<QListWidget>(d, name);
            // A highlighted row would change the colours that columnStarts compares, so neither a
            // selection nor a current row may remain.
            list->clearSelection();
            list->setCurrentRow(-1);
            QCoreApplication::processEvents(); // the list lays its rows out
            const QImage image = list->viewport()->grab().toImage();
            // Rows 2 and 3 hold the short title "Loyer" and the long "Abonnement annuel", the pair
            // that would drift apart without fixed stops.
            const QList<int> a = columnStarts(image, list->visualItemRect(list->item(2)));
            const QList<int> b = columnStarts(image, list->visualItemRect(list->item(3)));
            ASSERT_EQ(a.size(), 3);
            ASSERT_EQ(b.size(), 3);
            // One pixel of tolerance, because different first letters do not begin their ink at
            // exactly the same distance from the stop.
            EXPECT_NEAR(a[1], b[1], 1);
            EXPECT_NEAR(a[2], b[2], 1);
            // 152 dialog units are 38 average characters: far past the longest title here.
            EXPECT_GT(a[1] - a[0], 150);
            const QList<int> header = columnStarts(image, list->visualItemRect(list->item(0)));
            ASSERT_EQ(header.size(), 3);
            EXPECT_NEAR(header[1], a[1], 1);
        }
    });
}

// The texts of both windows are stored in Windows-1252: what it cannot hold is refused as typed.
TEST_F(ListWindowTest, TheFieldsRefuseCharactersOutsideTheCodePage)
{
    start();
    prompter().expectMessage("La ligne suivante est désormais mémorisée", B::Ok);
    inList("ListPaieRecur", [&](QDialog *d) {
        const QString typed[3] = {QStringLiteral("Fournisseur \u65E5"),
                                  QStringLiteral("\u0141\u00F3d\u017A \u2013 SA\u65E5\u672C"), QStringLiteral("12")};
        for (int c = 0; c < 3; ++c) {
            typeText(child<QLineEdit>(d, QStringLiteral("EditAdd%1").arg(c + 1).toLatin1().constData()), typed[c]);
        }
        QTest::mouseClick(child<QPushButton>(d, "btnValidateSaisie"), Qt::LeftButton);

        // A successful add empties the entry, ready for another record.
        EXPECT_EQ(child<QLineEdit>(d, "EditAdd1")->text(), "");
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(2);
        auto *title = child<QComboBox>(d, "cbb1_Titre");
        title->setFocus();
        // The only record is already shown, so Down would have no other one to move to. F4 opens
        // the drop-down and Return chooses the record from there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_F4);
        ASSERT_TRUE(title->view()->isVisible());
        QTest::keyClick(title->view(), Qt::Key_Return);
        auto *payee = child<QComboBox>(d, "cbb2_Benef");
        ASSERT_TRUE(payee->isEnabled());
        payee->setFocus();
        // Puts the caret after the existing payee so that the typed text is appended. Of its three
        // characters only the space and the x are accepted.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);
        typeText(QStringLiteral(" \u0141x"));
        EXPECT_EQ(payee->currentText(), QStringLiteral("\u00F3d \u2013 SA x"));
    });
    const QByteArray file = readFile("Param/ListRec.cfg");
    // The payee is stored without the " x" typed later, since no modify button was clicked. The
    // literal is cut after \xF3 because the following d is a hexadecimal digit and would be taken
    // into the escape.
    EXPECT_TRUE(file.contains("Col10=Fournisseur \r\nCol20=\xF3"
                              "d \x96 SA\r\nCol30=12,00\r\n"))
        << file.toStdString();
    // A question mark is the usual substitute for a character an encoding lacks; finding one would
    // mean a refused character had got through.
    EXPECT_FALSE(file.contains('?')) << file.toStdString();
}

TEST_F(ListWindowTest, AListThatCannotBeSavedOnAFullDiskIsToldAndTheFileStaysAsItWas)
{
    const QByteArray old = "[GESTILISTREC]\r\nCol10=Loyer\r\nCol20=M. Durand\r\nCol30=650,00\r\n";
    writeFile(QStringLiteral("Param/ListRec.cfg"), old);
    start();
    // The record is announced when it is added and the failure only when the window closes and
    // saves, hence this order.
    prompter().expectMessage("La ligne suivante est désormais mémorisée", B::Ok);
    prompter().expectMessage("La liste n'a pas pu être enregistrée dans le fichier", B::Ok);
    inList("ListPaieRecur", [&](QDialog *d) {
        // The list file cannot grow while the window saves it on closing.
        ScopedFileSizeLimit full(old.size());
        addRecord(d, "Gaz", "Compagnie du gaz", "42");
        QTest::keyClick(d, Qt::Key_Escape);
        // A failed save does not keep the window open.
        EXPECT_FALSE(d->isVisible());
    });
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(prompter().prompts().constLast().text.contains(path(QStringLiteral("Param/ListRec.cfg"))));
    EXPECT_EQ(readFile(QStringLiteral("Param/ListRec.cfg")), old);
    // The pattern also matches longer names and hidden files, so a partial copy left beside the
    // list would show up here.
    EXPECT_EQ(
        QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("*ListRec.cfg*")}, QDir::Files | QDir::Hidden),
        QStringList{QStringLiteral("ListRec.cfg")});
}

// Deleting a recurring payment takes the payee again from the cheque, whose field carries the fill
// after a conversion: the copy that printing, the journal and the payee list read keeps the payee
// as typed.
TEST_F(ListWindowTest, DeletingARecordAfterAConversionKeepsThePayeeAsTyped)
{
    start();
    writeFile("Param/ListRec.cfg", "[GESTILISTREC]\r\nCol10=Loyer\r\nCol11=EDF\r\nCol20=M. Durand\r\nCol21=EDF SA\r\n"
                                   "Col30=650,00\r\nCol31=80,00\r\n");
    auto *payee = w()->ctl<QLineEdit>("EditBeneficiaire");
    typeText(payee, QStringLiteral("Boulangerie Dupont"));
    auto *amount = w()->ctl<QLineEdit>("EditSaisieSomme");
    typeOver(amount, QStringLiteral("12"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    // Makes sure the conversion has really added the fill to the field; without it the check on
    // the copy would prove nothing.
    ASSERT_TRUE(payee->text().startsWith(QStringLiteral("Boulangerie Dupont *"))) << payee->text().toStdString();

    prompter().expectMessage("Confirmez-vous la suppression de la ligne suivante ?\r\n\r\nLoyer   -   M. Durand   -   "
                             "650,00",
                             B::Yes);
    inList("ListPaieRecur", [&](QDialog *d) {
        child<QTabWidget>(d, "PageCtrl_PR")->setCurrentIndex(3);
        dblClickRow(child<QListWidget>(d, "listboxDel"), 2);
    });
    EXPECT_EQ(prompter().pending(), 0);
    ASSERT_EQ(ListRecFile::read("GESTILISTREC").size(), 1);
    // The field would give the payee with its asterisks, so the copy must not simply be reloaded
    // from it after the deletion.
    EXPECT_EQ(w()->PayeeCopy, QStringLiteral("Boulangerie Dupont"));
    // Added to the payee list from the face's menu, opened as the right button does.
    EXPECT_TRUE(chooseInContextMenu(w()->ctl<QWidget>("RbPanelFaceCheque"), QStringLiteral("PPMAjoutliste")));
    auto *list = w()->ctl<QComboBox>("cbbListBenef");
    // The payee list takes its entry from the copy: one item, without the fill.
    ASSERT_EQ(list->count(), 1);
    EXPECT_EQ(list->itemText(0), QStringLiteral("Boulangerie Dupont"));
}
