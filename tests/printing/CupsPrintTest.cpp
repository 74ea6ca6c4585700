// A cheque printed on a system printer counts only once CUPS printed it. Each test starts a CUPS
// scheduler of its own with a queue whose backend copies each job to a file, points the program's
// settings at that queue, and prints as the user does: the amount typed, "Imprimer" clicked.
#include "app/TMainFormQL.h"
#include "areas/series/TSerieAutomatique.h"
#include "platform/Cp1252.h"
#include "platform/CupsPrinterDevice.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "support/ChequeRecords.h"
#include "support/CupsWindowFixture.h"
#include "support/FileSizeLimit.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/ScriptedPrompter.h"
#include "support/TypedText.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <cstring>
#include <functional>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

using B = Prompter::Button;
using Backend = PrivateCupsScheduler::Backend;

namespace {

const QString kQueue = QStringLiteral("Cheques");
// AXA account 1, its next cheque n° 0000100, the journal on, printing without the confirmation
// panel on the queue above.
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nNumCptEnCours=12345678901\r\n"
                             "NumChqEnCours=0000100\r\nCompte1AXA=12345678901\r\nCheque1AXA=0000100\r\n"
                             "[PRINT]\r\nMigr4To5=1\r\nPanelShow=1\r\nDirectAccept=1\r\nPrinterName=Cheques\r\n"
                             "[SHOW]\r\nJournal=1\r\nTipOfDay_Show=0\r\nVerifMaJ=0\r\n";
const QString kJournal = QStringLiteral("Param/J_AXA-Banque1.txt");
const QString kNotCounted = QStringLiteral("Ce chèque n'est pas imprimé : il n'est pas inscrit au journal et son "
                                           "numéro ne change pas.");
const QString kWaits = QStringLiteral("attend toujours sur l'imprimante Cheques");
const QString kCameOut = QStringLiteral("Le chèque n° 0000100 est-il sorti de l'imprimante ?");

// Lowercase letters and figures only: words split over the two lines compare as one.
QString squeezed(const QString &text)
{
    return text.toLower().remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N},.]")));
}

// A series of three cheques, the second of which a failing queue stops.
const QByteArray kThreeCheques = "<START>\r\n<BEN>Dupont</BEN><SOM>12</SOM><PRINT>\r\n"
                                 "<BEN>Martin</BEN><SOM>100</SOM><PRINT>\r\n"
                                 "<BEN>Petit</BEN><SOM>21</SOM><PRINT>\r\n</END>\r\n";

class CupsPrintTest : public CupsWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        startCups({kQueue});
        if (IsSkipped() || HasFatalFailure())
            return;
        // Each pause between two looks at a job takes real time, so CUPS moves on meanwhile; the
        // cases that wait for the question take less of it.
        lookMs(100);
        giveSettings(kSettings);
        writeFile(kJournal, QByteArray()); // an existing journal: no creation box
    }

    void lookMs(int ms)
    {
        clock().onSleep = [this, ms](int index) {
            if (clock().sleeps()[index] == CupsPrinterDevice::PollMs)
                QThread::msleep(ms);
        };
    }

    void start()
    {
        ASSERT_TRUE(create());
        show();
        ASSERT_NE(Printers::current(), nullptr);
        ASSERT_EQ(Printers::current()->name(), kQueue);
    }

    // What the user does: types the payee and the amount, Enter converts, then "Imprimer".
    void printAsTheUser()
    {
        QApplication::setActiveWindow(w());
        typeText(w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire")), QStringLiteral("Jean Dupont"));
        QLineEdit *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
        typeOver(amount, QStringLiteral("1234,50"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
        ASSERT_TRUE(print->isVisible());
        QTest::mouseClick(print, Qt::LeftButton);
    }

    QString shownNumber() const { return w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(); }
    QString storedNumber() const { return ChequeRecords::storedNumber(path(QStringLiteral("Param/Quilpar.ini"))); }
    QStringList journaledNumbers() const { return ChequeRecords::journaledNumbers(readFile(kJournal)); }

    // Nothing of the cheque counts: no entry, the number as it was, the count unchanged, nothing
    // on paper.
    void expectNothingCounted()
    {
        EXPECT_EQ(journaledNumbers(), QStringList());
        EXPECT_EQ(shownNumber(), QStringLiteral("0000100"));
        EXPECT_EQ(storedNumber(), QStringLiteral("0000100"));
        EXPECT_EQ(w()->printedChequeCount(), 0);
        EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("lblNbrChqPrint"))->text(), QStringLiteral("0"));
        EXPECT_EQ(m_cups->captured(kQueue), QStringList());
    }

    // Counted as printed: its entry, the next number, the count.
    void expectCounted()
    {
        EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("0000100")});
        EXPECT_EQ(shownNumber(), QStringLiteral("101"));
        EXPECT_EQ(storedNumber(), QStringLiteral("101"));
        EXPECT_EQ(w()->printedChequeCount(), 1);
        EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("lblNbrChqPrint"))->text(), QStringLiteral("1"));
    }

    // The last box: an error naming the queue, with each fragment, and the cheque not counted.
    void expectFailureBox(const QStringList &fragments)
    {
        ASSERT_FALSE(prompter().prompts().isEmpty());
        const ScriptedPrompter::Record &box = prompter().prompts().last();
        EXPECT_EQ(box.icon, Prompter::Icon::Error);
        for (const QString &f : fragments + QStringList{kNotCounted})
            EXPECT_TRUE(box.text.contains(f)) << "missing: " << f.toStdString() << "\nin: " << box.text.toStdString();
    }
};

} // namespace

