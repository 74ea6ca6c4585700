/*
 * Checks how a bank format is chosen in the main window and what the choice changes. It can come
 * from a menu item, from the two-column popup or from the stored settings, and it sets the
 * caption, the check mark and the account's numbers; a menu choice goes back to account 1, while a
 * start keeps the stored account. Without a format, a modal prompt comes back until one is chosen.
 * Settings have to be given before create(), which reads them, and close() writes the choice back.
 */
#include "app/TMainFormQL.h"
#include "areas/formats/FormatMenuPopup.h"
#include "areas/formats/FormatsArea.h"
#include "areas/formats/TBanqueParDefaut.h"
#include "core/formats/BankFormatTable.h"
#include "core/program/SettingsFile.h"
#include "frame/MainShell.h"
#include "platform/ColorPanel.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/PageControl.h"
#include "platform/QuillaneError.h"
#include "platform/TransientNotice.h"
#include "support/MainWindowFixture.h"
#include "support/PrintClick.h"
#include "support/ScriptedPrompter.h"
#include "support/TestClock.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using FormatsWindowTest = MainWindowFixture;

namespace {

// Goes through the Qt property, so one helper reads labels and edits alike, whatever their class.
QString text(TMainFormQL *w, const char *name)
{
    return w->ctl<QObject>(QString::fromLatin1(name))->property("text").toString();
}

// The action of a format is named after the MenuItem of its row, so table rows can be used to
// reach it.
QAction *item(TMainFormQL *w, const QString &name)
{
    return w->ctl<QAction>(name);
}

// Only visible prompts count: one that is closed but not yet destroyed can still be a child of the
// window.
QList<TBanqueParDefaut *> prompts(TMainFormQL *w)
{
    QList<TBanqueParDefaut *> open;
    for (auto *p : w->findChildren<TBanqueParDefaut *>())
        if (p->isVisible())
            open << p;
    return open;
}

QString storedKey(const QString &key)
{
    // The default tells a missing key from one stored empty, which comes back as an empty string.
    return IniFile(SettingsFile::path()).ReadString(QStringLiteral("CHOIX BANQUE"), key, QStringLiteral("<absent>"));
}

} // namespace

TEST_F(FormatsWindowTest, EachFormatChosenFromTheMenuShowsItsNameAndAccountOneNumbers)
{
    // The ampersand is there to be dropped: the window has to show CaixaBank.
    QByteArray ini = "[NOMS BANQUES]\r\nCX=Caixa&Bank\r\n[CHOIX BANQUE]\r\n";
    for (const BankFormat &f : BankFormatTable::rows()) {
        // Numbers built from the index differ from format to format: index 0 expects ACC100 and
        // 5000, index 25 expects ACC125 and 5025. A panel still showing the former format would be
        // noticed.
        ini += "Compte1" + f.ChoixKey.toLatin1() + "=ACC" + QByteArray::number(100 + f.BankFormatIndex) + "\r\n";
        ini += "Cheque1" + f.ChoixKey.toLatin1() + "=" + QByteArray::number(5000 + f.BankFormatIndex) + "\r\n";
        // Expected nowhere below: 999 on the panel would mean that the number of account 2 was
        // read.
        ini += "Cheque2" + f.ChoixKey.toLatin1() + "=999\r\n";
    }
    giveSettings(ini);
    ASSERT_TRUE(create());
    show();
    PageControl *base = w()->shell().PageCtrlBase();
    // A payee typed before the choice stays, and no selection warns about the fonts.
    typeText(edit("EditBeneficiaire"), QStringLiteral("Jean Dupont"));
    settle();

    for (const BankFormat &f : BankFormatTable::rows()) {
        SCOPED_TRACE(f.MenuItem.toStdString());
        // Leaves account 1 before each choice; otherwise the return to it would prove nothing.
        w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
        item(w(), f.MenuItem)->trigger();

        const QString name = f.MenuItem == QLatin1String("Caixa") ? QStringLiteral("CaixaBank") : f.DefaultName;
        EXPECT_EQ(text(w(), "lblBqChoisie"), name);
        EXPECT_EQ(w()->formats().checkedFormat(), f.BankFormatIndex);
        EXPECT_FALSE(item(w(), "BqDefaut")->isChecked());
        int checked = 0;
        // Counted over the whole table, because the mark of the former format has to go when the
        // new one appears.
        for (const BankFormat &g : BankFormatTable::rows())
            checked += item(w(), g.MenuItem)->isChecked() ? 1 : 0;
        EXPECT_EQ(checked, 1);
        EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt1")->isChecked()) << "back to account 1";
        // The border follows the account: account 2, checked a moment ago, is back to 0xC0C0C0.
        EXPECT_EQ(w()->ctl<QRadioButton>("RbRBCpt1")->property("borderColor").toInt(), 0xFF0000);
        EXPECT_EQ(w()->ctl<QRadioButton>("RbRBCpt2")->property("borderColor").toInt(), 0xC0C0C0);
        EXPECT_EQ(text(w(), "RbPanelNumeroCpt"), QStringLiteral("ACC%1").arg(100 + f.BankFormatIndex));
        EXPECT_EQ(text(w(), "RbPanelNumeroChq"), QString::number(5000 + f.BankFormatIndex));
        // Only the start is compared, so anything the edit may hold after the name does not
        // matter.
        EXPECT_TRUE(w()->ctl<QLineEdit>("EditBeneficiaire")->text().startsWith("Jean Dupont"));
        EXPECT_TRUE(prompter().prompts().isEmpty());

        // A format with a letter tab brings that tab to the front; the others bring their format
        // tab.
        const QString front = f.LetterTab.isEmpty() ? f.FormatTab : f.LetterTab;
        EXPECT_EQ(base->activePage()->objectName(), front) << "the format's tab comes to the front";
        if (auto *tab = qobject_cast<QWidget *>(w()->findControl(f.FormatTab))) {
            // Two steps up, because the parent of a page is the inner stack of the tab widget, and
            // the parent of that stack is the QTabWidget.
            auto *tabs = qobject_cast<QTabWidget *>(tab->parentWidget()->parentWidget());
            ASSERT_TRUE(tabs);
            EXPECT_EQ(tabs->tabText(tabs->indexOf(tab)), name);
        }
    }
}

