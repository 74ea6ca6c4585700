// A cheque whose job CUPS may still print keeps its number until CUPS settles the job, and the
// question whether it came out is answered by its buttons alone. Each test starts a CUPS scheduler
// of its own, and makes it go wrong for real: stopped, killed, started again with the jobs it kept
// on its disk. AXA Banque, account 1, its next cheque n° 0000100; 1234,50, then 99,00.
#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/CupsPrinterDevice.h"
#include "platform/Printers.h"
#include "support/ChequeRecords.h"
#include "support/CupsWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>

using B = Prompter::Button;
using Backend = PrivateCupsScheduler::Backend;

namespace {

const QString kQueue = QStringLiteral("Cheques");
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumCptEnCours=12345678901\r\n"
                             "NumChqEnCours=0000100\r\nCompte1AXA=12345678901\r\nCheque1AXA=0000100\r\n"
                             "[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\nPrinterName=Cheques\r\n"
                             "[SHOW]\r\nJournal=1\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n";
const QString kJournal = QStringLiteral("Param/J_AXA-Banque1.txt");
const QString kCameOut = QStringLiteral("Le chèque n° 0000100 est-il sorti de l'imprimante ?");
const QString kSaidNo = QStringLiteral("Vous avez indiqué que ce chèque n'est pas sorti de l'imprimante.");
const QString kKept = QStringLiteral("lui reste réservé");
const QString kWaits = QStringLiteral("attend toujours sur l'imprimante Cheques");
const QString kPrintedLater = QStringLiteral("pouvait encore s'imprimer, s'est imprimé : il est inscrit au journal");

class PendingJobPrintTest : public CupsWindowFixture
{
protected:
    // The scheduler keeps every job on its disk at once, so that started again it restores them.
    void startScheduler(Backend backend)
    {
        if (!PrivateCupsScheduler::installed())
            GTEST_SKIP() << "cupsd is not installed (Debian packages cups-daemon and cups-client)";
        m_cups = std::make_unique<PrivateCupsScheduler>();
        m_cups->keepEverythingOnDisk();
        QString error;
        ASSERT_TRUE(m_cups->start(&error)) << error.toStdString();
        ASSERT_TRUE(m_cups->addQueue(kQueue, backend));
        Printers::resetForTests();
        giveSettings(kSettings);
        writeFile(kJournal, QByteArray()); // an existing journal: no creation box
        ASSERT_TRUE(create());
        show();
        ASSERT_NE(Printers::current(), nullptr);
        ASSERT_EQ(Printers::current()->name(), kQueue);
    }

    // Runs at each look the program takes at the job, which takes real time meanwhile.
    void meanwhile(std::function<void()> act)
    {
        clock().onSleep = [this, act = std::move(act)](int index) {
            if (clock().sleeps()[index] != CupsPrinterDevice::PollMs)
                return;
            QThread::msleep(40);
            act();
        };
    }