// The page reaches the printer once, as drawn; then, and only then, the cheque is journaled and
// its number advanced.
TEST_F(CupsPrintTest, APrintedChequeIsJournaledAndNumberedOnceCupsPrintedIt)
{
    start();
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_TRUE(prompter().prompts().isEmpty()) << prompter().prompts().first().text.toStdString();

    const QStringList jobs = m_cups->captured(kQueue);
    ASSERT_EQ(jobs.size(), 1) << m_cups->log().toStdString();
    const PdfText page(jobs.first());
    ASSERT_TRUE(page.ok()) << page.error().toStdString();
    EXPECT_TRUE(squeezed(page.allText())
                    .contains(squeezed(QStringLiteral("mille deux cent trente-quatre euros et "
                                                      "cinquante"))))
        << page.allText().toStdString();
    EXPECT_TRUE(page.allText().contains(QStringLiteral("1.234,50"))) << page.allText().toStdString();
    EXPECT_EQ(m_cups->unfinishedJobs(), QString());
    // With the page Qt laid it out on.
    QFile options(QString(jobs.first()).replace(QStringLiteral(".job"), QStringLiteral(".options")));
    ASSERT_TRUE(options.open(QIODevice::ReadOnly));
    const QByteArray given = options.readAll();
    EXPECT_TRUE(given.contains("media=A4 ")) << given.toStdString();

    EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("0000100")});
    EXPECT_EQ(shownNumber(), QStringLiteral("101"));
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));
    EXPECT_EQ(w()->printedChequeCount(), 1);
    EXPECT_EQ(w()->ctl<QLabel>(QStringLiteral("lblNbrChqPrint"))->text(), QStringLiteral("1"));
}

// On a disk whose files cannot grow past a few kilobytes, Qt writes a cut job and says all went
// well: nothing reaches CUPS, nothing counts.
TEST_F(CupsPrintTest, AJobCutByAFullDiskIsNotSent)
{
    start();
    prompter().expectMessage(kNotCounted, B::Ok);
    {
        // A cheque's job, its font embedded, is several times this; the settings file stays below it.
        ScopedFileSizeLimit smallDisk(4096);
        printAsTheUser();
    }
    EXPECT_EQ(prompter().pending(), 0);
    expectFailureBox({QStringLiteral("Le travail d'impression pour l'imprimante Cheques n'a pas pu être écrit en "
                                     "entier dans le dossier temporaire ")});
    expectNothingCounted();
    EXPECT_EQ(m_cups->unfinishedJobs(), QString());
}

namespace {

// What goes wrong between the program and CUPS after the program started, and what the user must
// read then.
struct Refusal {
    const char *name;
    std::function<void(PrivateCupsScheduler &)> act;
    QStringList told;
};

void PrintTo(const Refusal &r, std::ostream *os)
{
    *os << r.name;
}

class CupsRefusalTest : public CupsPrintTest, public ::testing::WithParamInterface<Refusal>
{
};

} // namespace

