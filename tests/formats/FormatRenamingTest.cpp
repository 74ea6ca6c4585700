/*
 * Checks the renaming of a bank format, from the name rules alone up to the dialog and the files
 * on disk. A new name passes the name and duplicate checks, then the journals of the format's
 * accounts, the settings and the captions follow it together; a refusal leaves them as they were.
 * The first tests call FormatRenaming directly, RenameJournalsTest adds a folder, and the window
 * tests drive the modal dialog. There each dialog step and each expected box is queued before the
 * action that opens it, because that action does not return until the dialog or box is closed.
 */
#include "app/TMainFormQL.h"
#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatRenaming.h"
#include "platform/FileFaults.h"
#include "platform/IniFile.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/MenuChoice.h"
#include "support/ModalDriver.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QEnterEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QStatusBar>
#include <QTest>

#include <algorithm>

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// Hands out the looked-up row itself, not a copy, and needs a menu item that exists.
const BankFormat &format(const char *menuItem)
{
    return *BankFormatTable::byMenuItem(QString::fromLatin1(menuItem));
}

// Names in table order, so a position in the list is the format's index: 0 is AXA, 8 is CIC.
QStringList defaultNames()
{
    QStringList names;
    for (const BankFormat &f : BankFormatTable::rows())
        names << f.DefaultName;
    return names;
}

} // namespace

TEST(FormatRenaming, JournalFilesFollowTheDisplayName)
{
    // The file name is J_, the display name with its blanks turned into hyphens, a part that
    // belongs to the format, the account number and .txt. That part is empty for AXA, an
    // underscore for CreditAgricole_ and 3L- for CreditAgricole3L.
    EXPECT_EQ(FormatRenaming::journalFileName(QStringLiteral("AXA Banque"), format("AXA"), 1),
              QStringLiteral("J_AXA-Banque1.txt"));
    EXPECT_EQ(FormatRenaming::journalFileName(QStringLiteral("Crédit Agricole [--]"), format("CreditAgricole_"), 2),
              QStringLiteral("J_Crédit-Agricole-[--]_2.txt"));
    EXPECT_EQ(
        FormatRenaming::journalFileName(QStringLiteral("CA [3 lignes en lettres]"), format("CreditAgricole3L"), 3),
        QStringLiteral("J_CA-[3-lignes-en-lettres]3L-3.txt"));
}

TEST(FormatRenaming, NamesThatCannotNameFilesAreRefused)
{
    // Refused are empty and blank-only names, both kinds of slash, the parent folder and control
    // characters. This list is plain ASCII, so fromLatin1 reads it correctly; the accepted names
    // below have accents and need fromUtf8.
    for (const char *bad : {"", "   ", "Ma/Banque", "Ma\\Banque", "..", "Banque\tdu coin", "Banque\x7F"})
        EXPECT_TRUE(FormatRenaming::nameProblem(QString::fromLatin1(bad)).has_value()) << bad;
    // The snowman has no code in Windows-1252, while the euro sign and the accents of the accepted
    // names do.
    EXPECT_TRUE(FormatRenaming::nameProblem(QStringLiteral("Banque ☃")).has_value());
    for (const char *good : {"Ma Banque", "Crédit [--]", "L'Épargne €", "Axa banque."})
        EXPECT_FALSE(FormatRenaming::nameProblem(QString::fromUtf8(good)).has_value()) << good;
}

TEST(FormatRenaming, DuplicatesIgnoreCaseAndCountSameJournalNames)
{
    QStringList names = defaultNames();
    EXPECT_FALSE(FormatRenaming::hasDuplicate(names));
    // Each of these meets the default BNP PARIBAS: two differ from it by case alone, and the
    // hyphenated one would give the same journal name, since blanks become hyphens there.
    const QStringList sameAsBnp = {"bnp paribas", "BNP-PARIBAS", "Bnp Paribas"};
    for (const QString &n : sameAsBnp) {
        names[8] = n; // the CIC format
        EXPECT_TRUE(FormatRenaming::hasDuplicate(names)) << n.toStdString();
    }
    // Accented letters stay apart from plain ones.
    names = defaultNames();
    // Position 15 is the format whose edit is edtCreditMarit. With both entries set, the accent is
    // the only difference between them.
    names[0] = QStringLiteral("Crédit Maritime");
    names[15] = QStringLiteral("Credit Maritime");
    EXPECT_FALSE(FormatRenaming::hasDuplicate(names));
}

