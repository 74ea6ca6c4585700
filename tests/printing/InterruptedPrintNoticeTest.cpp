// The real program killed in the middle of a print, then started again: the user hears of the
// cheque that may be on paper, and of a missing journal entry only when there is a journal.
#include "app/TMainFormQL.h"
#include "platform/FileFaults.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ProgramProcessFixture.h"
#include "support/ScriptedPrompter.h"

#include <optional>

namespace {

// AXA account 1, its next cheque n° 101, a payee and an amount that the start puts on the face,
// printed without the confirmation panel.
QByteArray settings(bool journal)
{
    return "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumCptEnCours=12345678901\r\nNumChqEnCours=101\r\n"
           "Compte1AXA=12345678901\r\nCheque1AXA=101\r\n[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\n"
           "[SHOW]\r\nJournal=" +
           QByteArray(journal ? "1" : "0") +
           "\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\nBenefPrior=1\r\nBenefPriorText=Jean Dupont\r\nSomPrior=1\r\n"
           "SomPriorText=125,50\r\n";
}

class InterruptedPrintNoticeTest : public ProgramProcessFixture<MainWindowFixture>
{
};

} // namespace

TEST_F(InterruptedPrintNoticeTest, TheNoticeSpeaksOfTheJournalOnlyWhenItIsOn)
{
    const QString cut = QStringLiteral("Le programme s'est arrêté pendant l'impression du chèque n° 101 sur le compte "
                                       "AXA Banque n° 12345678901.\r\n\r\nCe chèque a peut-être été imprimé");
    for (const bool journal : {false, true}) {
        SCOPED_TRACE(journal ? "journal on" : "journal off");
        giveSettings(settings(journal));
        if (journal)
            writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), QByteArray()); // no creation box
        // Killed once the number is stored, before the page is sent.
        ASSERT_TRUE(runUntil("numbered"));
        kill();

        prompter().expectMessage(cut, Prompter::Button::Ok);
        ASSERT_TRUE(create());
        show();
        ASSERT_EQ(prompter().pending(), 0);
        const QString text = prompter().prompts().last().text;
        EXPECT_EQ(text.contains(QStringLiteral("journal")), journal) << text.toStdString();
        if (journal) {
            EXPECT_TRUE(text.contains(QStringLiteral("sans être inscrit au journal des écritures : vérifiez-le et, "
                                                     "s'il a été imprimé, reportez-y son écriture.")))
                << text.toStdString();
        }
        EXPECT_TRUE(text.endsWith(QStringLiteral("le prochain chèque de ce compte porte le n° 102.")))
            << text.toStdString();
        close();
    }
}

// The notice told at a start whose Param folder is read-only: the mark cannot go then, so the
// close takes it out once the folder can be written again, and the next start tells of it no more.
TEST_F(InterruptedPrintNoticeTest, TheNoticeToldWhileParamIsReadOnlyIsNotToldAgain)
{
    // Param refused by the file helpers, or a disk really full (no file of the process may grow).
    for (const bool reallyFull : {false, true}) {
        SCOPED_TRACE(reallyFull ? "disk really full" : "read-only Param");
        giveSettings(settings(false));
        ASSERT_TRUE(runUntil("numbered"));
        kill();

        std::optional<ScopedFileSizeLimit> fullDisk;
        if (reallyFull)
            fullDisk.emplace(0);
        else
            FileFaults::setReadOnly(path(QStringLiteral("Param")));
        prompter().expectMessage(QStringLiteral("Le programme s'est arrêté pendant l'impression du chèque n° 101"),
                                 Prompter::Button::Ok);
        prompter().expectMessage(QStringLiteral("Les paramètres ne peuvent pas être enregistrés"),
                                 Prompter::Button::Ok);
        ASSERT_TRUE(create());
        show();
        FileFaults::clear();
        fullDisk.reset();
        ASSERT_EQ(prompter().pending(), 0);
        close();

        const qsizetype told = prompter().prompts().size();
        ASSERT_TRUE(create());
        show();
        EXPECT_EQ(prompter().prompts().size(), told) << prompter().prompts().last().text.toStdString();
        close();
    }
}