TEST_P(CupsRefusalTest, NothingCountsAndTheUserReadsWhatCupsSaid)
{
    start();
    GetParam().act(*m_cups);
    prompter().expectMessage(kNotCounted, B::Ok);
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    expectFailureBox(GetParam().told);
    expectNothingCounted();
}

INSTANTIATE_TEST_SUITE_P(
    Cups, CupsRefusalTest,
    ::testing::Values(
        Refusal{"QueueRejectingJobs",
                [](PrivateCupsScheduler &c) {
                    ASSERT_TRUE(c.run(QStringLiteral("cupsreject"),
                                      {QStringLiteral("-r"), QStringLiteral("Plus de chèques ce soir"), kQueue}));
                },
                {QStringLiteral("L'imprimante Cheques a refusé le travail d'impression. CUPS répond : « "),
                 QStringLiteral("not accepting jobs"), QStringLiteral("Plus de chèques ce soir")}},
        Refusal{"QueueDeleted",
                [](PrivateCupsScheduler &c) {
                    ASSERT_TRUE(c.run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), kQueue}));
                },
                {QStringLiteral("L'imprimante Cheques a refusé le travail d'impression. CUPS répond : « ")}},
        Refusal{"SchedulerStopped",
                [](PrivateCupsScheduler &c) { c.stop(); },
                {QStringLiteral("Le système d'impression CUPS ne répond pas : le travail n'a pas pu être envoyé à "
                                "l'imprimante Cheques")}}),
    [](const ::testing::TestParamInfo<Refusal> &info) { return std::string(info.param.name); });

// A disabled queue keeps the job waiting: the user is asked, gives it up, and the job leaves the
// queue, so it does not print when the queue goes on.
TEST_F(CupsPrintTest, AWaitingJobGivenUpIsCancelledAndNeverPrints)
{
    start();
    lookMs(40);
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {QStringLiteral("-r"), QStringLiteral("Bac vide"), kQueue}));
    prompter().expectMessage(kWaits, B::No);
    prompter().expectMessage(kNotCounted, B::Ok);
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    ASSERT_EQ(prompter().prompts().size(), 2);
    const ScriptedPrompter::Record &question = prompter().prompts().first();
    EXPECT_TRUE(question.text.contains(QStringLiteral("la file d'attente de l'imprimante est arrêtée (« Bac vide »)")))
        << question.text.toStdString();
    EXPECT_EQ(question.buttons, (Prompter::Buttons{B::Yes, B::No}));
    expectFailureBox({QStringLiteral("Vous avez abandonné le travail d'impression n° "),
                      QStringLiteral("Il a été retiré de la file d'attente : il ne sera pas imprimé.")});
    expectNothingCounted();
    EXPECT_EQ(m_cups->unfinishedJobs(), QString());

    // The queue goes on: only a job sent after it prints.
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsenable"), {kQueue}));
    writeFile(QStringLiteral("later.txt"), "plus tard\n");
    ASSERT_TRUE(m_cups->run(QStringLiteral("lp"), {QStringLiteral("-d"), kQueue, path(QStringLiteral("later.txt"))}));
    ASSERT_TRUE(m_cups->waitForCaptured(kQueue, 1)) << m_cups->log().toStdString();
    const QStringList jobs = m_cups->captured(kQueue);
    ASSERT_EQ(jobs.size(), 1);
    QFile later(jobs.first());
    ASSERT_TRUE(later.open(QIODevice::ReadOnly));
    EXPECT_EQ(later.readAll(), QByteArray("plus tard\n"));
}