// Works on a folder without any window, so the outcome and the files left behind are the whole
// result to check.
class RenameJournalsTest : public ProgramFolderFixture
{
protected:
    QString folder() const { return path(QStringLiteral("Param/")); }
    void journal(const char *name, const QByteArray &bytes) const
    {
        // Names are read as UTF-8, since some journals have accents, as
        // J_Société-Générale-[=]9.txt does.
        writeFile(QStringLiteral("Param/") + QString::fromUtf8(name), bytes);
    }
    // Sorted by name, so the expected lists have to be written in that order.
    QStringList files() const { return QDir(folder()).entryList(QDir::Files, QDir::Name); }
};

TEST_F(RenameJournalsTest, EveryAccountFollowsOrNoneDoes)
{
    // Accounts 1 and 3 have a journal and account 2 has none: a gap between accounts is passed
    // over without an error.
    journal("J_AXA-Banque1.txt", "un");
    journal("J_AXA-Banque3.txt", "trois");
    auto outcome = FormatRenaming::renameJournals(folder(), format("AXA"), QStringLiteral("AXA Banque"),
                                                  QStringLiteral("Ma Banque"));
    EXPECT_FALSE(outcome.error.has_value());
    EXPECT_FALSE(outcome.firstJournalMissing);
    EXPECT_EQ(files(), (QStringList{"J_Ma-Banque1.txt", "J_Ma-Banque3.txt"}));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Ma-Banque3.txt")), "trois");

    // A target that exists already: nothing moves, the error names the file that stays.
    journal("J_Autre2.txt", "autre");
    // Only account 2 meets an existing target, J_Autre2.txt. Accounts 1 and 3 could move, so a
    // renaming that simply stopped at the obstacle would leave J_Autre1.txt behind.
    journal("J_Ma-Banque2.txt", "deux");
    outcome =
        FormatRenaming::renameJournals(folder(), format("AXA"), QStringLiteral("Ma Banque"), QStringLiteral("Autre"));
    ASSERT_TRUE(outcome.error.has_value());
    EXPECT_EQ(*outcome.error, QStringLiteral("Impossible de renommer le journal J_Ma-Banque2.txt"));
    EXPECT_EQ(files(), (QStringList{"J_Autre2.txt", "J_Ma-Banque1.txt", "J_Ma-Banque2.txt", "J_Ma-Banque3.txt"}));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Autre2.txt")), "autre");

    // A read-only folder: nothing moves either.
    FileFaults::setReadOnly(folder());
    outcome =
        FormatRenaming::renameJournals(folder(), format("AXA"), QStringLiteral("Ma Banque"), QStringLiteral("Neuf"));
    // Lifted before the checks, so the listing below is read without the fault.
    FileFaults::clear();
    EXPECT_TRUE(outcome.error.has_value());
    EXPECT_TRUE(files().contains(QStringLiteral("J_Ma-Banque1.txt")));
}

TEST_F(RenameJournalsTest, NineAccountsAndAMissingFirstJournal)
{
    journal("J_Société-Générale-[=]9.txt", "neuf");
    const auto outcome = FormatRenaming::renameJournals(folder(), format("SocieteGenerale"),
                                                        QStringLiteral("Société Générale [=]"), QStringLiteral("SG"));
    // A missing journal for account 1 is reported on its own and is not an error: the one for
    // account 9 is renamed all the same.
    EXPECT_TRUE(outcome.firstJournalMissing);
    EXPECT_EQ(files(), QStringList{"J_SG9.txt"});
}