    // What the user does: the payee and the amount typed, Enter, then "Imprimer".
    // beforeClick runs once the face is filled, just before "Imprimer" is clicked.
    void printAsTheUser(const QString &amount, const std::function<void()> &beforeClick = {})
    {
        QApplication::setActiveWindow(w());
        typeText(w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire")), QStringLiteral("Jean Dupont"));
        typeOver(w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme")), amount);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
        ASSERT_TRUE(print->isVisible());
        if (beforeClick)
            beforeClick();
        QTest::mouseClick(print, Qt::LeftButton);
    }

    // cupsd killed at the first look that finds its backend printing the cheque; `release` lets
    // that orphaned backend end.
    void killWhileItPrints(bool release)
    {
        meanwhile([this, release, killed = false]() mutable {
            if (!killed && m_cups->captured(kQueue).size() == 1) {
                killed = true;
                m_cups->kill();
                if (release)
                    m_cups->release(kQueue);
            }
        });
    }

    // cupsd killed at the first look that finds the cheque's job waiting on the disabled queue.
    void killOnceAJobWaits()
    {
        m_killedJob = 0;
        meanwhile([this] {
            if (m_killedJob == 0 && !m_cups->waitingJobs(kQueue).isEmpty()) {
                m_killedJob = m_cups->waitingJobs(kQueue).first();
                m_cups->kill();
            }
        });
    }

    // Started again on its folders: the queue and the jobs it kept come back.
    void restartScheduler()
    {
        QString error;
        ASSERT_TRUE(m_cups->start(&error)) << error.toStdString();
    }

    void waitUntilEveryJobEnded()
    {
        for (int i = 0; i < 200 && !m_cups->unfinishedJobs().isEmpty(); ++i)
            QThread::msleep(10);
    }

    // Once CUPS printed `papers` and ended its jobs, the next cheque (99,00) first tells `notice`
    // of the job that may have printed, then comes out as one paper more.
    void printTheNextCheque(int papers, const QString &notice)
    {
        ASSERT_TRUE(m_cups->waitForCaptured(kQueue, papers)) << m_cups->log().toStdString();
        waitUntilEveryJobEnded();
        meanwhile([] {});
        prompter().expectMessage(notice, B::Ok);
        printAsTheUser(QStringLiteral("99,00"));
        EXPECT_EQ(prompter().pending(), 0);
        ASSERT_TRUE(m_cups->waitForCaptured(kQueue, papers + 1)) << m_cups->log().toStdString();
    }

    // The queue goes on: CUPS prints the cheque it kept, n° 0000100, and the next cheque journals
    // it before it takes n° 101.
    void printTheNextOnceTheQueueGoesOn()
    {
        ASSERT_TRUE(m_cups->run(QStringLiteral("cupsenable"), {kQueue}));
        ASSERT_NO_FATAL_FAILURE(printTheNextCheque(1, kPrintedLater));
        expectRecords({QStringLiteral("1.234,50"), QStringLiteral("99,00")},
                      {QStringLiteral("0000100"), QStringLiteral("101")}, QStringLiteral("102"), 2);
    }

    // What the user finds: the papers, the journal, the next number stored and shown, the count.
    void expectRecords(const QStringList &amounts, const QStringList &journal, const QString &next, int printed)
    {
        EXPECT_EQ(papers(), amounts);
        EXPECT_EQ(journaledNumbers(), journal);
        EXPECT_EQ(storedNumber(), next);
        EXPECT_EQ(shownNumber(), next);
        EXPECT_EQ(w()->printedChequeCount(), printed);
    }

    QString shownNumber() const { return w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(); }
    QString storedNumber() const { return ChequeRecords::storedNumber(path(QStringLiteral("Param/Quilpar.ini"))); }
    QStringList journaledNumbers() const { return ChequeRecords::journaledNumbers(readFile(kJournal)); }
    QStringList texts() const
    {
        QStringList t;
        for (const ScriptedPrompter::Record &r : prompter().prompts())
            t << r.text;
        return t;
    }
    // The amounts of the captured jobs, in the order they came out.
    QStringList papers() const
    {
        QStringList amounts;
        for (const QString &job : m_cups->captured(kQueue)) {
            const QString text = PdfText(job).allText();
            amounts << (text.contains(QStringLiteral("1.234,50")) ? QStringLiteral("1.234,50")
                        : text.contains(QStringLiteral("99,00"))  ? QStringLiteral("99,00")
                                                                  : QStringLiteral("?"));
        }
        return amounts;
    }

    int m_killedJob = 0; // the job that waited when cupsd was killed
};

} // namespace

// The scheduler killed while its backend prints the cheque: the question comes, and Escape and
// the close box of the real message box leave it open; only "Oui" answers it, and no word of a
// cheque that did not come out follows.
TEST_F(PendingJobPrintTest, EscapeAndTheCloseBoxLeaveTheQuestionOpen)
{
    startScheduler(Backend::Slow);
    if (IsSkipped() || HasFatalFailure())
        return;
    killWhileItPrints(true);
    QString asked;
    bool openAfterEscape = false, openAfterClose = false;
    ModalDriver driver;
    driver.thenOn<QMessageBox>([&](QMessageBox *box) {
        asked = box->text();
        QTest::keyClick(box, Qt::Key_Escape);
        QApplication::processEvents();
        openAfterEscape = box->isVisible();
        box->close();
        QApplication::processEvents();
        openAfterClose = box->isVisible();
        for (QAbstractButton *b : box->buttons())
            if (b->text() == QStringLiteral("Oui"))
                QTest::mouseClick(b, Qt::LeftButton);
    });
    // The real prompter shows this question, as the user sees it.
    Prompter::setInstance(nullptr);
    printAsTheUser(QStringLiteral("1234,50"));
    Prompter::setInstance(&prompter());
    EXPECT_EQ(driver.pending(), 0);
    EXPECT_TRUE(asked.contains(kCameOut)) << asked.toStdString();
    EXPECT_TRUE(openAfterEscape);
    EXPECT_TRUE(openAfterClose);
    expectRecords({QStringLiteral("1.234,50")}, {QStringLiteral("0000100")}, QStringLiteral("101"), 1);
}

// The same question through the test prompter: Escape and the close box are put to it, it stays
// open, and the answer "Non" alone brings the word that the cheque did not come out.
TEST_F(PendingJobPrintTest, OnlyNonSaysTheChequeDidNotComeOut)
{
    startScheduler(Backend::Slow);
    if (IsSkipped() || HasFatalFailure())
        return;
    killWhileItPrints(false);
    prompter().expectEscape(kCameOut).expectCloseBox(kCameOut).expectMessage(kCameOut, B::No);
    prompter().expectMessage(kSaidNo, B::Ok);
    printAsTheUser(QStringLiteral("1234,50"));
    EXPECT_EQ(prompter().pending(), 0);
    const QStringList told = texts();
    ASSERT_EQ(told.size(), 2) << told.join(QStringLiteral("\n---\n")).toStdString();
    EXPECT_FALSE(prompter().prompts().first().escapable);
    EXPECT_TRUE(told[1].contains(kKept)) << told[1].toStdString();
    // Nothing journaled yet, and no other cheque gets the number: the job may still print.
    EXPECT_EQ(journaledNumbers(), QStringList());
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));
    m_cups->release(kQueue);
}