// The user keeps waiting, the queue goes on meanwhile: the cheque prints and counts. What is typed
// while it waits changes nothing of the cheque whose record is still to be written.
TEST_F(CupsPrintTest, AWaitingJobKeptCountsOnceTheQueueGoesOn)
{
    start();
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {kQueue}));
    prompter().expectMessage(kWaits, B::Yes);
    bool typed = false;
    bool enabled = false;
    clock().onSleep = [&](int index) {
        if (clock().sleeps()[index] != CupsPrinterDevice::PollMs)
            return;
        QThread::msleep(40);
        if (!typed) {
            typed = true;
            // Typed over the whole payee: its fill leaves no room to type after it.
            auto *payee = w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"));
            typeOver(payee, QStringLiteral("Jean Dupont et fils"));
            // The keyboard is held while the job is decided.
            EXPECT_FALSE(payee->text().contains(QStringLiteral("fils"))) << payee->text().toStdString();
            auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
            EXPECT_TRUE(print->isVisible());
            QTest::mouseClick(print, Qt::LeftButton);
        }
        if (!enabled && prompter().pending() == 0) {
            enabled = true;
            EXPECT_TRUE(m_cups->run(QStringLiteral("cupsenable"), {kQueue}));
        }
    };
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(prompter().prompts().size(), 1);
    ASSERT_EQ(m_cups->captured(kQueue).size(), 1) << m_cups->log().toStdString();
    EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("0000100")});
    const QString journal = Cp1252::decode(readFile(kJournal));
    EXPECT_TRUE(journal.contains(QStringLiteral("Bénéficiaire : Jean Dupont"))) << journal.toStdString();
    EXPECT_FALSE(journal.contains(QStringLiteral("fils"))) << journal.toStdString();
    EXPECT_EQ(shownNumber(), QStringLiteral("101"));
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));
    EXPECT_EQ(w()->printedChequeCount(), 1);
}

namespace {

void click(QWidget *parent, const char *name)
{
    auto *w = parent->findChild<QWidget *>(QString::fromLatin1(name));
    ASSERT_NE(w, nullptr) << name;
    ASSERT_TRUE(w->isVisible() && w->isEnabled()) << name;
    QTest::mouseClick(w, Qt::LeftButton);
}

} // namespace

// A series on the queue: the first cheque prints; the backend then fails, and the series stops at
// the second one, which counts for nothing.
TEST_F(CupsPrintTest, ASeriesStopsAtTheChequeCupsDidNotPrint)
{
    writeFile(QStringLiteral("Doc/serie.txt"), kThreeCheques);
    start();
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(path(QStringLiteral("Doc/serie.txt")));
    prompter().expectMessage(QStringLiteral("Le chèque n° 101 est-il sorti de l'imprimante ?"), B::No);
    prompter().expectMessage(kNotCounted, B::Ok);
    prompter().expectMessage(QStringLiteral("<BEN>Martin</BEN><SOM>100</SOM>"), B::Ok);
    bool ran = false;
    ModalDriver driver;
    driver.then(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
        ran = true;
        auto &r = *static_cast<TSerieAutomatique *>(d);
        // Opens the launch prompt over the runner: the driver's next step answers it.
        click(&r, "BtnPrintChq_DIRECT");
        ASSERT_EQ(driver.pending(), 0) << "the launch prompt did not open";
        r.TimerBoucleTimer();
        ASSERT_EQ(w()->printedChequeCount(), 1);
        ASSERT_TRUE(
            m_cups->run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), kQueue, QStringLiteral("-v"),
                                                    m_cups->deviceUri(kQueue, Backend::Failing), QStringLiteral("-o"),
                                                    QStringLiteral("printer-error-policy=abort-job")}));
        r.TimerBoucleTimer();
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(r.findChild<QTimer *>(QStringLiteral("TimerBoucle"))->isActive());
        // Esc in the runner closes it.
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
        EXPECT_FALSE(d->isVisible());
    });
    driver.then(QStringLiteral("LancerSerieAuto"), [](QDialog *p) { click(p, "BtnOUI"); });
    trigger("SerieAuto");
    ASSERT_TRUE(ran);
    EXPECT_EQ(prompter().pending(), 0);
    const QStringList jobs = m_cups->captured(kQueue);
    ASSERT_EQ(jobs.size(), 1);
    EXPECT_TRUE(PdfText(jobs.first()).allText().contains(QStringLiteral("Dupont")));
    EXPECT_EQ(journaledNumbers(), QStringList{QStringLiteral("0000100")});
    EXPECT_EQ(shownNumber(), QStringLiteral("101"));
    EXPECT_EQ(storedNumber(), QStringLiteral("101"));
    EXPECT_EQ(w()->printedChequeCount(), 1);
}