namespace {

// AXA chosen, account 1, a journal for accounts 1 and 2.
class RenameWindowTest : public MainWindowFixture
{
protected:
    // Settings and journals are written before create(), because the window takes its format from
    // the settings as it is created. Banque=2 is AXA: the stored number is the table index plus 2.
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        giveSettings("[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\n");
        writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), "un");
        writeFile(QStringLiteral("Param/J_AXA-Banque2.txt"), "deux");
        ASSERT_TRUE(create());
        show();
    }
    // Opens the dialog from the options item; the step types the name and closes as it says.
    void rename(const std::function<void(QDialog *, QLineEdit *)> &step)
    {
        // The step is queued first because chooseInMenu() comes back only after the modal dialog
        // has closed. The step runs inside that call, so it can use the caller's locals by
        // reference.
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            step(d, d->findChild<QLineEdit *>(QStringLiteral("edtAXA")));
            // A dialog left open would keep the menu call from returning. The old name is put back
            // before reject(), since closing applies what the edit holds and would start another
            // renaming.
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                d->findChild<QLineEdit *>(QStringLiteral("edtAXA"))->setText(QStringLiteral("AXA Banque"));
                d->reject();
            }
        });
        EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemModifNomBq")));
        // Without this count, a dialog that never opened would skip the expectations inside the
        // step and the test would still pass.
        ASSERT_EQ(driver.ran(), 1);
    }
    // Ctrl+V reaches the edit as user input, whereas setText() would not emit textEdited.
    // Selecting everything first makes the pasted name replace the old one instead of joining it.
    static void pasteName(QLineEdit *e, const QString &name)
    {
        QApplication::clipboard()->setText(name);
        e->setFocus();
        e->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_V, Qt::ControlModifier);
    }
    QString caption() const { return w()->ctl<QLabel>("lblBqChoisie")->text(); }
};

} // namespace

TEST_F(RenameWindowTest, TheNameEditsStandInFormatOrderThirteenOnEachSide)
{
    // Read left then right, the two lists follow the table: edtCreditCoop is index 12 and
    // edtCreditLyon index 13.
    const QStringList left = {
        "edtAXA",       "edtBanquePopulaire", "edtKolb", "edtRhoneAlpes", "edtScalbert", "edtBNP",
        "edtEcureuil",  "edtCaixa",           "edtCIC",  "edtCA",         "edtCA_",      "edtCA3L",
        "edtCreditCoop"};
    const QStringList right = {"edtCreditLyon",  "edtCreditLyon_",  "edtCreditMarit", "edtCreditMut", "edtCreditNord",
                               "edtFortis",      "edtHSBC",         "edtLBP",         "edtLyonnaise", "edtNeuflize",
                               "edtSocieteGale", "edtSocieteGale_", "edtCESU"};
    rename([&](QDialog *d, QLineEdit *) {
        for (const auto &[side, names] : {std::pair{"pnlGauche", left}, std::pair{"pnlDroit", right}}) {
            SCOPED_TRACE(side);
            // Direct children only, so an edit nested inside another control of the panel would
            // not count as part of the column.
            QList<QLineEdit *> edits =
                d->findChild<QWidget *>(QLatin1String(side))->findChildren<QLineEdit *>(Qt::FindDirectChildrenOnly);
            // findChildren() gives the edits in child order, which need not be their order on
            // screen. Sorting by y compares what the user sees.
            std::sort(edits.begin(), edits.end(), [](QLineEdit *a, QLineEdit *b) { return a->y() < b->y(); });
            QStringList shown;
            for (QLineEdit *e : edits) {
                shown << e->objectName();
                // The first edit is at 8 and the rows are 30 apart, so the thirteenth stands at 8
                // + 30 * 12 = 368.
                EXPECT_EQ(e->y(), 8 + 30 * edits.indexOf(e)) << e->objectName().toStdString();
            }
            EXPECT_EQ(shown, names);
        }
        // Each edit's hint is its format's own name.
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("edtEcureuil"))->toolTip(),
                  QStringLiteral("Caisse d'Épargne Écureuil"));
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("edtCreditLyon_"))->toolTip(),
                  QStringLiteral("Crédit Lyonnais LCL [--]"));
        // The name is unchanged, so Esc closes the dialog with nothing to rename.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
}