// cupsd stopped while it holds the cheque's job: the user gives the job up, CUPS does not confirm
// it withdrawn and is not quoted, and "Non" keeps the number. Once CUPS goes on it prints the
// cheque: before the next cheque the program finds it printed, journals it, and the next cheque
// takes the next number.
TEST_F(PendingJobPrintTest, AJobOfAStoppedSchedulerKeepsItsNumberUntilItPrints)
{
    startScheduler(Backend::Capture);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {kQueue}));
    bool paused = false;
    meanwhile([&] {
        if (!paused && !m_cups->waitingJobs(kQueue).isEmpty()) {
            paused = true;
            m_cups->pause();
        }
    });
    prompter().expectMessage(kWaits, B::No);
    prompter().expectMessage(kCameOut, B::No);
    prompter().expectMessage(kSaidNo, B::Ok);
    printAsTheUser(QStringLiteral("1234,50"));
    m_cups->resume();
    EXPECT_EQ(prompter().pending(), 0);
    for (const QString &t : texts())
        EXPECT_FALSE(t.contains(QStringLiteral("« Success »"))) << t.toStdString();
    EXPECT_EQ(journaledNumbers(), QStringList());
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));

    printTheNextOnceTheQueueGoesOn();
}

// cupsd killed while the cheque's job waits on a disabled queue: the question comes at once, and
// "Non" keeps the number. Started again, CUPS restores the job and prints it once the queue goes
// on; the next cheque finds it printed and takes the next number.
TEST_F(PendingJobPrintTest, AJobKeptOnCupsDiskKeepsItsNumberUntilItPrints)
{
    startScheduler(Backend::Capture);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {kQueue}));
    killOnceAJobWaits();
    prompter().expectMessage(kCameOut, B::No);
    prompter().expectMessage(kSaidNo, B::Ok);
    printAsTheUser(QStringLiteral("1234,50"));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(texts().first().contains(QStringLiteral("il a pu s'imprimer"))) << texts().first().toStdString();
    EXPECT_EQ(journaledNumbers(), QStringList());
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));

    ASSERT_NO_FATAL_FAILURE(restartScheduler());
    printTheNextOnceTheQueueGoesOn();
}