// A series on a queue whose backend fails once each job is sent: the user's word on each cheque
// decides whether the series goes on.
TEST_F(CupsPrintTest, ASeriesGoesOnOnlyAfterAChequeTheUserSawComeOut)
{
    writeFile(QStringLiteral("Doc/serie.txt"), kThreeCheques);
    start();
    ASSERT_TRUE(m_cups->run(QStringLiteral("lpadmin"),
                            QStringList{QStringLiteral("-p"), kQueue, QStringLiteral("-v"),
                                        m_cups->deviceUri(kQueue, Backend::CaptureThenFailing)} +
                                QStringList{QStringLiteral("-o"), QStringLiteral("printer-error-policy=abort-job")}));
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(path(QStringLiteral("Doc/serie.txt")));
    prompter().expectMessage(kCameOut, B::Yes);
    prompter().expectMessage(QStringLiteral("Le chèque n° 101 est-il sorti de l'imprimante ?"), B::No);
    prompter().expectMessage(kNotCounted, B::Ok);
    prompter().expectMessage(QStringLiteral("<BEN>Martin</BEN><SOM>100</SOM>"), B::Ok);
    bool ran = false;
    ModalDriver driver;
    driver.then(QStringLiteral("SerieAutomatique"), [&](QDialog *d) {
        ran = true;
        auto &r = *static_cast<TSerieAutomatique *>(d);
        click(&r, "BtnPrintChq_DIRECT");
        ASSERT_EQ(driver.pending(), 0) << "the launch prompt did not open";
        r.TimerBoucleTimer();
        EXPECT_FALSE(r.stopped());
        EXPECT_TRUE(r.findChild<QTimer *>(QStringLiteral("TimerBoucle"))->isActive());
        ASSERT_EQ(w()->printedChequeCount(), 1);
        r.TimerBoucleTimer();
        EXPECT_TRUE(r.stopped());
        EXPECT_FALSE(r.findChild<QTimer *>(QStringLiteral("TimerBoucle"))->isActive());
        QWidget *focus = QApplication::focusWidget();
        QTest::keyClick(focus && d->isAncestorOf(focus) ? focus : d, Qt::Key_Escape);
    });
    driver.then(QStringLiteral("LancerSerieAuto"), [](QDialog *p) { click(p, "BtnOUI"); });
    trigger("SerieAuto");
    ASSERT_TRUE(ran);
    EXPECT_EQ(prompter().pending(), 0);
    EXPECT_EQ(m_cups->captured(kQueue).size(), 2);
    expectCounted();
}

namespace {

// How a job of the cheque's ends, as the test's own scheduler answers, and what the user reads and
// answers then. The world acts at each look the program takes at the job (meanwhile, with the
// step it reached) and while a question is open (whileOpen).
struct Fate {
    const char *name;
    Backend backend;
    QStringList queueOptions; // given to lpadmin for the queue
    bool disabled;            // the queue disabled before the print
    std::function<void(PrivateCupsScheduler &, int &step)> meanwhile;
    std::function<void(PrivateCupsScheduler &, const ScriptedPrompter::Record &)> whileOpen;
    QList<QPair<QString, B>> asked; // each box in order (its text holds the first), with its answer
    QStringList told;               // fragments of the first box
    bool counted;
    int onPaper; // jobs the printer received
};

void PrintTo(const Fate &f, std::ostream *os)
{
    *os << f.name;
}

class CupsFateTest : public CupsPrintTest, public ::testing::WithParamInterface<Fate>
{
};

const QStringList kAbortJob{QStringLiteral("-o"), QStringLiteral("printer-error-policy=abort-job")};

// The job of the cheque, once the scheduler holds it.
int chequeJob(PrivateCupsScheduler &c)
{
    const QList<int> jobs = c.waitingJobs(kQueue);
    return jobs.size() == 1 ? jobs.first() : 0;
}

} // namespace