TEST_F(FormatsWindowTest, ImplausibleStoredNumbersAreClearedAfterTheSelection)
{
    struct Case {
        // What is cleared and what is kept: an account of four characters goes and one of five
        // stays; of the cheque numbers, A1234 and 1X go while 7 and 12AB stay. A leading digit is
        // therefore not enough by itself.
        const char *cheque, *account, *chequeShown, *accountShown;
    } const cases[] = {
        {"A1234", "1234", "", ""},
        {"7", "12345", "7", "12345"},
        {"12AB", "ABCDEFGHIJKLM", "12AB", "ABCDEFGHIJKLM"},
        {"1X", "", "", ""},
    };
    QByteArray ini = "[CHOIX BANQUE]\r\n";
    // Each name is used twice, as the end of the settings keys and as the menu item to trigger.
    const char *formats[] = {"BNP", "CIC", "Kolb", "Fortis"};
    for (int i = 0; i < 4; ++i)
        ini += QByteArray("Cheque1") + formats[i] + "=" + cases[i].cheque + "\r\nCompte1" + formats[i] + "=" +
               cases[i].account + "\r\n";
    giveSettings(ini);
    ASSERT_TRUE(create());
    show();
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(formats[i]);
        item(w(), QString::fromLatin1(formats[i]))->trigger();
        EXPECT_EQ(text(w(), "RbPanelNumeroChq"), QString::fromLatin1(cases[i].chequeShown));
        EXPECT_EQ(text(w(), "RbPanelNumeroCpt"), QString::fromLatin1(cases[i].accountShown));
    }
    item(w(), "CreditMutuel")->trigger();
    EXPECT_EQ(text(w(), "RbPanelNumeroChq"), QString()) << "missing keys give empty numbers";
    EXPECT_EQ(text(w(), "RbPanelNumeroCpt"), QString());
}

