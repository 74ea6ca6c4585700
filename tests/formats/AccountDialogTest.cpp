/*
 * Drives the account number dialog of the main window by simulated clicks and keys, and checks
 * what it shows, refuses, stores and changes on the window behind it. A test gives a settings text
 * and creates the window from it, then passes openDialog a step that runs while the modal dialog
 * is up, and afterwards reads the settings file and the window's controls. The helpers that search
 * the dialog rely on the shared m_dialog pointer, so they work inside a step, while stored and
 * mainText also work after it. An expected message is queued before the click that raises it,
 * because the answer has to be ready while that click is still being handled.
 */
#include "app/TMainFormQL.h"
#include "areas/formats/TCompteNumero.h"
#include "core/program/SettingsFile.h"
#include "platform/IniFile.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// Adds to the window fixture the handling of one modal dialog at a time, plus readers for the two
// places a result can end up: the settings file and the main window's labels.
class AccountDialogTest : public MainWindowFixture
{
protected:
    // The settings go in before create, so that the window starts from them. ASSERT_TRUE needs a
    // function returning void, and a failure there leaves this helper before show.
    void start(const QByteArray &settings)
    {
        giveSettings(settings);
        ASSERT_TRUE(create());
        show();
    }
    // A left click on the account number panel, the dialog then driven by the step.
    void openDialog(const std::function<void(QDialog *)> &step)
    {
        // The driver gets its step before the click because the dialog is modal: by the time
        // mouseClick returns, the dialog has already come and gone.
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            // Set before the step runs, since in, label, type and click all search this dialog.
            m_dialog = d;
            step(d);
            // A step may close the dialog itself, by Escape, by the quit button or by a deletion.
            // One that leaves it open gets it rejected here, so that the modal loop ends and the
            // click can return.
            if (d->isVisible())
                d->reject();
        });
        QTest::mouseClick(w()->ctl<QWidget>("RbPanelNumeroCpt"), Qt::LeftButton);
        // One click has to bring up one dialog: 0 would mean that the step, with the checks in it,
        // never ran.
        ASSERT_EQ(driver.ran(), 1);
        // The pointer is dropped as soon as the dialog is done, so a later step cannot search the
        // previous one.
        m_dialog = nullptr;
        settle();
    }
    // Searches the dialog's whole widget tree by object name and type. The default QWidget is
    // enough for checks of visibility, enabling and focus, and a name that is not found is
    // reported with its text.
    template <typename T = QWidget> T *in(const char *name) const
    {
        auto *c = m_dialog->findChild<T *>(QString::fromLatin1(name));
        EXPECT_NE(c, nullptr) << name;
        return c;
    }
    QString label(const char *name) const { return in<QLabel>(name)->text(); }
    void type(const char *edit, const QString &keys) { typeText(in(edit), keys); }
    void click(const char *button) { QTest::mouseClick(in(button), Qt::LeftButton); }
    // Reads from the main window and not from the dialog, so it shows what a closed dialog has
    // left there.
    QString mainText(const char *name) const { return w()->ctl<QLabel>(QString::fromLatin1(name))->text(); }
    // Opens the file anew on each call, so it sees what is on disk at that moment. The default
    // "<absent>" tells a missing key from an empty one: a test that expects QString() also asserts
    // that the key is there.
    QString stored(const char *key) const
    {
        return IniFile(SettingsFile::path())
            .ReadString(QStringLiteral("CHOIX BANQUE"), QString::fromLatin1(key), QStringLiteral("<absent>"));
    }

    // Not null only while a step of openDialog runs.
    QDialog *m_dialog = nullptr;
};

// Banque=7 is BNP: the stored choice is the format's index plus 2, and BNP has index 5. Account 3
// has an account number but an empty cheque number, which is the case that sends the focus to the
// account edit.
const QByteArray kBnpAccount2 = "[CHOIX BANQUE]\r\nBanque=7\r\nCompte=2\r\n"
                                "Compte1BNP=11111111111\r\nCheque1BNP=0001001\r\n"
                                "Compte2BNP=22222222222\r\nCheque2BNP=0002002\r\n"
                                "Compte3BNP=33333333333\r\nCheque3BNP=\r\n";

} // namespace