TEST_P(CupsFateTest, TheChequeCountsOnlyWhenItsPaperWasUsed)
{
    const Fate &f = GetParam();
    start();
    ASSERT_TRUE(m_cups->run(QStringLiteral("lpadmin"), QStringList{QStringLiteral("-p"), kQueue, QStringLiteral("-v"),
                                                                   m_cups->deviceUri(kQueue, f.backend)} +
                                                           f.queueOptions));
    if (f.disabled) {
        ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {kQueue}));
    }
    int step = 0;
    clock().onSleep = [&](int index) {
        if (clock().sleeps()[index] != CupsPrinterDevice::PollMs)
            return;
        // The look just sent has its answer first.
        QThread::msleep(40);
        if (f.meanwhile)
            f.meanwhile(*m_cups, step);
    };
    if (f.whileOpen)
        prompter().whileOpen = [&](const ScriptedPrompter::Record &r) { f.whileOpen(*m_cups, r); };
    for (const auto &[match, answer] : f.asked)
        prompter().expectMessage(match, answer);
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    ASSERT_EQ(prompter().prompts().size(), f.asked.size());
    const ScriptedPrompter::Record &first = prompter().prompts().first();
    for (const QString &t : f.told)
        EXPECT_TRUE(first.text.contains(t)) << "missing: " << t.toStdString() << "\nin: " << first.text.toStdString();
    if (first.text.contains(kCameOut)) {
        EXPECT_EQ(first.buttons, (Prompter::Buttons{B::Yes, B::No}));
        EXPECT_EQ(first.defaultButton, B::Yes);
    }
    if (f.counted) {
        expectCounted();
    } else {
        EXPECT_EQ(journaledNumbers(), QStringList());
        EXPECT_EQ(shownNumber(), QStringLiteral("0000100"));
        EXPECT_EQ(storedNumber(), QStringLiteral("0000100"));
        EXPECT_EQ(w()->printedChequeCount(), 0);
        EXPECT_TRUE(prompter().prompts().last().text.contains(kNotCounted))
            << prompter().prompts().last().text.toStdString();
    }
    EXPECT_EQ(m_cups->captured(kQueue).size(), f.onPaper) << m_cups->log().toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Cups, CupsFateTest,
    ::testing::Values(
        Fate{"CancelledWhileItWaits",
             Backend::Capture,
             {},
             true,
             [](PrivateCupsScheduler &c, int &step) {
                 if (step == 0 && chequeJob(c) > 0 && c.run(QStringLiteral("cancel"), {QStringLiteral("-a"), kQueue}))
                     step = 1;
             },
             {},
             {{kNotCounted, B::Ok}},
             {QStringLiteral("L'impression sur l'imprimante Cheques n'a pas abouti : CUPS a annulé le travail n° ")},
             false,
             0},
        Fate{"HeldThenGivenUp",
             Backend::Capture,
             {},
             true,
             [](PrivateCupsScheduler &c, int &step) {
                 if (const int job = chequeJob(c); step == 0 && job > 0) {
                     EXPECT_TRUE(c.run(QStringLiteral("lp"),
                                       {QStringLiteral("-i"), QStringLiteral("%1-%2").arg(kQueue).arg(job),
                                        QStringLiteral("-H"), QStringLiteral("indefinite")}));
                     EXPECT_TRUE(c.run(QStringLiteral("cupsenable"), {kQueue}));
                     step = 1;
                 }
             },
             {},
             {{QStringLiteral("il est retenu dans la file d'attente"), B::No}, {kNotCounted, B::Ok}},
             {kWaits},
             false,
             0},
        // The whole cheque went to the printer, then the backend failed.
        Fate{"AbortedAfterItsDataWentOutAndCameOut",
             Backend::CaptureThenFailing,
             kAbortJob,
             false,
             {},
             {},
             {{kCameOut, B::Yes}},
             {QStringLiteral("CUPS a abandonné le travail n° "),
              QStringLiteral("alors que son impression avait commencé"), QStringLiteral("« Fin de ruban »")},
             true,
             1},
        Fate{"AbortedOnAPaperJamAndDidNotComeOut",
             Backend::Failing,
             kAbortJob,
             false,
             {},
             {},
             {{kCameOut, B::No}, {kNotCounted, B::Ok}},
             {QStringLiteral("CUPS a abandonné le travail n° "), QStringLiteral("« Bourrage papier »")},
             false,
             0},
        // The backend's failure stops the printer: the job waits again, its data already sent once.
        Fate{"StoppedByItsPrinterThenGivenUp",
             Backend::CaptureThenFailing,
             {QStringLiteral("-o"), QStringLiteral("printer-error-policy=stop-printer")},
             false,
             {},
             {},
             {{QStringLiteral("la file d'attente de l'imprimante est arrêtée (« Fin de ruban »)"), B::No},
              {kCameOut, B::Yes}},
             {kWaits},
             true,
             1},
        // Its backend goes on alone and prints the whole cheque.
        Fate{"SchedulerKilledWhileItsBackendPrints",
             Backend::Slow,
             {},
             false,
             [](PrivateCupsScheduler &c, int &step) {
                 if (step == 0 && c.captured(kQueue).size() == 1) {
                     c.kill();
                     c.release(kQueue);
                     step = 1;
                 }
             },
             {},
             {{kCameOut, B::Yes}},
             {QStringLiteral("Le système d'impression CUPS s'est arrêté pendant le travail d'impression n° ")},
             true,
             1},
        // The scheduler comes back without the cheque's job.
        Fate{"SchedulerRestartedWithoutTheJob",
             Backend::Capture,
             {},
             true,
             [](PrivateCupsScheduler &c, int &step) {
                 if (step != 0 || chequeJob(c) == 0)
                     return;
                 step = 1;
                 c.kill();
                 QString error;
                 ASSERT_TRUE(c.start(&error)) << error.toStdString();
                 ASSERT_TRUE(c.addQueue(kQueue, Backend::Capture));
             },
             {},
             {{kCameOut, B::No}, {kNotCounted, B::Ok}},
             {QStringLiteral("CUPS ne connaît plus le travail d'impression n° ")},
             false,
             0},
        // The scheduler comes back without the cheque's job; another program's job gets its id and
        // completes.
        Fate{"JobIdReusedAfterARestart",
             Backend::Capture,
             {},
             true,
             [](PrivateCupsScheduler &c, int &step) {
                 const int job = step == 0 ? chequeJob(c) : 0;
                 if (job == 0)
                     return;
                 step = 1;
                 c.kill();
                 QString error;
                 ASSERT_TRUE(c.start(&error)) << error.toStdString();
                 ASSERT_TRUE(c.addQueue(kQueue, Backend::Capture));
                 const QString other =
                     QDir::temp().filePath(QStringLiteral("autre-%1.txt").arg(QCoreApplication::applicationPid()));
                 QFile f(other);
                 ASSERT_TRUE(f.open(QIODevice::WriteOnly));
                 f.write("un autre document\n");
                 f.close();
                 EXPECT_EQ(c.lp(kQueue, other), job);
                 EXPECT_TRUE(c.waitForCaptured(kQueue, 1));
                 EXPECT_EQ(c.unfinishedJobs(), QString());
                 QFile::remove(other);
             },
             {},
             {{kCameOut, B::No}, {kNotCounted, B::Ok}},
             {QStringLiteral("CUPS ne connaît plus le travail d'impression n° ")},
             false,
             1},
        // Given up as it completes: the state is read again after the answer.
        Fate{"CompletedWhileTheUserGivesItUp",
             Backend::Capture,
             {},
             true,
             {},
             [](PrivateCupsScheduler &c, const ScriptedPrompter::Record &r) {
                 if (!r.text.contains(kWaits))
                     return;
                 EXPECT_TRUE(c.run(QStringLiteral("cupsenable"), {kQueue}));
                 EXPECT_TRUE(c.waitForCaptured(kQueue, 1));
                 for (int i = 0; i < 200 && !c.unfinishedJobs().isEmpty(); ++i)
                     QThread::msleep(10);
             },
             {{kWaits, B::No},
              {QStringLiteral("s'est achevé sur l'imprimante Cheques pendant que vous répondiez : il est imprimé."),
               B::Ok}},
             {kWaits},
             true,
             1}),
    [](const ::testing::TestParamInfo<Fate> &info) { return std::string(info.param.name); });

