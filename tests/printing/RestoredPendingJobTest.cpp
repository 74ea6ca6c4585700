// A backup restored while a job that may still print is in the records: the restored settings keep
// the job, so the next cheque of its account still tells of it before taking a number.
#include "app/TMainFormQL.h"
#include "app/TRestauration.h"
#include "cheque/PendingJobs.h"
#include "formats/BankFormatTable.h"
#include "platform/IniFile.h"
#include "support/ChequeRecords.h"
#include "support/EndCounter.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/RecordingShell.h"

#include <QApplication>
#include <QChildEvent>
#include <QDrag>
#include <QDropEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QTest>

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

class RestoredPendingJobTest : public MainWindowFixture
{
protected:
    // The user's drag of the backup's line onto the yellow zone. The offscreen platform's drag
    // ends as it starts, so the drag the list started is carried to the zone as the system would.
    void dragWithTheMouse(TRestauration *d, const QString &name) const
    {
        auto *list = d->findChild<QListWidget *>(QStringLiteral("ShellListView1"));
        const auto found = list->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        const QPoint from = list->visualItemRect(found[0]).center();
        QList<QPointer<QObject>> made;
        struct Watch : QObject {
            QList<QPointer<QObject>> *made;
            bool eventFilter(QObject *, QEvent *e) override
            {
                if (e->type() == QEvent::ChildAdded)
                    *made << static_cast<QChildEvent *>(e)->child();
                return false;
            }
        } watch;
        watch.made = &made;
        list->installEventFilter(&watch);
        QTest::mousePress(list->viewport(), Qt::LeftButton, {}, from);
        const int distance = QApplication::startDragDistance() + 4;
        QTest::mouseMove(list->viewport(), from + QPoint(distance / 2, 0));
        QTest::mouseMove(list->viewport(), from + QPoint(distance, distance));
        list->removeEventFilter(&watch);
        QDrag *drag = nullptr;
        for (const QPointer<QObject> &child : made)
            if (auto *dr = qobject_cast<QDrag *>(child.data()))
                drag = dr;
        ASSERT_TRUE(drag) << "the list started no drag";
        const QMimeData *mime = drag->mimeData();
        QListWidget *zone = d->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        const QPoint at(10, 5);
        QDragEnterEvent enter(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(zone->viewport(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, mime, Qt::LeftButton, {});
        QApplication::sendEvent(zone->viewport(), &move);
        QDropEvent drop(at, Qt::CopyAction, mime, Qt::NoButton, {});
        QApplication::sendEvent(zone->viewport(), &drop);
        QTest::mouseRelease(zone->viewport(), Qt::LeftButton, {}, at);
        ASSERT_EQ(zone->count(), 1);
    }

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
        job.entry.selection = {BankFormatTable::byChoixKey(u"AXA"), QStringLiteral("AXA Banque"), 1, false};
        job.entry.journalOn = true;
        job.entry.chequeNumber = job.number;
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
        EndCounter ends;
        prompter().expectMessage(QStringLiteral("Vous venez de choisir le fichier nommé \"Quilpar1.bak\""), B::Yes);
        // The backup would give n° 0000100 again, which the job holds: the restore says so first.
        prompter().expectMessage(kReservedNumber, answer);
        ModalDriver act;
        act.thenOn<TRestauration>([&](TRestauration *d) {
            dragWithTheMouse(d, QStringLiteral("Quilpar1.bak"));
            QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("btnRestaur")), Qt::LeftButton);
            d->reject();
        });
        trigger("Restaurationdesparamtresderglages1");
        EXPECT_EQ(act.ran(), 1);
        EXPECT_EQ(ends.ends(), 1);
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
    QLineEdit *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
    QApplication::setActiveWindow(w());
    amount->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_P, Qt::ControlModifier);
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
