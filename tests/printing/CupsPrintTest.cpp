// A cheque printed on a system printer counts only once CUPS printed it. Each test starts a CUPS
// scheduler of its own with a queue whose backend copies each job to a file, points the program's
// settings at that queue, and prints as the user does: the amount typed, "Imprimer" clicked.
#include "app/TMainFormQL.h"
#include "platform/Cp1252.h"
#include "platform/CupsPrinterDevice.h"
#include "platform/IniFile.h"
#include "platform/Printers.h"
#include "series/TSerieAutomatique.h"
#include "support/ChequeRecords.h"
#include "support/FileSizeLimit.h"
#include "support/MainWindowFixture.h"
#include "support/ModalDriver.h"
#include "support/PdfText.h"
#include "support/PrivateCupsScheduler.h"
#include "support/ScriptedPrompter.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <functional>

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

// Lowercase letters and figures only: words split over the two lines compare as one.
QString squeezed(const QString &text)
{
    return text.toLower().remove(QRegularExpression(QStringLiteral("[^\\p{L}\\p{N},.]")));
}

class CupsPrintTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        if (!PrivateCupsScheduler::installed())
            GTEST_SKIP() << "cupsd is not installed (Debian packages cups-daemon and cups-client)";
        m_cups = std::make_unique<PrivateCupsScheduler>();
        QString error;
        ASSERT_TRUE(m_cups->start(&error)) << error.toStdString();
        ASSERT_TRUE(m_cups->addQueue(kQueue, Backend::Capture));
        // The printer list is the scheduler's, read when the program starts.
        Printers::resetForTests();
        // Each pause between two looks at a job takes real time, so CUPS moves on meanwhile; the
        // cases that wait for the question take less of it.
        lookMs(100);
        giveSettings(kSettings);
        writeFile(kJournal, QByteArray()); // an existing journal: no creation box
    }

    void TearDown() override
    {
        MainWindowFixture::TearDown();
        m_cups.reset();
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
        w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"))->setFocus();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Jean Dupont"));
        QLineEdit *amount = w()->ctl<QLineEdit>(QStringLiteral("EditSaisieSomme"));
        amount->setFocus();
        amount->selectAll();
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("1234,50"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        auto *print = w()->ctl<QPushButton>(QStringLiteral("BtnPrintCheque"));
        ASSERT_TRUE(print->isVisible());
        QTest::mouseClick(print, Qt::LeftButton);
    }

    QString shownNumber() const { return w()->ctl<QLabel>(QStringLiteral("RbPanelNumeroChq"))->text(); }
    QString storedNumber() const
    {
        return ChequeRecords::storedNumber(path(QStringLiteral("Param/Quilpar.ini")));
    }
    QStringList journaledNumbers() const
    {
        return ChequeRecords::journaledNumbers(readFile(kJournal));
    }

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

    // The last box: an error naming the queue, with each fragment, and the cheque not counted.
    void expectFailureBox(const QStringList &fragments)
    {
        ASSERT_FALSE(prompter().prompts().isEmpty());
        const ScriptedPrompter::Record &box = prompter().prompts().last();
        EXPECT_EQ(box.icon, Prompter::Icon::Error);
        for (const QString &f : fragments + QStringList{kNotCounted})
            EXPECT_TRUE(box.text.contains(f)) << "missing: " << f.toStdString() << "\nin: " << box.text.toStdString();
    }

    std::unique_ptr<PrivateCupsScheduler> m_cups;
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
        Refusal{"BackendFailing",
                [](PrivateCupsScheduler &c) {
                    ASSERT_TRUE(
                        c.run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), kQueue, QStringLiteral("-v"),
                                                          c.deviceUri(kQueue, Backend::Failing), QStringLiteral("-o"),
                                                          QStringLiteral("printer-error-policy=abort-job")}));
                },
                {QStringLiteral("L'impression sur l'imprimante Cheques n'a pas abouti : CUPS a abandonné le travail "
                                "n° "),
                 QStringLiteral("« Bourrage papier »")}},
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
            auto *payee = w()->ctl<QLineEdit>(QStringLiteral("EditBeneficiaire"));
            QTest::keyClicks(payee, QStringLiteral(" et fils"));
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
    writeFile(QStringLiteral("Doc/serie.txt"), "<START>\r\n<BEN>Dupont</BEN><SOM>12</SOM><PRINT>\r\n"
                                               "<BEN>Martin</BEN><SOM>100</SOM><PRINT>\r\n"
                                               "<BEN>Petit</BEN><SOM>21</SOM><PRINT>\r\n</END>\r\n");
    start();
    w()->ctl<QLineEdit>(QStringLiteral("edtPathSA"))->setText(path(QStringLiteral("Doc/serie.txt")));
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
    w()->ctl<QAction>(QStringLiteral("SerieAuto"))->trigger();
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