TEST_F(FormatsWindowTest, WhileTheBackIsShownEveryWayToChooseIsRefusedWithTheNotice)
{
    ASSERT_TRUE(create());
    show();
    item(w(), "BNP")->trigger();
    // Hiding the face panel and giving the window its open height puts it in the state where the
    // back of the cheque is shown.
    w()->ctl<QWidget>("RbPanelFaceCheque")->hide();
    w()->setOuterHeight(TMainFormQL::kOpenHeight);
    QStringList notices;
    // The notice is on screen while the program sleeps, so it is caught from the sleep hook. A
    // title is noted once, however many sleeps the notice lasts.
    clock().onSleep = [&](int) {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->objectName() == QLatin1String(TransientNotice::kObjectName) && top->isVisible() &&
                !notices.contains(top->windowTitle()))
                notices << top->windowTitle();
    };
    // Choosing BNP may already have played cues, so only those added after this point are looked
    // at.
    const int cuesBefore = int(cues().size());

    item(w(), "AXA")->trigger();
    EXPECT_EQ(notices, QStringList{QStringLiteral("Onglet non autorisé...")});
    // The refusal also closes the back: the window returns to its closed height.
    EXPECT_EQ(w()->outerHeight(), TMainFormQL::kClosedHeight);
    EXPECT_TRUE(item(w(), "BNP")->isChecked());
    EXPECT_FALSE(item(w(), "AXA")->isChecked()) << "the click does not toggle the item by itself";
    EXPECT_EQ(text(w(), "lblBqChoisie"), QStringLiteral("BNP PARIBAS"));
    EXPECT_TRUE(cues().mid(cuesBefore).contains(QStringLiteral("Son000.wav")));

    const int sleepsBefore = clock().sleepCount();
    // The second way to choose a format, by bringing its tab to the front instead of using the
    // menu. The notice sleeps, so a higher sleep count shows that it came up.
    w()->shell().PageCtrlBase()->setActivePage(w()->ctl<QWidget>(QStringLiteral("OngletCESU")));
    EXPECT_GT(clock().sleepCount(), sleepsBefore) << "the CESU tab shows the notice too";
    EXPECT_TRUE(item(w(), "BNP")->isChecked());
}