// A scheduler that hangs (stopped by its pid) leaves the window working: events are delivered
// while the print waits, the waiting question comes, and the job counts once the scheduler is back.
TEST_F(CupsPrintTest, AHungSchedulerNeitherFreezesTheWindowNorKeepsTheQuestionAway)
{
    start();
    // The job waits, so that it is still to be followed once the scheduler hangs.
    ASSERT_TRUE(m_cups->run(QStringLiteral("cupsdisable"), {kQueue}));
    bool paused = false, resumed = false, delivered = false, deliveredWhileHung = false;
    clock().onSleep = [&](int index) {
        const bool poll = clock().sleeps()[index] == CupsPrinterDevice::PollMs;
        if (poll)
            QThread::msleep(20);
        if (!paused && poll) {
            paused = true;
            m_cups->pause();
            // Posted now, delivered by the window's loop while no answer can come.
            QTimer::singleShot(0, w(), [&] {
                delivered = true;
                deliveredWhileHung = !resumed;
            });
        }
        if (paused && !resumed && prompter().pending() == 0) {
            resumed = true;
            m_cups->resume();
            EXPECT_TRUE(m_cups->run(QStringLiteral("cupsenable"), {kQueue}));
        }
    };
    prompter().expectMessage(QStringLiteral("le système d'impression CUPS ne répond pas"), B::Yes);
    printAsTheUser();
    m_cups->resume();
    EXPECT_TRUE(delivered);
    EXPECT_TRUE(deliveredWhileHung);
    EXPECT_EQ(prompter().pending(), 0);
    ASSERT_EQ(prompter().prompts().size(), 1);
    EXPECT_TRUE(prompter().prompts().first().text.contains(kWaits));
    expectCounted();
    EXPECT_EQ(m_cups->captured(kQueue).size(), 1);
}