// "Oui", which was true: the orphaned backend printed the cheque. Started again, CUPS restores the
// job and prints it a second time: the user is told which cheque came out twice, and the next
// cheque's number is the next paper's.
TEST_F(PendingJobPrintTest, AChequePrintedAgainByTheRestoredJobMovesTheNumbersOn)
{
    startScheduler(Backend::Slow);
    if (IsSkipped() || HasFatalFailure())
        return;
    killWhileItPrints(true);
    prompter().expectMessage(kCameOut, B::Yes);
    printAsTheUser(QStringLiteral("1234,50"));
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("0000100")});
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));

    ASSERT_NO_FATAL_FAILURE(restartScheduler());
    ASSERT_NO_FATAL_FAILURE(printTheNextCheque(
        2, QStringLiteral("le chèque n° 0000100 du compte AXA Banque n° 12345678901 s'est imprimé une seconde fois")));
    EXPECT_TRUE(texts().last().contains(QStringLiteral("le prochain chèque de ce compte porte le n° 102")))
        << texts().last().toStdString();
    // The third paper is n° 102: the journal names it so.
    expectRecords({QStringLiteral("1.234,50"), QStringLiteral("1.234,50"), QStringLiteral("99,00")},
                  {QStringLiteral("0000100"), QStringLiteral("102")}, QStringLiteral("103"), 2);
}

namespace {

// What the user chooses for the job that may still print when the next cheque comes, and what
// follows.
struct Choice {
    const char *name;
    B button;
    QStringList toldAfter; // what the user reads after the choice
    QStringList journal;
    QString stored;
    QStringList papers;
};

void PrintTo(const Choice &c, std::ostream *os)
{
    *os << c.name;
}

class PendingJobChoiceTest : public PendingJobPrintTest, public ::testing::WithParamInterface<Choice>
{
};

} // namespace

// cupsd killed while the cheque's job waits on a disabled queue, "Non"; started again, CUPS holds
// the job it kept on its disk. The next cheque tells which job is pending and lets the user choose.
TEST_P(PendingJobChoiceTest, TheNextChequeTellsOfTheJobThatMayStillPrint)
{
    const Choice &c = GetParam();
    startScheduler(Backend::Capture);
    if (IsSkipped() || HasFatalFailure())
        return;
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {kQueue}));
    killOnceAJobWaits();
    prompter().expectMessage(kCameOut, B::No);
    prompter().expectMessage(kSaidNo, B::Ok);
    printAsTheUser(QStringLiteral("1234,50"));
    ASSERT_EQ(prompter().pending(), 0);
    const int first = m_killedJob;
    ASSERT_NO_FATAL_FAILURE(restartScheduler());
    ASSERT_EQ(m_cups->waitingJobs(kQueue), QList<int>{first}) << m_cups->log().toStdString();

    // The queue goes on once the next cheque's own job waits. While the program waits for CUPS's
    // word on the pending job, "Imprimer" is clicked again: it starts no print inside this one.
    // The scheduler is held while the print starts, so that the program surely waits for it.
    bool enabled = false, clickedAgain = false;
    clock().onSleep = [&](int index) {
        const int ms = clock().sleeps()[index];
        if (ms == CupsPrinterDevice::AnswerStepMs && !clickedAgain) {
            clickedAgain = true;
            QTest::mouseClick(w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque")), Qt::LeftButton);
            m_cups->resume();
        }
        if (ms != CupsPrinterDevice::PollMs)
            return;
        QThread::msleep(40);
        const QList<int> waiting = m_cups->waitingJobs(kQueue);
        if (!enabled && !waiting.isEmpty() && waiting.last() != first)
            enabled = m_cups->run(QStringLiteral("cupsenable"), {kQueue});
    };
    prompter().expectMessage(QStringLiteral("Tant que ce travail n'est pas réglé, le n° 0000100 lui reste réservé."),
                             c.button);
    for (const QString &t : c.toldAfter)
        prompter().expectMessage(t, B::Ok);
    const qsizetype before = prompter().prompts().size();
    printAsTheUser(QStringLiteral("99,00"), [this] { m_cups->pause(); });
    m_cups->resume();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(clickedAgain);
    const ScriptedPrompter::Record &choice = prompter().prompts()[before];
    EXPECT_EQ(choice.buttons, (Prompter::Buttons{B::Wait, B::Withdraw, B::UseNext}));
    EXPECT_FALSE(choice.escapable);
    EXPECT_TRUE(choice.text.contains(QStringLiteral("travail d'impression n° %1 sur l'imprimante Cheques").arg(first)))
        << choice.text.toStdString();
    if (!c.papers.isEmpty()) {
        ASSERT_TRUE(m_cups->waitForCaptured(kQueue, int(c.papers.size()))) << m_cups->log().toStdString();
    }
    waitUntilEveryJobEnded();
    EXPECT_EQ(papers(), c.papers);
    EXPECT_EQ(journaledNumbers(), c.journal);
    EXPECT_EQ(storedNumber(), c.stored);
    EXPECT_EQ(shownNumber(), c.stored);
    // Withdrawn or not, what CUPS still holds is the waited-for job alone.
    EXPECT_EQ(m_cups->waitingJobs(kQueue), c.button == B::Wait ? QList<int>{first} : QList<int>());
}