TEST_F(FormatsWindowTest, ThePrintAdvanceStoresTheNextNumberOfTheCurrentAccountOnly)
{
    // A format already chosen, or its prompt would cover the window.
    giveSettings(formatChosen() + "Cheque1CCF=77\r\nCheque2CCF=0001233\r\n");
    ASSERT_TRUE(create());
    show();
    // A cheque of 12 euros to Dupont, printed on the PDF printer.
    auto printOne = [this] {
        // Qt reports a focus widget only when a window is active, and the Return key below is sent
        // to that widget.
        QApplication::setActiveWindow(w());
        for (const auto &[field, keys] :
             {std::pair{"EditBeneficiaire", "Dupont"}, std::pair{"EditSaisieSomme", "12"}}) {
            auto *e = w()->ctl<QLineEdit>(QString::fromLatin1(field));
            typeOver(e, QString::fromLatin1(keys));
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        clickPrintAndSayYes(w());
    };
    item(w(), "HSBC")->trigger();
    w()->ctl<QRadioButton>("RbRBCpt2")->setChecked(true);
    // Written on the panel by hand, because the advance starts from what the panel shows and not
    // from the stored key.
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("0001233"));
    // The first print for this account creates its journal and says so. The next print expects no
    // box, since the journal is there by then.
    prompter().expectMessage(QStringLiteral("vient d'être créé"), Prompter::Button::Ok);
    printOne();
    EXPECT_EQ(prompter().pending(), 0);
    // The text is taken as a number, so 0001233 advances to 1234 and its leading zeros go.
    EXPECT_EQ(text(w(), "RbPanelNumeroChq"), QStringLiteral("1234"));
    EXPECT_EQ(storedKey("Cheque2CCF"), QStringLiteral("1234"));
    EXPECT_EQ(storedKey("Cheque1CCF"), QStringLiteral("77"));

    // Twenty nines are beyond 64 bits as well, so no built-in 64-bit integer could hold them. The
    // next number has 21 digits and must come out exact.
    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("99999999999999999999"));
    printOne();
    EXPECT_EQ(storedKey("Cheque2CCF"), QStringLiteral("100000000000000000000")) << "no wrap past 32 bits";

    w()->ctl<QLabel>("RbPanelNumeroChq")->setText(QStringLiteral("12a"));
    // A number with a letter in it cannot advance: the user is told, the panel keeps 12a and the
    // settings keep the last good number.
    prompter().expectMessage(QStringLiteral("Le numéro de chèque « 12a » n'est pas un nombre entier."),
                             Prompter::Button::Ok);
    printOne();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(text(w(), "RbPanelNumeroChq"), QStringLiteral("12a"));
    EXPECT_EQ(storedKey("Cheque2CCF"), QStringLiteral("100000000000000000000"));

    item(w(), "SocieteGenerale_")->trigger();
    w()->ctl<QRadioButton>("RbRBCpt7")->setChecked(true);
    // No key was given for account 7 of this format, so its panel starts empty.
    ASSERT_EQ(text(w(), "RbPanelNumeroChq"), QString());
    // The underscore before the 7 is the format's own part of the journal name, between the
    // display name and the account.
    prompter().expectMessage(QStringLiteral("J_Société-Générale-[--]_7.txt vient d'être créé"), Prompter::Button::Ok);
    printOne();
    // The empty string differs from the <absent> default of storedKey(), so it proves that the key
    // was written.
    EXPECT_EQ(storedKey("Cheque7SocieteGenerale_"), QString()) << "an empty number stays empty and is stored";
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(FormatsWindowTest, ThePromptIsOpenOnceAndComesBackUntilAFormatIsChosen)
{
    ASSERT_TRUE(create());
    show();
    ASSERT_EQ(prompts(w()).size(), 1) << "the first paint opens the prompt";
    TBanqueParDefaut *first = prompts(w()).front();
    // Followed by a guarded pointer: a new prompt may take the freed one's address.
    QPointer<TBanqueParDefaut> firstAlive = first;
    EXPECT_TRUE(w()->BankPromptOpen);
    EXPECT_EQ(text(w(), "lblBqChoisie"), QStringLiteral("AUCUN FORMAT SÉLECTIONNÉ"));

    // The choice button, the home item of the menu and a repaint can each ask for the prompt;
    // BankPromptOpen is already set, and one prompt has to remain.
    w()->formats().btnChoixBanqueClick();
    w()->formats().BqDefautClick();
    w()->FormPaint();
    settle();
    EXPECT_EQ(prompts(w()).size(), 1) << "no opener opens a second prompt";

    // Both timer handlers are called by hand instead of waiting for the timers to fire.
    first->Timer1Timer();
    first->Timer2Timer();
    EXPECT_TRUE(first->ChoisirBtn()) << "the timers wait while no format is chosen";

    first->reject(); // Esc or the close button
    settle();
    ASSERT_EQ(prompts(w()).size(), 1) << "closed without a choice, it comes back";
    TBanqueParDefaut *second = prompts(w()).front();
    EXPECT_TRUE(firstAlive.isNull()) << "the closed prompt is gone, the one shown is a new one";

    item(w(), "CIC")->trigger();
    EXPECT_EQ(prompts(w()).size(), 1) << "the choice is confirmed before the prompt closes";
    // The first handler takes the choose button away and shows LabelInfo as the confirmation; the
    // second then closes the prompt. They only act once a format is chosen, and in this order.
    second->Timer1Timer();
    EXPECT_FALSE(second->ChoisirBtn());
    EXPECT_FALSE(second->findChild<QLabel *>("LabelInfo")->isHidden());
    second->Timer2Timer();
    settle();
    EXPECT_TRUE(prompts(w()).isEmpty());
    EXPECT_FALSE(w()->BankPromptOpen);
    // Another paint, which opened the prompt at the start, must now leave the window alone.
    w()->FormPaint();
    EXPECT_TRUE(prompts(w()).isEmpty()) << "a format is chosen: no prompt";
}