// The dialog is a window of its own: the main window's status bar names the format under the mouse.
TEST_F(RenameWindowTest, TheFormatUnderTheMouseIsNamedInTheMainWindowsStatusBar)
{
    rename([&](QDialog *d, QLineEdit *) {
        for (const auto &[edit, name] :
             {std::pair{"edtAXA", "AXA Banque"}, std::pair{"edtEcureuil", "Caisse d'Épargne Écureuil"}}) {
            // The offscreen platform makes no enter event of a move: the one the mouse makes.
            QLineEdit *e = d->findChild<QLineEdit *>(QLatin1String(edit));
            // The three points are one spot as seen from the edit, from the dialog and from the
            // screen, which is how Qt describes an enter event.
            QEnterEvent enter(QPointF(4, 4), e->mapTo(d, QPointF(4, 4)), e->mapToGlobal(QPointF(4, 4)));
            QApplication::sendEvent(e, &enter);
            // Checked inside the loop, so the second edit has to replace the message left by the
            // first.
            EXPECT_EQ(w()->ctl<QStatusBar>("StsBarBottom")->currentMessage(), QString::fromUtf8(name)) << edit;
        }
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
}

TEST_F(RenameWindowTest, EnterAppliesTheNewNameToCaptionsAndJournals)
{
    rename([&](QDialog *d, QLineEdit *axa) {
        // AXA is the format in use, so its edit takes typing; the edit of BNP, which is not in
        // use, stays disabled.
        EXPECT_TRUE(axa->isEnabled());
        EXPECT_FALSE(d->findChild<QLineEdit *>(QStringLiteral("edtBNP"))->isEnabled());
        typeOver(axa, QStringLiteral("Ma & Banque"));
        // The ampersand is dropped from the typed text and the blanks on both sides of it stay,
        // hence the double blank.
        EXPECT_EQ(axa->text(), QStringLiteral("Ma  Banque"));
        // Differs from AXA Banque by case alone and still counts as a new name, for the captions
        // and for the files.
        typeOver(axa, QStringLiteral("Axa banque"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    EXPECT_EQ(caption(), QStringLiteral("Axa banque"));
    EXPECT_EQ(w()->ctl<QAction>("AXA")->text(), QStringLiteral("Axa banque"));
    auto *tabs = w()->ctl<QTabWidget>("PageControlA");
    // The tab is found through its page, so the check does not depend on where the tab stands.
    EXPECT_EQ(tabs->tabText(tabs->indexOf(w()->ctl<QWidget>("OngletAXA"))), QStringLiteral("Axa banque"));
    // The contents show that each journal kept its own account number, which the names alone would
    // not prove.
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Axa-banque1.txt")), "un");
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Axa-banque2.txt")), "deux");
    EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/J_AXA-Banque1.txt"))));

    // Cleared, the name is the default one again, and closing renames back.
    rename([&](QDialog *, QLineEdit *axa) {
        axa->setFocus();
        axa->selectAll();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Delete);
        // The default name is back as soon as the edit is emptied, before the dialog closes.
        EXPECT_EQ(axa->text(), QStringLiteral("AXA Banque"));
        // Esc applies the name just as Enter does; it is no way to cancel.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(caption(), QStringLiteral("AXA Banque"));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), "un");
}

TEST_F(RenameWindowTest, AJournalThatCannotBeRenamedLeavesEverythingAsBefore)
{
    // Blocks account 2 alone. Account 1 has a free target, J_Neuve1.txt, and the test must not
    // find that file afterwards.
    writeFile(QStringLiteral("Param/J_Neuve2.txt"), "autre");
    rename([&](QDialog *d, QLineEdit *axa) {
        typeOver(axa, QStringLiteral("Neuve"));
        // Queued before the key press, because the box opens while the key is being handled.
        prompter().expectMessage(QStringLiteral("Impossible de renommer le journal J_AXA-Banque2.txt."), B::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        // A failed renaming keeps the dialog open so that another name can be given, while
        // captions, menu and files still agree on the old one.
        EXPECT_TRUE(d->isVisible());
        EXPECT_EQ(caption(), QStringLiteral("AXA Banque"));
        EXPECT_EQ(w()->ctl<QAction>("AXA")->text(), QStringLiteral("AXA Banque"));
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), "un");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque2.txt")), "deux");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_Neuve2.txt")), "autre");
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/J_Neuve1.txt"))));
        // Typed back, the name closes the dialog without any change.
        typeOver(axa, QStringLiteral("AXA Banque"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    // An empty queue proves that the expected box did appear.
    EXPECT_EQ(prompter().pending(), 0);
}

TEST_F(RenameWindowTest, DuplicatesAndUnsafeNamesAreRefusedAndTheOldNameComesBack)
{
    struct Case {
        const char *name;
        const char *box;
    };
    // The first two meet BNP PARIBAS, one by case and one by journal name. The second column is a
    // part of the message, enough to tell which rule refused the name.
    const Case cases[] = {
        {"bnp paribas", "Nouveau nom refusé car il existe déjà !"},
        {"BNP-PARIBAS", "Nouveau nom refusé car il existe déjà !"},
        {"../Banque", "ni barre oblique"},
        {"Banque ☃", "Windows-1252"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        rename([&](QDialog *d, QLineEdit *axa) {
            pasteName(axa, QString::fromUtf8(c.name));
            prompter().expectMessage(QString::fromUtf8(c.box), B::Ok);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            EXPECT_TRUE(d->isVisible());
            // A refused name is replaced by the old one at once, so the Esc below has nothing to
            // apply and brings no second box. A journal that cannot be renamed is handled
            // differently: there the typed name stays in the edit.
            EXPECT_EQ(axa->text(), QStringLiteral("AXA Banque"));
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        });
        // The refusals share this caption. prompts() keeps the boxes already shown, so the newest
        // is the last.
        EXPECT_EQ(prompter().prompts().last().caption, QStringLiteral("ACTION REFUSÉE..."));
        EXPECT_EQ(caption(), QStringLiteral("AXA Banque"));
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), "un");
    }
}

TEST_F(RenameWindowTest, AMissingFirstJournalIsToldAndTheNameStillApplies)
{
    // Removed once the window is up, so the name in force refers to a journal that is no longer
    // there.
    QFile::remove(path(QStringLiteral("Param/J_AXA-Banque1.txt")));
    rename([&](QDialog *, QLineEdit *axa) {
        typeOver(axa, QStringLiteral("Nouvelle"));
        prompter().expectMessage(QStringLiteral("JOURNAL BANCAIRE INTROUVABLE"), B::Ok);
        // Confirms with the button rather than a key. The dialog is reached as the active modal
        // widget, since the step leaves its own dialog argument unused.
        QTest::mouseClick(QApplication::activeModalWidget()->findChild<QWidget *>(QStringLiteral("btnValider")),
                          Qt::LeftButton);
    });
    ASSERT_FALSE(prompter().prompts().isEmpty());
    const auto &box = prompter().prompts().last();
    EXPECT_EQ(box.caption, QStringLiteral("RECHERCHE ÉCHOUÉE..."));
    // The box gives the path under the old name, because that is the file that was looked for.
    EXPECT_TRUE(box.text.contains(QStringLiteral("Chemin : ") + programFolder() +
                                  QStringLiteral("Param/J_AXA-Banque1.txt\r\n")));
    EXPECT_EQ(caption(), QStringLiteral("Nouvelle"));
    // The journal of account 2 still follows the new name: one missing file does not hold back the
    // others.
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Nouvelle2.txt")), "deux");
}

TEST_F(RenameWindowTest, AJournalInUsePutsBackTheOnesAlreadyRenamed)
{
    writeFile(QStringLiteral("Param/J_AXA-Banque3.txt"), "trois");
    // Accounts 1 and 2 rename, account 3 is in use: the two come back to their old names.
    FileFaults::setInUse(path(QStringLiteral("Param/J_AXA-Banque3.txt")));
    auto *tabs = w()->ctl<QTabWidget>("PageControlA");
    // A lambda, because the caption has to be read again after each attempt.
    auto tabCaption = [&] { return tabs->tabText(tabs->indexOf(w()->ctl<QWidget>("OngletAXA"))); };
    const QString tabBefore = tabCaption();
    // Lists the whole folder and not just the journals, so a stray file left over from the undoing
    // would show as well.
    const QStringList filesBefore = QDir(path(QStringLiteral("Param"))).entryList(QDir::Files, QDir::Name);
    rename([&](QDialog *d, QLineEdit *axa) {
        typeOver(axa, QStringLiteral("Neuve"));
        prompter().expectMessage(QStringLiteral("Impossible de renommer le journal J_AXA-Banque3.txt."), B::Ok);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(d->isVisible());
        // The typed name stays, unlike a refused one, so the same closing can be tried again
        // without retyping.
        EXPECT_EQ(axa->text(), QStringLiteral("Neuve"));
        EXPECT_EQ(caption(), QStringLiteral("AXA Banque"));
        EXPECT_EQ(w()->ctl<QAction>("AXA")->text(), QStringLiteral("AXA Banque"));
        EXPECT_EQ(tabCaption(), tabBefore);
        EXPECT_EQ(QDir(path(QStringLiteral("Param"))).entryList(QDir::Files, QDir::Name), filesBefore);
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque1.txt")), "un");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque2.txt")), "deux");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_AXA-Banque3.txt")), "trois");

        // The file free again, the same closing goes through.
        FileFaults::clear();
        // Nothing is typed in between: the edit still holds Neuve, and Esc alone repeats the
        // renaming, this time to the end.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(caption(), QStringLiteral("Neuve"));
    EXPECT_EQ(tabCaption(), QStringLiteral("Neuve"));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Neuve1.txt")), "un");
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Neuve3.txt")), "trois");
    EXPECT_EQ(prompter().pending(), 0);
}

// A kill before the close-time save finds the settings naming the journals as they are on disk;
// a name the settings cannot take leaves the journals under the name they had.
TEST_F(RenameWindowTest, TheSettingsFollowTheRenamedJournalsAtOnce)
{
    // Opens the file anew at each call, so it tells what is on disk and not what the window holds
    // in memory.
    auto storedName = [&] {
        return IniFile(path(QStringLiteral("Param/Quilpar.ini")))
            .ReadString(QStringLiteral("NOMS BANQUES"), QStringLiteral("Axa"), QString());
    };
    rename([&](QDialog *, QLineEdit *axa) {
        typeOver(axa, QStringLiteral("Neuve"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    });
    // The window is still open here, so this value cannot come from the save made when it closes.
    EXPECT_EQ(storedName(), QStringLiteral("Neuve"));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Neuve1.txt")), "un");

    // Taken after the first renaming, so it holds Neuve. It serves twice: its size sets the limit
    // below, and its bytes are what must be found again after the failure.
    const QByteArray settings = settingsBytes();
    rename([&](QDialog *d, QLineEdit *axa) {
        // This name has 22 characters against 5 for Neuve, so the settings would grow by 17 bytes,
        // past a limit set to their present size.
        typeOver(axa, QStringLiteral("Banque du disque plein"));
        prompter().expectMessage(QStringLiteral("Quilpar.ini"), B::Ok);
        {
            // In a block of its own, so the limit covers the key press alone and is gone before
            // the checks and the later closing.
            ScopedFileSizeLimit full(settings.size());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
        EXPECT_TRUE(d->isVisible());
        // After the failure, settings, journals and caption must still agree: the file has its old
        // bytes and the journals are found under Neuve.
        EXPECT_EQ(settingsBytes(), settings);
        EXPECT_EQ(readFile(QStringLiteral("Param/J_Neuve1.txt")), "un");
        EXPECT_EQ(readFile(QStringLiteral("Param/J_Neuve2.txt")), "deux");
        EXPECT_FALSE(QFile::exists(path(QStringLiteral("Param/J_Banque-du-disque-plein1.txt"))));
        EXPECT_EQ(caption(), QStringLiteral("Neuve"));
        // Back to the name in force; otherwise the Esc below would try the long name once more.
        typeOver(axa, QStringLiteral("Neuve"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    });
    EXPECT_EQ(storedName(), QStringLiteral("Neuve"));
    EXPECT_EQ(prompter().pending(), 0);
}

// Enter and Esc close the dialog whichever control has the focus: the help button the dialog opens
// on does not take Enter for a click (the prompter fails the test on a help box).
TEST_F(RenameWindowTest, EnterOrEscRightAfterOpeningCloses)
{
    // Qt gives the main key and the keypad key separate codes, Key_Return and Key_Enter, so both
    // are tried. Three keys and two places of focus make six openings of the dialog.
    for (const Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        for (const bool onHelp : {false, true}) {
            SCOPED_TRACE(testing::Message() << "key " << key << (onHelp ? ", help button" : ", as opened"));
            rename([&](QDialog *d, QLineEdit *) {
                // Without this the focus stays where the dialog put it on opening, which is the
                // other case to cover.
                if (onHelp)
                    d->findChild<QWidget *>(QStringLiteral("BtnAideMofifNomBq"))->setFocus(Qt::TabFocusReason);
                QWidget *focus = QApplication::focusWidget();
                // A failed ASSERT leaves only this lambda; rename() then finds the dialog still
                // open and closes it.
                ASSERT_NE(focus, nullptr);
                QTest::keyClick(focus, key);
                EXPECT_FALSE(d->isVisible());
            });
        }
    EXPECT_EQ(caption(), QStringLiteral("AXA Banque"));
}

namespace {

// Has no SetUp of its own: each test writes its settings before create(), with CESU in use or with
// no format at all.
class RenameDialogTest : public MainWindowFixture
{
protected:
    // The current format's name replaced by typing, then Enter.
    void renameTo(const char *edit, const QString &name)
    {
        ModalDriver driver;
        driver.then([&](QDialog *d) {
            // Finds the edit by the name it is given, where rename() above always takes edtAXA. It
            // has to be the edit of the format in use, as the others are disabled.
            auto *e = d->findChild<QLineEdit *>(QString::fromLatin1(edit));
            typeOver(e, name);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            if (d->isVisible()) {
                ADD_FAILURE() << "the dialog is still open";
                d->reject();
            }
        });
        EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemModifNomBq")));
        ASSERT_EQ(driver.ran(), 1);
    }
    QString caption() const { return w()->ctl<QLabel>("lblBqChoisie")->text(); }
    QStringList journals() const
    {
        // The J_ filter keeps the settings file, which lies in the same folder, out of the list.
        return QDir(path(QStringLiteral("Param"))).entryList({QStringLiteral("J_*")}, QDir::Files, QDir::Name);
    }
};

} // namespace

// Blanks at either end of a new name, and enclosing quotes, go before anything is renamed, since the
// settings file gives the name back without them: after a restart the format still finds its
// journals, and the next renaming takes them along.
TEST_F(RenameDialogTest, BlanksAroundANameNeverPartTheFormatFromItsJournals)
{
    // 27 is CESU: table index 25 plus 2.
    giveSettings("[CHOIX BANQUE]\r\nBanque=27\r\nCompte=1\r\n");
    writeFile(QStringLiteral("Param/J_Chèque-Emploi-Service-Universel1.txt"), "un");
    writeFile(QStringLiteral("Param/J_Chèque-Emploi-Service-Universel3.txt"), "trois");
    ASSERT_TRUE(create());
    show();
    // Kept as typed, the blank at the end would turn into a hyphen and give J_Mon-CESU-1.txt,
    // while the settings would give back Mon CESU and lead to J_Mon-CESU1.txt.
    renameTo("edtCESU", QStringLiteral("Mon CESU "));
    EXPECT_EQ(caption(), QStringLiteral("Mon CESU"));
    EXPECT_EQ(w()->ctl<QAction>("CESU")->text(), QStringLiteral("Mon CESU"));
    EXPECT_EQ(journals(), (QStringList{"J_Mon-CESU1.txt", "J_Mon-CESU3.txt"}));

    // After a restart the stored name is the one shown, and the next renaming takes the journals
    // along (a journal of account 1 not found would be told in a box the prompter does not expect).
    const auto restartAndRename = [&](const QString &shown, const QString &typed) {
        // create() reads the settings again after close(), so the name shown next has been through
        // the file. Each call therefore has to be given the name that the step before it left.
        close();
        ASSERT_TRUE(create());
        show();
        ASSERT_EQ(caption(), shown);
        renameTo("edtCESU", typed);
    };
    restartAndRename(QStringLiteral("Mon CESU"), QStringLiteral("  Autre CESU  "));
    EXPECT_EQ(caption(), QStringLiteral("Autre CESU"));
    EXPECT_EQ(journals(), (QStringList{"J_Autre-CESU1.txt", "J_Autre-CESU3.txt"}));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Autre-CESU1.txt")), "un");
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Autre-CESU3.txt")), "trois");

    // Enclosing quotes go too, with the blanks inside them, as the settings file drops them.
    restartAndRename(QStringLiteral("Autre CESU"), QStringLiteral("' Mon CESU '"));
    EXPECT_EQ(caption(), QStringLiteral("Mon CESU"));
    EXPECT_EQ(journals(), (QStringList{"J_Mon-CESU1.txt", "J_Mon-CESU3.txt"}));

    // Starts from the name that was typed in quotes, to show that its journals are found again
    // after a restart.
    restartAndRename(QStringLiteral("Mon CESU"), QStringLiteral("Dernier CESU"));
    EXPECT_EQ(journals(), (QStringList{"J_Dernier-CESU1.txt", "J_Dernier-CESU3.txt"}));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Dernier-CESU1.txt")), "un");
}

TEST_F(RenameDialogTest, TheCesuTitleFollowsTheName)
{
    giveSettings("[CHOIX BANQUE]\r\nBanque=27\r\nCompte=1\r\n");
    writeFile(QStringLiteral("Param/J_Chèque-Emploi-Service-Universel1.txt"), "un");
    ASSERT_TRUE(create());
    show();
    ASSERT_EQ(w()->ctl<QLabel>("lblBqChoisie")->text(), QStringLiteral("Chèque Emploi Service Universel"));
    // Uses a driver directly instead of renameTo(), because this test looks at the edit first and
    // confirms with btnValider.
    ModalDriver driver;
    driver.then([&](QDialog *d) {
        auto *cesu = d->findChild<QLineEdit *>(QStringLiteral("edtCESU"));
        EXPECT_TRUE(cesu->isEnabled());
        typeOver(cesu, QStringLiteral("Mon CESU"));
        QTest::mouseClick(d->findChild<QWidget *>(QStringLiteral("btnValider")), Qt::LeftButton);
    });
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemModifNomBq")));
    ASSERT_EQ(driver.ran(), 1);
    EXPECT_EQ(w()->ctl<QLabel>("lblBqChoisie")->text(), QStringLiteral("Mon CESU"));
    // The CESU title is a label apart from the caption, and both have to take the new name.
    EXPECT_EQ(w()->ctl<QLabel>("lblCESU")->text(), QStringLiteral("Mon CESU"));
    EXPECT_EQ(readFile(QStringLiteral("Param/J_Mon-CESU1.txt")), "un");
}

TEST_F(RenameDialogTest, WithoutAFormatTheDialogShowsItsNamesAndChangesNothing)
{
    giveSettings("");
    ASSERT_TRUE(create());
    show();
    // Lets the events of the start run before the settings are taken as the reference for the
    // comparison at the end.
    settle();
    const QByteArray before = settingsBytes();
    // Without a format the modal prompt is up and comes back whenever it closes: it is left open
    // behind the dialog.
    ModalDriver renaming;
    // The step does nothing on purpose: the prompt is noticed, stays open and counts as the first
    // run.
    renaming.then(QStringLiteral("BanqueParDefaut"), [](QDialog *) {});
    ASSERT_TRUE(QTest::qWaitFor([&] { return renaming.ran() == 1; })) << "the no-format prompt did not open";
    renaming.then(QStringLiteral("ModifNomBq"), [&](QDialog *d) {
        // With no format in use there is no name to change: the edits are for reading only, and
        // btnValider is hidden to match.
        for (QLineEdit *e : d->findChildren<QLineEdit *>())
            EXPECT_FALSE(e->isEnabled()) << e->objectName().toStdString();
        EXPECT_EQ(d->findChild<QLineEdit *>(QStringLiteral("edtSocieteGale"))->text(),
                  QStringLiteral("Société Générale[=]"));
        EXPECT_TRUE(d->findChild<QWidget *>(QStringLiteral("btnValider"))->isHidden());
        // With the edits disabled, it may be that no control has the focus; the key then goes to
        // the dialog itself.
        QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, Qt::Key_Escape);
    });
    EXPECT_TRUE(chooseInMenu(w()->ctl<QWidget>("btnOptions"), QStringLiteral("ItemModifNomBq")));
    // One run for the prompt and one for the renaming dialog.
    EXPECT_EQ(renaming.ran(), 2);
    EXPECT_EQ(settingsBytes(), before);
    EXPECT_EQ(w()->ctl<QAction>("AXA")->text(), QStringLiteral("AXA Banque"));
}