// Opening, choosing another account and typing are all without effect on the file and the window
// as long as nothing is confirmed.
TEST_F(AccountDialogTest, OpensOnTheCurrentAccountWithTheStoredNumbers)
{
    start(kBnpAccount2);
    ASSERT_TRUE(w()->ctl<QRadioButton>("RbRBCpt2")->isChecked());
    openDialog([&](QDialog *d) {
        EXPECT_EQ(d->windowTitle(), QStringLiteral("Numéros de comptes et de chèques..."));
        EXPECT_TRUE(in<QRadioButton>("RbRBCpt2")->isChecked());
        EXPECT_FALSE(in("GroupBoxChoix1a3")->isHidden());
        // BNP has three accounts, so the pages 4 to 6 and 7 to 9 and the three page buttons have
        // no use. isHidden asks about the widget's own state, whatever its parents' is.
        for (const char *hidden : {"GroupBoxChoix4a6", "GroupBoxChoix7a9", "BtnCpt1a3", "BtnCpt4a6", "BtnCpt7a9"})
            EXPECT_TRUE(in(hidden)->isHidden()) << hidden;
        EXPECT_EQ(label("LabelCompte1"), QStringLiteral("11111111111"));
        EXPECT_EQ(label("LabelCheque2"), QStringLiteral("0002002"));
        EXPECT_EQ(label("LabelCompte3"), QStringLiteral("33333333333"));
        EXPECT_EQ(label("LabelBanqueEnCours"), QStringLiteral("BNP PARIBAS"));
        EXPECT_EQ(in<QLineEdit>("EditSaisieCompte")->text(), QStringLiteral("22222222222"));
        // Account 2 has both numbers, so the focus goes to the cheque edit, the number that
        // changes more often being ready to type over.
        EXPECT_EQ(QApplication::focusWidget(), in("EditSaisieCheque"));
        // The cursor stands before the last digit: "0002002" has 7 characters, so the position is
        // 6.
        EXPECT_EQ(in<QLineEdit>("EditSaisieCheque")->cursorPosition(), 6);
        EXPECT_FALSE(in("BtnSupprimerCpt")->isHidden());

        // Account 3 has no cheque number: the account edit takes the focus.
        QTest::mouseClick(in("RbRBCpt3"), Qt::LeftButton, {}, QPoint(5, 10));

        EXPECT_EQ(QApplication::focusWidget(), in("EditSaisieCompte"));
        EXPECT_EQ(label("LabelGestionNumeroCompte"),
                  QStringLiteral("Saisir votre troisième numéro de compte à cette banque :"));
        // Leaves an unconfirmed number in the edit, so that the Escape that follows has something
        // to discard.
        type("EditSaisieCheque", QStringLiteral("555"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // Nothing stored, the current account unchanged.
    EXPECT_EQ(stored("Cheque3BNP"), QString());
    EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt2")->isChecked());
    // Asks the window for its own focus widget, which does not depend on the window being the
    // active one, as QApplication::focusWidget does.
    EXPECT_EQ(w()->focusWidget(), w()->ctl<QWidget>("EditSaisieSomme"));
}

// Typing and pasting reach the edits by different ways, so each filter and limit that matters is
// tried by both keys and clipboard.
TEST_F(AccountDialogTest, TypedAndPastedTextPassTheSameFilters)
{
    start(kBnpAccount2);
    openDialog([&](QDialog *) {
        auto *account = in<QLineEdit>("EditSaisieCompte");
        account->clear();
        // The small letters and the dot are dropped, the digits stay. The paste below shows that
        // capitals stay as well: "fr 76-30AB" becomes "7630AB".
        type("EditSaisieCompte", QStringLiteral("ab.12"));
        EXPECT_EQ(account->text(), QStringLiteral("12"));
        account->clear();
        QApplication::clipboard()->setText(QStringLiteral("fr 76-30AB"));
        account->setFocus();
        QTest::keyClick(account, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(account->text(), QStringLiteral("7630AB"));

        account->clear();
        // The list of cues only grows, so the sounds of this step are counted as a difference from
        // here.
        const qsizetype before = cues().count(QStringLiteral("Son000.wav"));
        // Thirteen characters for a limit of twelve: A is the 11th and B the 12th, each with its
        // sound, and C is dropped without one.
        type("EditSaisieCompte", QStringLiteral("1234567890ABC"));
        EXPECT_EQ(account->text(), QStringLiteral("1234567890AB"));
        EXPECT_EQ(cues().count(QStringLiteral("Son000.wav")) - before, 2) << "at the 11th and 12th characters";

        auto *cheque = in<QLineEdit>("EditSaisieCheque");
        cheque->clear();
        // Eight digits for a limit of seven: the 8 is dropped.
        type("EditSaisieCheque", QStringLiteral("12345678"));
        EXPECT_EQ(cheque->text(), QStringLiteral("1234567"));
        cheque->clear();
        QApplication::clipboard()->setText(QStringLiteral("n° 12 34"));
        cheque->setFocus();
        QTest::keyClick(cheque, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(cheque->text(), QStringLiteral("1234"));

        // Enter goes from one edit to the other and stores nothing.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // The focus was in the cheque edit after the paste, so the first Enter leads to the
        // account edit and the second one back.
        EXPECT_EQ(QApplication::focusWidget(), account);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(QApplication::focusWidget(), cheque);
    });
    // The cheque edit held 1234 when the dialog closed; the file still has the number from the
    // start.
    EXPECT_EQ(stored("Cheque2BNP"), QStringLiteral("0002002"));
}

// The three accounts hold one case each: a number with leading zeros, a number next to zero, and a
// text that is no number.
TEST_F(AccountDialogTest, PlusAndMinusOneStopAtZeroAndRefuseWhatIsNoWholeNumber)
{
    start("[CHOIX BANQUE]\r\nBanque=7\r\nCompte=1\r\nCheque1BNP=0000100\r\nCheque2BNP=1\r\nCheque3BNP=12a4\r\n");
    openDialog([&](QDialog *) {
        auto *cheque = in<QLineEdit>("EditSaisieCheque");
        click("BtnDown");
        // 0000100 minus one is written as a plain number, so the leading zeros go with the step.
        EXPECT_EQ(cheque->text(), QStringLiteral("99"));
        // The Up key does the same as the button BtnUp: 99 becomes 100, with the cursor again
        // before the last digit, at position 2 of 3.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Up);
        EXPECT_EQ(cheque->text(), QStringLiteral("100"));
        EXPECT_EQ(cheque->cursorPosition(), 2);

        // The point near the left edge lies on the radio button's indicator. A radio button takes
        // clicks on its indicator and text only, and the middle of a wide one may be outside both.
        QTest::mouseClick(in("RbRBCpt2"), Qt::LeftButton, {}, QPoint(5, 10));
        click("BtnDown");
        click("BtnDown");
        // The first click goes from 1 to 0, the second stays at 0 and never reaches -1.
        EXPECT_EQ(cheque->text(), QStringLiteral("0"));

        QTest::mouseClick(in("RbRBCpt3"), Qt::LeftButton, {}, QPoint(5, 10));
        prompter().expectMessage(QStringLiteral("n'est pas un nombre entier"), B::Ok);
        click("BtnUp");
        // The refused step leaves the text as it was, so the same text then meets the refusal of
        // BtnValider.
        EXPECT_EQ(cheque->text(), QStringLiteral("12a4"));
        prompter().expectMessage(QStringLiteral("SAISIE DU NUMÉRO DE CHÈQUE NON VALIDE"), B::Ok);
        click("BtnValider");
    });
    // Nothing was stored by the steps.
    EXPECT_EQ(stored("Cheque1BNP"), QStringLiteral("0000100"));
    // BtnValider was clicked with this account chosen, so an unchanged value shows that the
    // refusal came before the storing.
    EXPECT_EQ(stored("Cheque3BNP"), QStringLiteral("12a4"));
    // Both expected messages were shown; one that never came would still be pending.
    EXPECT_EQ(prompter().pending(), 0);
}

// Follows one change of account through everything it touches: the dialog's labels, the settings
// file, the window's account button and panels, and the stub text.
TEST_F(AccountDialogTest, StoringMakesTheAccountCurrentAndSavesTheStubOfTheAccountLeft)
{
    // Banque=12 is index 10, CreditAgricole_, so the keys below end in an underscore. No account
    // has a number yet, which lets the test recognise the storing by a label that fills.
    start("[CHOIX BANQUE]\r\nBanque=12\r\nCompte=1\r\n[SOUCHESUP]\r\nSoucheHaute=1\r\n");
    auto *stubLine = w()->ctl<QLineEdit>("EditLigne1SoucheHaute");
    stubLine->setText(QStringLiteral("Loyer du premier compte"));
    openDialog([&](QDialog *) {
        QTest::mouseClick(in("RbRBCpt3"), Qt::LeftButton, {}, QPoint(5, 10));
        type("EditSaisieCompte", QStringLiteral("12345678901"));
        type("EditSaisieCheque", QStringLiteral("0004567"));
        // A button's shortcut clicks it as an animated click, a moment later.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        // The label of account 3 starts empty, so its first text is the sign that the delayed
        // click has done its work.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !label("LabelCompte3").isEmpty(); }));
        EXPECT_EQ(label("LabelCompte3"), QStringLiteral("12345678901"));
        EXPECT_EQ(label("LabelCheque3"), QStringLiteral("0004567"));
        EXPECT_TRUE(m_dialog->isVisible()) << "the dialog stays open after storing";
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Q, Qt::AltModifier);
        // Without this wait the step would return with the dialog still open, and openDialog would
        // reject it before the shortcut had closed it.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !m_dialog->isVisible(); }));
    });
    // The raw bytes show the line ends and the leading zeros of 0004567 exactly as written.
    const QByteArray ini = settingsBytes();
    EXPECT_TRUE(ini.contains("Compte3CreditAgricole_=12345678901\r\n"));
    EXPECT_TRUE(ini.contains("Cheque3CreditAgricole_=0004567\r\n"));
    EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt3")->isChecked());
    EXPECT_EQ(mainText("RbPanelNumeroCpt"), QStringLiteral("12345678901"));
    EXPECT_EQ(mainText("RbPanelNumeroChq"), QStringLiteral("0004567"));
    EXPECT_EQ(w()->ctl<QWidget>("RbRBCpt3")->property("borderColor").toInt(), 0x0000FF);
    // The stub on screen was account 1's: stored under it, and account 3's shown now.
    EXPECT_EQ(IniFile(SettingsFile::path())
                  .ReadString(QStringLiteral("SOUCHESUP"), QStringLiteral("CredAgric_Cpt1SoucheL1Text"), QString()),
              QStringLiteral("Loyer du premier compte"));
    // Account 3 has no stub text in the settings, so the line is emptied and does not keep account
    // 1's.
    EXPECT_EQ(stubLine->text(), QString());
}

// Banque=25 is index 23, SocieteGenerale, whose nine accounts are spread over three pages. Account
// 8 lies on the page 7 to 9, so the dialog opens there, and the button of the page shown is the
// hidden one.
TEST_F(AccountDialogTest, NineAccountFormatsEditOnlyAnAccountOfThePageShown)
{
    start("[CHOIX BANQUE]\r\nBanque=25\r\nCompte=8\r\nCompte8SocieteGenerale=88888888888\r\n");
    ASSERT_TRUE(w()->ctl<QRadioButton>("RbRBCpt8")->isChecked());
    openDialog([&](QDialog *) {
        EXPECT_FALSE(in("GroupBoxChoix7a9")->isHidden());
        EXPECT_TRUE(in("GroupBoxChoix1a3")->isHidden());
        EXPECT_FALSE(in("BtnCpt1a3")->isHidden());
        EXPECT_FALSE(in("BtnCpt4a6")->isHidden());
        EXPECT_TRUE(in("BtnCpt7a9")->isHidden());
        EXPECT_EQ(in<QLineEdit>("EditSaisieCompte")->text(), QStringLiteral("88888888888"));

        click("BtnCpt4a6");
        EXPECT_FALSE(in("GroupBoxChoix4a6")->isHidden());
        EXPECT_EQ(in<QLineEdit>("EditSaisieCompte")->text(), QString());
        // The chosen account 8 is not on the page 4 to 6, so there is nothing here to edit or
        // store.
        for (const char *name : {"EditSaisieCompte", "EditSaisieCheque", "BtnUp", "BtnDown", "BtnValider"})
            EXPECT_FALSE(in(name)->isEnabled()) << name;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::AltModifier);
        // A shortcut's click acts after about a tenth of a second, so the wait gives a click that
        // should not happen the time to show itself before the page changes back.
        QTest::qWait(150);

        click("BtnCpt7a9");
        EXPECT_TRUE(in("BtnValider")->isEnabled());
        // Turning the pages did not change the chosen account: its number is back without a new
        // choice.
        EXPECT_EQ(in<QLineEdit>("EditSaisieCompte")->text(), QStringLiteral("88888888888"));
    });
    // The edits were empty when the shortcut was pressed; a storing at that point would have
    // emptied this key.
    EXPECT_EQ(stored("Compte8SocieteGenerale"), QStringLiteral("88888888888"));
    EXPECT_TRUE(w()->ctl<QWidget>("LabelIndicCptSG")->isVisible());
    EXPECT_EQ(mainText("LabelIndicCptSG"), QStringLiteral("8"));
}

TEST_F(AccountDialogTest, DeletingEmptiesTheAccountAndCloses)
{
    start(kBnpAccount2);
    // The settings say account 2, the window now says account 1. The dialog has to follow the
    // window, and the checks on the file below show which account was emptied.
    w()->ctl<QRadioButton>("RbRBCpt1")->setChecked(true);
    openDialog([&](QDialog *d) {
        prompter().expectMessage(QStringLiteral("Désirez-vous vraiment supprimer ce compte ?"), B::No);
        click("BtnSupprimerCpt");
        // The answer No leaves the dialog open, so the same button can be clicked again for the
        // answer Yes.
        EXPECT_TRUE(d->isVisible());
        prompter().expectMessage(QStringLiteral("Désirez-vous vraiment supprimer ce compte ?"), B::Yes);
        click("BtnSupprimerCpt");
        EXPECT_FALSE(d->isVisible());
    });
    const auto &asked = prompter().prompts();
    // Fatal, because the next lines index into the list.
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0].caption, QStringLiteral("Supprimer un compte..."));
    // With No as the default, Enter pressed without reading does not delete.
    EXPECT_EQ(asked[0].defaultButton, B::No);
    // The two keys stay in the file with an empty value; removed keys would read "<absent>".
    EXPECT_EQ(stored("Compte1BNP"), QString());
    EXPECT_EQ(stored("Cheque1BNP"), QString());
    EXPECT_EQ(stored("Compte2BNP"), QStringLiteral("22222222222"));
    EXPECT_EQ(mainText("RbPanelNumeroCpt"), QString());
    EXPECT_EQ(mainText("RbPanelNumeroChq"), QString());
    EXPECT_EQ(w()->focusWidget(), w()->ctl<QWidget>("EditSaisieSomme"));
}

// openDialog cannot serve here, as it asserts that a dialog ran. The driver is there to reject a
// dialog that should not come, which would otherwise block the test. The click is on the cheque
// panel, the other panel that leads to the dialog.
TEST_F(AccountDialogTest, NoDialogWithoutAFormat)
{
    start("");
    prompter().expectMessage(QStringLiteral("Il faut auparavant sélectionner un format bancaire"), B::Ok);
    ModalDriver driver;
    driver.then([](QDialog *d) { d->reject(); });
    QTest::mouseClick(w()->ctl<QWidget>("RbPanelNumeroChq"), Qt::LeftButton);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(driver.ran(), 0);
}

// The same line edits show the back of whichever account is current, so a change of account has to
// save their text under the old account before loading the new one's.
TEST_F(AccountDialogTest, AnAccountChangeWithTheBackShownKeepsEachBackUnderItsAccount)
{
    start("[CHOIX BANQUE]\r\nBanque=7\r\nCompte=1\r\n[DOS CHEQUE]\r\nBNPCpt2DosChqL1=Dos du deux\r\n");
    // QApplication::focusWidget is null while no window of the program is active, and the F2 key
    // is sent to that widget.
    w()->activateWindow();
    w()->ctl<QWidget>("EditSaisieSomme")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F2);
    ASSERT_FALSE(w()->faceShown());
    auto *back1 = w()->ctl<QLineEdit>("EditDosLigne1");
    typeText(back1, QStringLiteral("Dos du un"));
    openDialog([&](QDialog *) {
        QTest::mouseClick(in("RbRBCpt2"), Qt::LeftButton, {}, QPoint(5, 10));
        // Account 2 has no account number here; a cheque number alone is enough to store.
        type("EditSaisieCheque", QStringLiteral("1234567"));
        click("BtnValider");
    });
    EXPECT_EQ(IniFile(SettingsFile::path())
                  .ReadString(QStringLiteral("DOS CHEQUE"), QStringLiteral("BNPCpt1DosChqL1"), QString()),
              QStringLiteral("Dos du un"));
    // The same edit that held account 1's text now shows the one stored for account 2.
    EXPECT_EQ(back1->text(), QStringLiteral("Dos du deux"));
    EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt2")->isChecked());
}

// The account stored lies on another page than the one current at opening. Both nine-account
// formats are run, since their keys differ only by the underscore at the end.
TEST_F(AccountDialogTest, NineAccountFormatsStoreTheAccountOfAnotherPage)
{
    struct Case {
        const char *bank;
        const char *suffix;
    };
    for (const Case &c : {Case{"25", "SocieteGenerale"}, Case{"26", "SocieteGenerale_"}}) {
        SCOPED_TRACE(c.suffix);
        // Kept as a value of its own because the check of the file below expects these bytes
        // unchanged at its beginning.
        const QByteArray before = QByteArray("[CHOIX BANQUE]\r\nBanque=") + c.bank + "\r\nCompte=1\r\nCompte1" +
                                  c.suffix + "=11111111111\r\nCheque1" + c.suffix + "=0000011\r\n";
        start(before);
        openDialog([&](QDialog *) {
            EXPECT_FALSE(in("GroupBoxChoix1a3")->isHidden());
            EXPECT_TRUE(in("BtnCpt1a3")->isHidden());
            click("BtnCpt7a9");
            EXPECT_FALSE(in("GroupBoxChoix7a9")->isHidden());
            EXPECT_TRUE(in("GroupBoxChoix1a3")->isHidden());
            QTest::mouseClick(in("RbRBCpt9"), Qt::LeftButton, {}, QPoint(5, 10));
            // Qt keeps radio buttons exclusive among those with the same parent. Accounts 1 and 9
            // are on different pages, so this checks that the choice is single across the pages
            // too.
            EXPECT_FALSE(in<QRadioButton>("RbRBCpt1")->isChecked());
            EXPECT_EQ(label("LabelGestionNumeroCompte"),
                      QStringLiteral("Saisir votre neuvième numéro de compte à cette banque :"));
            type("EditSaisieCompte", QStringLiteral("99999999999"));
            type("EditSaisieCheque", QStringLiteral("0000999"));
            click("BtnValider");
            EXPECT_EQ(label("LabelCompte9"), QStringLiteral("99999999999"));
            click("BtnQuit");
        });
        const QByteArray suffix(c.suffix);
        // Account 9's two keys added to the section, account 1's as they were.
        const QByteArray ini = settingsBytes();
        // Cuts the text at the next section, the 2 keeping the line end before its bracket. The
        // comparison covers the order of the keys and also Compte=1, which is still in the file
        // although the window has gone on to account 9.
        EXPECT_EQ(ini.left(ini.indexOf("\r\n[") + 2),
                  before + "Compte9" + suffix + "=99999999999\r\nCheque9" + suffix + "=0000999\r\n");
        EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt9")->isChecked());
        EXPECT_EQ(mainText("RbPanelNumeroCpt"), QStringLiteral("99999999999"));
        EXPECT_EQ(mainText("RbPanelNumeroChq"), QStringLiteral("0000999"));
        EXPECT_EQ(mainText("LabelIndicCptSG"), QStringLiteral("9"));
        EXPECT_EQ(w()->focusWidget(), w()->ctl<QWidget>("EditSaisieSomme"));
        // The next round gives other settings, so the window of this one has to be closed first.
        close();
    }
}

// Stored numbers longer than typing allows (the cheque after 9999999, a 13-character account) are
// shown whole on every way to the account, and "Valider" untouched stores them as they were.
TEST_F(AccountDialogTest, StoredNumbersLongerThanTypingAllowsStayWhole)
{
    // Banque=2 is index 0, AXA. The account number has 13 characters and the cheque number 8
    // digits, each one more than typing lets in.
    start("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nCompte1AXA=FR76300040001\r\nCheque1AXA=10000000\r\n"
          "Compte2AXA=22222222222\r\nCheque2AXA=0000222\r\n");
    const qsizetype soundsBefore = cues().count(QStringLiteral("Son000.wav"));
    openDialog([&](QDialog *) {
        auto *account = in<QLineEdit>("EditSaisieCompte");
        auto *cheque = in<QLineEdit>("EditSaisieCheque");
        EXPECT_EQ(account->text(), QStringLiteral("FR76300040001"));
        EXPECT_EQ(cheque->text(), QStringLiteral("10000000"));
        EXPECT_EQ(label("LabelCompte1"), QStringLiteral("FR76300040001"));
        EXPECT_EQ(cues().count(QStringLiteral("Son000.wav")), soundsBefore) << "opening is no typing";

        // Going to account 2 and back fills the edits by a change of account and not by the
        // opening, the second way on which a limit could cut the numbers.
        QTest::mouseClick(in("RbRBCpt2"), Qt::LeftButton, {}, QPoint(5, 10));
        QTest::mouseClick(in("RbRBCpt1"), Qt::LeftButton, {}, QPoint(5, 10));
        EXPECT_EQ(account->text(), QStringLiteral("FR76300040001"));
        EXPECT_EQ(cheque->text(), QStringLiteral("10000000"));

        // Typing still stops at the limits: nothing more goes in, by key or by paste.
        type("EditSaisieCompte", QStringLiteral("9"));
        EXPECT_EQ(account->text(), QStringLiteral("FR76300040001"));
        QApplication::clipboard()->setText(QStringLiteral("12"));
        // The focus is still in the account edit from the typing before, so the paste goes there.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(account->text(), QStringLiteral("FR76300040001"));
        type("EditSaisieCheque", QStringLiteral("9"));
        EXPECT_EQ(cheque->text(), QStringLiteral("10000000"));

        click("BtnValider");
        click("BtnQuit");
    });
    EXPECT_EQ(stored("Compte1AXA"), QStringLiteral("FR76300040001"));
    EXPECT_EQ(stored("Cheque1AXA"), QStringLiteral("10000000"));
    EXPECT_EQ(mainText("RbPanelNumeroCpt"), QStringLiteral("FR76300040001"));
    EXPECT_EQ(mainText("RbPanelNumeroChq"), QStringLiteral("10000000"));
}

// Stored numbers that "Valider" could keep only cut or that are no cheque number (a sign, more
// than 13 characters) are refused by name: nothing is stored, and the panels keep what they showed.
TEST_F(AccountDialogTest, StoredNumbersValiderCannotKeepAreRefusedByName)
{
    // One pair of stored numbers, with the one of the two that has to be refused.
    struct Case {
        const char *account;
        const char *cheque;
        const char *named; // the value the refusal names
    };
    // 13 characters are still accepted, so in the first case the cheque number with its 14 digits
    // is named. In the second the account number has 14 characters and the cheque number is in
    // order. The last two are short enough but carry a sign.
    const Case cases[] = {
        {"FR76300040001", "12345678901234", "12345678901234"},
        {"FR763000400012", "1234567", "FR763000400012"},
        {"FR76300040001", "-1234567", "-1234567"},
        {"FR76300040001", "+1234567", "+1234567"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.named);
        const QByteArray settings = QByteArray("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nCompte1AXA=") + c.account +
                                    "\r\nCheque1AXA=" + c.cheque + "\r\n";
        start(settings);
        // Compared with itself afterwards, so the test does not depend on how the panel shows such
        // a number.
        const QString panelBefore = mainText("RbPanelNumeroChq");
        openDialog([&](QDialog *) {
            // Makes sure that the edit holds the whole stored text, so the refusal is about that
            // text and not about one cut on the way in.
            ASSERT_EQ(in<QLineEdit>("EditSaisieCheque")->text(), QString::fromLatin1(c.cheque));
            prompter().expectMessage(QStringLiteral("« %1 »").arg(QString::fromLatin1(c.named)), B::Ok);
            click("BtnValider");
            // Checked inside the step, which ties the message to the click on BtnValider and not
            // to the closing of the dialog.
            EXPECT_EQ(prompter().pending(), 0);
        });
        EXPECT_EQ(stored("Compte1AXA"), QString::fromLatin1(c.account));
        EXPECT_EQ(stored("Cheque1AXA"), QString::fromLatin1(c.cheque));
        EXPECT_EQ(mainText("RbPanelNumeroChq"), panelBefore);
        close();
    }
}