TEST_F(FormatsWindowTest, TheChoiceIsSavedAndTheNextStartShowsTheLastStoredNumbers)
{
    struct Case {
        QByteArray stored;
        std::optional<int> format;
        int saved;
    } const cases[] = {{"27", 25, 27}, {"28", std::nullopt, 1}, {"0", std::nullopt, 1}, {"261", 3, 5}};
    // The stored number is the index plus 2, and 1 is saved when there is no format: 27 gives
    // index 25, while 0 and 28, which is past the last format, give none. 261 is taken as 261 -
    // 256 = 5, so index 3, and is saved as 5.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored.toStdString());
        giveSettings("[CHOIX BANQUE]\r\nBanque=" + c.stored + "\r\n");
        ASSERT_TRUE(create());
        EXPECT_EQ(w()->formats().checkedFormat(), c.format);
        EXPECT_EQ(w()->formats().noFormat(), !c.format.has_value());
        if (c.format) {
            EXPECT_EQ(text(w(), "lblBqChoisie"), BankFormatTable::at(*c.format).DefaultName);
        }
        // The saved number is read after close(), which writes it.
        close();
        EXPECT_EQ(IniFile(SettingsFile::path()).ReadInteger("CHOIX BANQUE", "Banque", -1), c.saved);
    }

    // The per-account keys written by each print win over the panel texts of the last close.
    giveSettings("[CHOIX BANQUE]\r\nBanque=5\r\nCompte=2\r\nNumChqEnCours=100\r\nNumCptEnCours=OLD0000\r\n"
                 "Cheque2RhoneAlpes=105\r\nCompte2RhoneAlpes=ACC2222\r\n");
    // The settings disagree on purpose, 105 against 100 and ACC2222 against OLD0000, so the panels
    // tell which keys were read.
    ASSERT_TRUE(create());
    EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt2")->isChecked());
    EXPECT_EQ(text(w(), "RbPanelNumeroChq"), QStringLiteral("105"));
    EXPECT_EQ(text(w(), "RbPanelNumeroCpt"), QStringLiteral("ACC2222"));
    show();
    // Checked again after show(), because showing the window must not act like a menu choice,
    // which would go back to account 1.
    EXPECT_TRUE(w()->ctl<QRadioButton>("RbRBCpt2")->isChecked()) << "start-up keeps the stored account";
    EXPECT_EQ(w()->ctl<QRadioButton>("RbRBCpt2")->property("borderColor").toInt(), 0x008000);
    close();

    giveSettings("[CHOIX BANQUE]\r\nBanque=5\r\nCompte=2\r\nNumChqEnCours=100\r\nNumCptEnCours=OLD0000\r\n");
    // These settings lack the two per-account keys, so the texts saved at the last close are all
    // there is to show.
    ASSERT_TRUE(create());
    EXPECT_EQ(text(w(), "RbPanelNumeroChq"), QStringLiteral("100")) << "without the keys, the close-time texts";
    EXPECT_EQ(text(w(), "RbPanelNumeroCpt"), QStringLiteral("OLD0000"));
}

TEST_F(FormatsWindowTest, TheMenuOpensInTwoColumnsWithItsHomeItemOnlyWithoutAFormat)
{
    // 3 is index 1, BanquePopulaire. Its stored name loses the ampersand and keeps the blank.
    giveSettings("[CHOIX BANQUE]\r\nBanque=3\r\n[NOMS BANQUES]\r\nBP=Banque &Pop\r\n");
    ASSERT_TRUE(create());
    show();
    QWidget *name = w()->ctl<QWidget>("lblBqChoisie");
    EXPECT_EQ(text(w(), "lblBqChoisie"), QStringLiteral("Banque Pop"));
    QTest::mouseClick(name, Qt::RightButton, Qt::NoModifier, QPoint(5, 5));
    EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "only the left button opens the menu";

    QTest::mouseClick(name, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    FormatMenuPopup *popup = w()->formats().formatMenuPopup();
    ASSERT_EQ(QApplication::activePopupWidget(), popup);
    // With a format in use the home item takes no room in the popup: it is hidden and its
    // rectangle is empty.
    EXPECT_FALSE(item(w(), "BqDefaut")->isVisible());
    EXPECT_TRUE(popup->itemRect(item(w(), "BqDefaut")).isEmpty());
    // The first column from AXA to Crédit Coopératif, the second from LCL [=] to CESU, side by side.
    const QRect axa = popup->itemRect(item(w(), "AXA"));
    const QRect coop = popup->itemRect(item(w(), "CreditCooperatif"));
    const QRect lcl = popup->itemRect(item(w(), "CreditLyonnais"));
    const QRect cesu = popup->itemRect(item(w(), "CESU"));
    EXPECT_EQ(coop.left(), axa.left());
    EXPECT_GT(coop.top(), axa.top());
    EXPECT_GE(lcl.left(), axa.right());
    EXPECT_EQ(lcl.top(), axa.top()) << "the second column starts at the top";
    EXPECT_EQ(cesu.left(), lcl.left());
    EXPECT_GT(cesu.top(), lcl.top());

    const QImage img = popup->grab().toImage();
    const QRect current = popup->itemRect(item(w(), "BanquePopulaire"));
    // Taken one pixel inside the bottom left corner, to read the item's background rather than its
    // text. The format in use has this colour, and the next line checks that another item does
    // not.
    EXPECT_EQ(QColor(img.pixel(current.left() + 1, current.bottom() - 1)), ColorPanel::toQColor(0xC0367A));
    EXPECT_NE(QColor(img.pixel(coop.left() + 1, coop.bottom() - 1)), ColorPanel::toQColor(0xC0367A));

    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, cesu.center());
    EXPECT_FALSE(popup->isVisible());
    EXPECT_TRUE(item(w(), "CESU")->isChecked()) << "a click on an item of the second column chooses it";
    EXPECT_EQ(text(w(), "lblBqChoisie"), QStringLiteral("Chèque Emploi Service Universel"));

    // The marks are swapped by hand, because the check mark of the home item is what tells the
    // window that there is no format.
    item(w(), "CESU")->setChecked(false);
    item(w(), "BqDefaut")->setChecked(true);
    w()->formats().popupFormatMenu(QPoint(0, 0));
    EXPECT_TRUE(item(w(), "BqDefaut")->isVisible());
    EXPECT_TRUE(item(w(), "N1")->isVisible());
    // The home item is back in its place, above the first format.
    EXPECT_LT(popup->itemRect(item(w(), "BqDefaut")).top(), popup->itemRect(item(w(), "AXA")).top());
    popup->close();
}

