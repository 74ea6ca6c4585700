// A backup restored while a job that may still print is in the records: the restored settings keep
// the job, so the next cheque of its account still tells of it before taking a number.
#include "core/cheque/PendingJobs.h"
#include "core/formats/BankFormatTable.h"
#include "platform/IniFile.h"
#include "support/ChequeRecords.h"
#include "support/RecordingShell.h"
#include "support/RestoreWindowFixture.h"

#include <gtest/gtest.h>

using B = Prompter::Button;

namespace {

// AXA Banque, account 1, its next cheque n° 0000101: n° 0000100 went to a job that may still print.
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumCptEnCours=12345678901\r\n"
                             "NumChqEnCours=101\r\nCompte1AXA=12345678901\r\nCheque1AXA=101\r\n"
                             "[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\n[PASSING]\r\nV6=1\r\n"
                             "[SHOW]\r\nJournal=1\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n"
                             "BenefPrior=1\r\nBenefPriorText=Jean Dupont\r\nSomPrior=1\r\nSomPriorText=99,00\r\n";

const QString kReservedNumber = QStringLiteral(
    "- AXA Banque, compte 1 : n° 0000100, alors que le travail d'impression n° 7 de l'imprimante Cheques, qui peut "
    "encore s'imprimer, porte le n° 0000100 ; prochain numéro libre : 0000101.");

class RestoredPendingJobTest : public RestoreWindowFixture
{
protected:
    PendingJobs::Job job;

    // The backup of before the job's print restored, the question on its n° 0000100 answered so.
    void restoreAnswering(B answer)
    {
        giveSettings(kSettings);
        // The backup of before that print: n° 0000100 next, no job.
        writeFile(QStringLiteral("Param/Quilpar1.bak"),
                  QByteArray(kSettings).replace("=101\r\n", "=0000100\r\n").replace("NumChqEnCours=101", ""));
        writeFile(QStringLiteral("Param/J_AXA-Banque1.txt"), QByteArray());
        job = {};
        job.ref = {QStringLiteral("Cheques"), QStringLiteral("Cheques"), 7, "urn:uuid:4e2f"};
        job.numberKey = QStringLiteral("Cheque1AXA");
        job.number = QStringLiteral("0000100");
        job.account = QStringLiteral("AXA Banque n° 12345678901");
        job.standing = PendingJobs::Job::Standing::NotYet;
        job.entry.cheque.format = BankFormatTable::byChoixKey(u"AXA");
        job.entry.cheque.formatName = QStringLiteral("AXA Banque");
        job.entry.cheque.account = 1;
        job.entry.switches.on = true;
        job.entry.cheque.chequeNumber = job.number;
        {
            IniFile ini(path(QStringLiteral("Param/Quilpar.ini")), IniFile::Mode::Batch);
            PendingJobs::put(ini, job);
            EXPECT_TRUE(ini.save());
        }
        if (!create()) {
            ADD_FAILURE() << "the window was not created";
            return;
        }
        show();

        RecordingShell shell;
        // The backup would give n° 0000100 again, which the job holds: the restore says so first.
        EXPECT_EQ(restore(QStringLiteral("Quilpar1.bak"), [&] { prompter().expectMessage(kReservedNumber, answer); }),
                  1);
        EXPECT_EQ(prompter().pending(), 0);
        close();
    }
};

} // namespace

TEST_F(RestoredPendingJobTest, TheRestoredSettingsKeepTheJobThatMayStillPrint)
{
    restoreAnswering(B::No);
    if (HasFailure())
        return;

    const QList<PendingJobs::Job> kept = PendingJobs::all(IniFile(path(QStringLiteral("Param/Quilpar.ini"))));
    ASSERT_EQ(kept.size(), 1);
    EXPECT_EQ(kept.first().ref.uuid, job.ref.uuid);
    EXPECT_EQ(kept.first().number, QStringLiteral("0000100"));

    // Started again on the restored file: its next cheque tells of the job before it takes n° 0000100.
    ASSERT_TRUE(create());
    show();
    prompter().expectMessage(QStringLiteral("Tant que ce travail n'est pas réglé, le n° 0000100 lui reste réservé."),
                             B::Wait);
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(ChequeRecords::journaledNumbers(readFile(QStringLiteral("Param/J_AXA-Banque1.txt"))), QStringList());
}

// "Oui" to the restore's question: the account goes on after the job's number.
TEST_F(RestoredPendingJobTest, TheRestoreCanGiveTheAccountTheNumberAfterTheJob)
{
    restoreAnswering(B::Yes);
    if (HasFailure())
        return;
    const IniFile ini(path(QStringLiteral("Param/Quilpar.ini")));
    EXPECT_EQ(ini.ReadString(QStringLiteral("CHOIX BANQUE"), QStringLiteral("Cheque1AXA"), QString()),
              QStringLiteral("0000101"));
    EXPECT_EQ(PendingJobs::all(ini).size(), 1);
}