INSTANTIATE_TEST_SUITE_P(
    Cups, PendingJobChoiceTest,
    ::testing::Values(
        Choice{"Wait", B::Wait, {}, {}, QStringLiteral("101"), {}},
        // Withdrawn before it printed: its number serves the next cheque.
        Choice{"Withdraw",
               B::Withdraw,
               {QStringLiteral("a pris fin sans rien imprimer")},
               {QStringLiteral("0000100")},
               QStringLiteral("101"),
               {QStringLiteral("99,00")}},
        Choice{"UseNext", B::UseNext, {}, {QStringLiteral("101")}, QStringLiteral("102"), {QStringLiteral("99,00")}}),
    [](const ::testing::TestParamInfo<Choice> &info) { return std::string(info.param.name); });

// A series whose second cheque's job waits when cupsd is killed: "Non" keeps that cheque's number
// and the series stops there. Started again, CUPS restores the job and prints it once: the next
// cheque finds it printed, journals it under its own number and takes the one after.
TEST_F(PendingJobPrintTest, ASeriesChequeWhoseJobCupsRestoredIsJournaledOnce)
{
    startScheduler(Backend::Capture);
    if (IsSkipped() || HasFatalFailure())
        return;
    writeFile(QStringLiteral("Doc/serie.txt"), "<START>\r\n<BEN>Dupont</BEN><SOM>12</SOM><PRINT>\r\n"
                                               "<BEN>Martin</BEN><SOM>100</SOM><PRINT>\r\n"
                                               "<BEN>Petit</BEN><SOM>21</SOM><PRINT>\r\n</END>\r\n");
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(path(QStringLiteral("Doc/serie.txt")));
    prompter().expectMessage(QStringLiteral("Le chèque n° 101 est-il sorti de l'imprimante ?"), B::No);
    prompter().expectMessage(kSaidNo, B::Ok);
    prompter().expectMessage(QStringLiteral("<BEN>Martin</BEN><SOM>100</SOM>"), B::Ok);
    meanwhile([] {});
    bool ran = false;
    ModalDriver driver;
    driver.then(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
        ran = true;
        auto &r = *static_cast<TSerieAutomatique *>(d);
        QTest::mouseClick(r.findChild<QWidget *>(QStringLiteral("BtnPrintChq_DIRECT")), Qt::LeftButton);
        ASSERT_EQ(driver.pending(), 0) << "the launch prompt did not open";
        r.TimerBoucleTimer();
        ASSERT_EQ(journaledNumbers(), QStringList{QStringLiteral("0000100")});
        ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {kQueue}));
        killOnceAJobWaits();
        r.TimerBoucleTimer();
        EXPECT_TRUE(r.stopped());
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
    });
    driver.then(QStringLiteral("LancerSerieAuto"), [](QDialog *p) {
        QTest::mouseClick(p->findChild<QWidget *>(QStringLiteral("BtnOUI")), Qt::LeftButton);
    });
    trigger("SerieAuto");
    ASSERT_TRUE(ran);
    ASSERT_NE(m_killedJob, 0);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("0000100")});
    EXPECT_EQ(storedNumber(), QStringLiteral("102"));

    ASSERT_NO_FATAL_FAILURE(restartScheduler());
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsenable"), {kQueue}));
    ASSERT_NO_FATAL_FAILURE(
        printTheNextCheque(2, QStringLiteral("Le chèque n° 101 du compte AXA Banque n° 12345678901, dont le travail")));
    EXPECT_EQ(m_cups->captured(kQueue).size(), 3) << "each cheque on one paper";
    EXPECT_EQ(journaledNumbers(),
              (QStringList{QStringLiteral("0000100"), QStringLiteral("101"), QStringLiteral("102")}));
    EXPECT_EQ(storedNumber(), QStringLiteral("103"));
    EXPECT_EQ(w()->printedChequeCount(), 3);
}