TEST_F(FormatsWindowTest, StoredNamesThatCannotNameAFormatFallBackToTheirDefault)
{
    // Covers an empty name, blanks, a name with nothing left once the ampersand is dropped, folder
    // parts, a drive and a control character. CX has a usable name among them, to show that the
    // fallback is made format by format.
    giveSettings("[NOMS BANQUES]\r\nAxa=\r\nBP=   \r\nBK=&\r\nBRA=../../x\r\nSD=a/b\r\nBNP=C:\\y\r\n"
                 "CEE=Mon \x01 nom\r\nCX=Ma banque\r\n");
    ASSERT_TRUE(create());
    const std::pair<const char *, const char *> expected[] = {
        {"AXA", "AXA Banque"},
        {"BanquePopulaire", "Banque Populaire"},
        {"Kolb", "Banque Kolb"},
        {"RhoneAlpes", "Banque Rhône-Alpes"},
        {"ScalbertDupont", "Banque Scalbert Dupont"},
        {"BNP", "BNP PARIBAS"},
        {"CaisseEpargne", "Caisse d'Épargne Écureuil"},
        {"Caixa", "Ma banque"},
    };
    for (const auto &[menuItem, caption] : expected)
        EXPECT_EQ(item(w(), QString::fromLatin1(menuItem))->text(), QString::fromUtf8(caption)) << menuItem;
}

TEST_F(FormatsWindowTest, TheNumberPanelsRefuseWithoutAFormat)
{
    // Starts with a format so that the modal prompt does not open over the window; the format is
    // taken away afterwards through the check marks.
    giveSettings("[CHOIX BANQUE]\r\nBanque=3\r\n");
    ASSERT_TRUE(create());
    show();
    item(w(), "BanquePopulaire")->setChecked(false);
    item(w(), "BqDefaut")->setChecked(true);
    QWidget *panel = w()->ctl<QWidget>("RbPanelNumeroChq");
    QTest::mouseClick(panel, Qt::RightButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(prompter().prompts().isEmpty()) << "only the left button clicks the panel";
    // Queued only now, after the check that the right click brought no box, so the box can come
    // from the left click alone.
    prompter().expectMessage("Il faut auparavant sélectionner un format bancaire !", Prompter::Button::Ok);
    QTest::mouseClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(3, 3));
    EXPECT_TRUE(cues().contains(QStringLiteral("Son000.wav")));
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(FormatsWindowTest, TheModalPromptsChooseButtonOpensTheMenuAndItsItemsTakeAClick)
{
    ASSERT_TRUE(create());
    show();
    ASSERT_EQ(prompts(w()).size(), 1);
    TBanqueParDefaut *prompt = prompts(w()).front();
    // The test rests on this: an application-modal window blocks input to the other windows, and
    // the menu opened from it has to work all the same.
    ASSERT_TRUE(prompt->isModal() || prompt->windowModality() == Qt::ApplicationModal);
    QTest::mouseClick(prompt->ChoisirBtn(), Qt::LeftButton);
    FormatMenuPopup *popup = w()->formats().formatMenuPopup();
    ASSERT_TRUE(popup->isVisible());
    // Clicks the popup at the item's place, since trigger() would reach the action even if the
    // prompt blocked the mouse.
    QTest::mouseClick(popup, Qt::LeftButton, Qt::NoModifier, popup->itemRect(item(w(), "HSBC")).center());
    EXPECT_TRUE(item(w(), "HSBC")->isChecked()) << "the menu is not blocked by the modal prompt";
    // Runs the confirmation and then the closing, so the prompt is not left open at the end of the
    // test.
    prompt->Timer1Timer();
    prompt->Timer2Timer();
    settle();
}