namespace {

// What stands where the journal should be, and what the refusal calls it.
struct NotAFile {
    const char *name;
    std::function<bool(const QString &path)> make;
    QString what;
};

void PrintTo(const NotAFile &n, std::ostream *os)
{
    *os << n.name;
}

class CupsJournalNotAFileTest : public CupsPrintTest, public ::testing::WithParamInterface<NotAFile>
{
};

} // namespace

// The journal could not take the entry: the cheque is refused before its job goes out.
TEST_P(CupsJournalNotAFileTest, IsRefusedBeforeTheJobGoesOut)
{
    const QString journal = path(kJournal);
    ASSERT_TRUE(QFile::remove(journal));
    ASSERT_TRUE(GetParam().make(journal));
    start();
    prompter().expectMessage(QStringLiteral("n'est pas un fichier : c'est %1.").arg(GetParam().what), B::Ok);
    printAsTheUser();
    EXPECT_EQ(prompter().pending(), 0);
    ASSERT_EQ(prompter().prompts().size(), 1);
    const ScriptedPrompter::Record &box = prompter().prompts().first();
    EXPECT_TRUE(box.text.contains(QDir::toNativeSeparators(journal))) << box.text.toStdString();
    EXPECT_TRUE(box.text.contains(QStringLiteral("Aucun chèque n'a été imprimé."))) << box.text.toStdString();
    EXPECT_EQ(m_cups->captured(kQueue), QStringList());
    EXPECT_EQ(m_cups->unfinishedJobs(), QString());
    EXPECT_EQ(shownNumber(), QStringLiteral("0000100"));
    EXPECT_EQ(storedNumber(), QStringLiteral("0000100"));
    EXPECT_EQ(w()->printedChequeCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cups, CupsJournalNotAFileTest,
    ::testing::Values(
        NotAFile{"Fifo", [](const QString &p) { return ::mkfifo(QFile::encodeName(p).constData(), 0644) == 0; },
                 QStringLiteral("un tube nommé (FIFO)")},
        NotAFile{"Folder", [](const QString &p) { return QDir().mkpath(p); }, QStringLiteral("un dossier")},
        NotAFile{"Socket",
                 [](const QString &p) {
                     const int s = ::socket(AF_UNIX, SOCK_STREAM, 0);
                     sockaddr_un a{};
                     a.sun_family = AF_UNIX;
                     const QByteArray name = QFile::encodeName(p);
                     if (s < 0 || size_t(name.size()) >= sizeof a.sun_path)
                         return false;
                     std::memcpy(a.sun_path, name.constData(), size_t(name.size()));
                     const bool bound = ::bind(s, reinterpret_cast<sockaddr *>(&a), sizeof a) == 0;
                     ::close(s);
                     return bound;
                 },
                 QStringLiteral("une prise de communication (socket)")},
        NotAFile{"Device", [](const QString &p) { return QFile::link(QStringLiteral("/dev/null"), p); },
                 QStringLiteral("un périphérique")}),
    [](const ::testing::TestParamInfo<NotAFile> &info) { return std::string(info.param.name); });
