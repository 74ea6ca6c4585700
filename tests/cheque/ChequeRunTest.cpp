// The records of one printed cheque against a scripted printer: how its job ends, what the user
// answers (or the program killed at the question), and what the printing system says afterwards
// decide the journal, the stored number and the printed count.
#include "core/cheque/ChequeRun.h"

#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalFile.h"
#include "core/program/SettingsFile.h"
#include "platform/Cp1252.h"
#include "platform/IniFile.h"
#include "platform/PrinterDevice.h"
#include "support/ProgramFolderFixture.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <optional>

namespace {

using Fate = PrinterDevice::JobLook::Fate;
using Look = PrinterDevice::JobLook;
using Paper = PrinterDevice::JobEnd::Paper;
using Reply = ChequeRun::Reply;
using Kind = ChequeRun::Question::Kind;

// AXA Banque, account 1, its next cheque n° 0000100.
const QByteArray kSettings = "[CHOIX BANQUE]\r\nBanque=2\r\nCompte=1\r\nCheque1AXA=0000100\r\n";
// This path follows from the bank name and account that draft() sets, AXA Banque and 1: change
// either there and journaled() reads the wrong file.
const QString kJournal = QStringLiteral("Param/J_AXA-Banque1.txt");
const QString kCameOut = QStringLiteral("est-il sorti de l'imprimante ?");
const QString kSaidNo = QStringLiteral("Vous avez indiqué");

// A printer whose job ends as scripted, and whose scheduler answers a look with `now`. A
// withdrawal the scheduler answers takes a held job out before it prints.
class ScriptedDevice : public PrinterDevice
{
public:
    JobEnd end;
    Look now;
    int withdrawals = 0;

    // The pending jobs of these tests carry this same name, and world().deviceOf compares with it
    // to find the device again.
    QString name() const override { return QStringLiteral("Cheques"); }
    int dpiX() const override { return 300; }
    int dpiY() const override { return 300; }
    int physicalOffsetX() const override { return 0; }
    int physicalOffsetY() const override { return 0; }
    // An A4 sheet at 300 dots per inch: 210 mm / 25.4 x 300 gives 2480, and 297 mm gives 3508. The
    // printable area is the whole sheet, with no offset.
    int physicalWidth() const override { return 2480; }
    int physicalHeight() const override { return 3508; }
    int printableWidth() const override { return 2480; }
    int printableHeight() const override { return 3508; }
    void setLandscape(bool) override {}
    bool landscape() const override { return false; }
    bool beginJob(const QString &, QString *) override
    {
        m_printing = true;
        return true;
    }
    // Nothing is drawn here: print() goes straight from beginJob to finish(), and the tests look
    // at the records alone.
    QPainter *canvas() override { return nullptr; }
    bool newPage() override { return true; }
    bool endJob(QString *) override { return true; }
    // Returns the scripted end at once, with no waiting. A test must therefore fill in end before
    // it prints.
    JobEnd endJobFollowed() override
    {
        m_printing = false;
        return end;
    }
    // The job asked about is ignored, so a test changes the scheduler's mind about its job just by
    // assigning now.
    JobLook lookUp(const JobRef &) override { return now; }
    // A held job becomes NeverPrinted, and now keeps that, so later looks agree with the
    // withdrawal. Any other fate is returned unchanged: with NoAnswer the withdrawal stays
    // unconfirmed, and a Completed job cannot be taken back.
    JobLook withdraw(const JobRef &) override
    {
        ++withdrawals;
        if (now.fate == Fate::StillHeld)
            now = {Fate::NeverPrinted, true, QStringLiteral("CUPS a annulé le travail.")};
        return now;
    }
    void abortJob() override { m_printing = false; }
    bool printing() const override { return m_printing; }

private:
    bool m_printing = false;
};

// The program killed while a question is open.
struct Killed {
};

// One gesture of the user on a question: a button, Escape, the close box, or none (killed).
enum class Gesture { Yes, No, Escape, CloseBox, Kill, Wait, Withdraw, UseNext };

// How the first cheque's job ends. The two values together decide what the user sees: Printed asks
// nothing, NotPrinted with no chance of printing later just tells him so, and Unknown asks whether
// the cheque came out. NotPrinted asks as well when the job may still print, as in kFailedHeld.
struct EndCase {
    const char *name;
    Paper paper;
    bool mayStillPrint; // the printing system may still print the job
};
const EndCase kCompleted{"completed", Paper::Printed, false};
const EndCase kCancelledBefore{"cancelled before printing began", Paper::NotPrinted, false};
const EndCase kAbortedAfter{"aborted after printing began", Paper::Unknown, false};
const EndCase kLost{"no longer known to the scheduler", Paper::Unknown, false};
// This end and the next two hold the same values; the rows that use them differ in the answers and
// in what the scheduler says afterwards.
const EndCase kGone{"scheduler gone while its backend printed", Paper::Unknown, true};
const EndCase kFrozen{"scheduler frozen, withdrawal unconfirmed", Paper::Unknown, true};
const EndCase kUnreachable{"scheduler unreachable", Paper::Unknown, true};
const EndCase kFailedHeld{"failed while the scheduler may still print it", Paper::NotPrinted, true};

// What follows the first cheque: a second cheque is printed, the program starts up again, or it
// looks at its pending jobs while running. A killed program goes through the start-up in any case,
// so Kill with LookAgain does both, one after the other.
enum class Then { NextCheque, Restart, LookAgain };

// One story of a first cheque numbered 0000100 and the step after it. An empty back leaves the
// scheduler as it was at the job's end. The journal, stored number and count are those at the very
// end, both steps included.
struct Row {
    const char *name;
    EndCase end;
    QList<Gesture> answers;   // to the first cheque's questions, then to the next one's
    std::optional<Fate> back; // what the scheduler says of the job afterwards
    Then then;
    QStringList journal; // numbers journaled, in file order
    QString stored;      // Cheque1AXA at the end
    int counted;         // printed count at the end
    QStringList told;    // fragments of what the user read, in order
    bool heldAfter;      // the scheduler still holds the job at the end
};

// Without an answer there are no words to quote either. The fixed phrase given for the other fates
// lets the test notice if the program quotes the scheduler when it said nothing.
Look lookOf(Fate f)
{
    const bool answered = f != Fate::NoAnswer;
    return {f, answered, answered ? QStringLiteral("CUPS répond.") : QString()};
}

// Runs the real ChequeRun over a real settings file and journal in the test's folder, and stands
// in for the user, the printer and the clock. A test sets m_device and m_answers, prints or looks
// again, then compares what the files, m_told and m_counted hold.
class ChequeRunTest : public ProgramFolderFixture
{
protected:
    void SetUp() override
    {
        ProgramFolderFixture::SetUp();
        writeFile(QStringLiteral("Param/Quilpar.ini"), kSettings);
        writeFile(kJournal, QByteArray());
    }

    // The callbacks capture the fixture, so a world must not outlive the test. A new one can be
    // made for each step, since what lasts from one step to the next lies in the files and the
    // fixture's members.
    ChequeRun::World world()
    {
        ChequeRun::World w;
        w.settingsPath = SettingsFile::path();
        w.ask = [this](const ChequeRun::Question &q) { return answer(q); };
        w.journal = [](const JournalEntry &e) { EXPECT_TRUE(JournalFile::GestionJournalEcritures(e).ok); };
        // Any other name gives no device, as for a printer that is no longer installed.
        w.deviceOf = [this](const QString &name) -> PrinterDevice * {
            return name == m_device.name() ? &m_device : nullptr;
        };
        // The second way to the count, beside print(). A job found printed at start-up or at a
        // later look has no print() waiting for its result, so the run reports it here.
        w.counted = [this] { ++m_counted; };
        w.now = [] { return QDateTime(QDate(2026, 12, 18), QTime(10, 0)); };
        // No test here makes a write fail, so a report of one is a failure in itself.
        w.reportWriteFailure = [](const QString &d) { ADD_FAILURE() << d.toStdString(); };
        return w;
    }

    // AXA and account 1 belong together with the Cheque1AXA key of kSettings: that is the number
    // storedNumber() reads and these cheques use up.
    ChequeDraft draft(const QString &number, const QString &amount) const
    {
        ChequeDraft d;
        d.format = BankFormatTable::byChoixKey(u"AXA");
        d.formatName = QStringLiteral("AXA Banque");
        d.account = 1;
        d.accountNumber = QStringLiteral("12345678901");
        d.chequeNumber = number;
        d.amountFigures = amount;
        return d;
    }

    JournalEntry entry(const ChequeDraft &d) const
    {
        JournalEntry e;
        e.cheque = d;
        e.cheque.currencyPlural = QStringLiteral("euros");
        e.switches.on = true;
        return e;
    }

    // Prints one cheque of the panel's number; what it returns counts it.
    void print(const QString &amount)
    {
        // The number comes from the file, as the previous steps left it. The run may still move on
        // from it: when a restored job has used up paper 101, the cheque drafted as 101 is
        // journaled as 102.
        const ChequeDraft d = draft(storedNumber(), amount);
        ChequeRun run(world(), m_device, entry(d));
        // A refusal ends the attempt before any job begins, as when the user chooses to wait for a
        // pending job. Nothing is journaled or counted then, and the stored number stays where it
        // was.
        if (!run.take())
            return;
        // A failed assertion leaves print() alone and not the calling test, and it needs a
        // function that returns void; this is why print() does the counting itself.
        ASSERT_TRUE(m_device.beginJob(QStringLiteral("Quillane"), nullptr));
        if (run.finish().counts())
            ++m_counted;
    }

    // Plays the user: notes the text, then takes the next scripted gesture if the question is one
    // that wants a choice. It is called from inside the run, so what it returns or throws steers
    // the run at that very point.
    Reply answer(const ChequeRun::Question &q)
    {
        m_told << q.text;
        // A text that reminds the user of his "no" is right only when "no" was the last gesture;
        // after Escape or a close box it would put words in his mouth.
        if (q.text.contains(kSaidNo)) {
            EXPECT_EQ(m_last, Gesture::No) << "told after " << int(m_last);
        }
        // Plain messages are acknowledged without using up a gesture, so a row lists gestures for
        // real questions alone.
        if (q.kind != Kind::CameOut && q.kind != Kind::PendingJob)
            return Reply::Ok;
        // Too few answers in a row fail here; too many are caught by the isEmpty check after the
        // steps. The replies given are ones that settle the question, since Reply::None has it
        // asked again and could go round for ever.
        if (m_answers.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << q.text.toStdString();
            return q.kind == Kind::CameOut ? Reply::Yes : Reply::Wait;
        }
        m_last = m_answers.takeFirst();
        switch (m_last) {
        case Gesture::Yes:
            return Reply::Yes;
        case Gesture::No:
            return Reply::No;
        // Both ways of leaving the dialog give no answer, and the question comes back: Escape,
        // CloseBox, No makes three questions in all.
        case Gesture::Escape:
        case Gesture::CloseBox:
            return Reply::None;
        // Thrown through the run as if the program stopped at this instant: nothing after the
        // question is carried out, and the next step has just what was already written to disk.
        case Gesture::Kill:
            throw Killed();
        case Gesture::Wait:
            return Reply::Wait;
        case Gesture::Withdraw:
            return Reply::Withdraw;
        case Gesture::UseNext:
            return Reply::UseNext;
        }
        return Reply::None;
    }

    // Opens the file anew at each call, so it sees what a run has just saved. The default cannot
    // be mistaken for a number, and shows a key that was lost.
    QString storedNumber() const
    {
        return IniFile(SettingsFile::path())
            .ReadString(QStringLiteral("CHOIX BANQUE"), QStringLiteral("Cheque1AXA"), QStringLiteral("<absent>"));
    }
    QStringList journaled() const
    {
        QStringList numbers;
        for (const QString &line : Cp1252::decode(readFile(kJournal)).split(QStringLiteral("\r\n")))
            if (line.startsWith(QStringLiteral("Chèque n° ")))
                numbers << line.mid(10);
        // The prefix is 10 characters long, its accented letter and degree sign counting one each,
        // so "Chèque n° 0000100" gives "0000100". Leading zeros are kept as journaled.
        return numbers;
    }

    ScriptedDevice m_device;
    QList<Gesture> m_answers;
    // Stays at the last gesture taken while messages go by; answer() compares it with what they
    // claim the user said.
    Gesture m_last = Gesture::Yes;
    QStringList m_told;
    int m_counted = 0;
};

} // namespace

// Each row prints 0000100, lets the scheduler change its mind, then takes the next step. Take
// "gone, yes, restored and printed again": Yes journals 0000100 and moves the number to 101; the
// restored job then prints on paper 101, so the second cheque is journaled as 102, the number ends
// at 103 and two cheques are counted.
TEST_F(ChequeRunTest, EveryEndOfAJobEveryAnswerAndWhatComesNext)
{
    using G = Gesture;
    const QString twice = QStringLiteral("s'est imprimé une seconde fois");
    const QString later = QStringLiteral("pouvait encore s'imprimer, s'est imprimé");
    const QString freed = QStringLiteral("son numéro est de nouveau libre");
    const QString choice = QStringLiteral("Tant que ce travail n'est pas réglé, le n° 0000100 lui reste réservé.");
    // Needs its second sentence: the text in choice also says that the number stays reserved, and
    // a shorter fragment would match either message.
    const QString kept = QStringLiteral("lui reste réservé. Le programme regarde ce travail à nouveau");
    const QString notCounted = QStringLiteral("Ce chèque n'est pas imprimé");
    const QString stoppedAsking = QStringLiteral("Le programme s'est arrêté pendant qu'il vous demandait");
    const Row rows[] = {
        {"completed, then the next cheque",
         kCompleted,
         {},
         {},
         Then::NextCheque,
         {"0000100", "101"},
         "102",
         2,
         {},
         false},
        {"cancelled before printing: the number serves the next cheque",
         kCancelledBefore,
         {},
         {},
         Then::NextCheque,
         {"0000100"},
         "101",
         1,
         {notCounted},
         false},
        {"aborted after printing began, no",
         kAbortedAfter,
         {G::No},
         {},
         Then::NextCheque,
         {"0000100"},
         "101",
         1,
         {kCameOut, kSaidNo},
         false},
        {"aborted after printing began, yes",
         kAbortedAfter,
         {G::Yes},
         {},
         Then::NextCheque,
         {"0000100", "101"},
         "102",
         2,
         {kCameOut},
         false},
        {"lost, Escape and the close box answer nothing, then no",
         kLost,
         {G::Escape, G::CloseBox, G::No},
         {},
         Then::NextCheque,
         {"0000100"},
         "101",
         1,
         {kCameOut, kCameOut, kCameOut, kSaidNo},
         false},
        // The job CUPS restores prints the same cheque again: the numbers follow the papers.
        {"gone, yes, restored and printed again",
         kGone,
         {G::Yes},
         Fate::Completed,
         Then::NextCheque,
         {"0000100", "102"},
         "103",
         2,
         {kCameOut, twice},
         false},
        {"gone, yes, held again: withdrawn before it prints",
         kGone,
         {G::Yes},
         Fate::StillHeld,
         Then::NextCheque,
         {"0000100", "101"},
         "102",
         2,
         {kCameOut},
         false},
        {"gone, Escape, close box, no, then it printed",
         kGone,
         {G::Escape, G::CloseBox, G::No},
         Fate::Completed,
         Then::NextCheque,
         {"0000100", "101"},
         "102",
         2,
         {kCameOut, kCameOut, kCameOut, kept, later},
         false},
        {"frozen, no, then cancelled before printing",
         kFrozen,
         {G::No},
         Fate::NeverPrinted,
         Then::NextCheque,
         {"0000100"},
         "101",
         1,
         {kCameOut, kept, freed},
         false},
        {"frozen, no, may have printed, no",
         kFrozen,
         {G::No, G::No},
         Fate::MayHavePrinted,
         Then::NextCheque,
         {"0000100"},
         "101",
         1,
         {kCameOut, kept, kCameOut},
         false},
        {"frozen, no, still held: wait",
         kFrozen,
         {G::No, G::Escape, G::Wait},
         Fate::StillHeld,
         Then::NextCheque,
         {},
         "101",
         0,
         {kCameOut, kept, choice, choice},
         true},
        {"frozen, no, still held: withdrawn now",
         kFrozen,
         {G::No, G::Withdraw},
         Fate::StillHeld,
         Then::NextCheque,
         {"0000100"},
         "101",
         1,
         {kCameOut, kept, choice, freed},
         false},
        {"unreachable, no, no answer: not withdrawn, nothing prints",
         kUnreachable,
         {G::No, G::Withdraw},
         Fate::NoAnswer,
         Then::NextCheque,
         {},
         "101",
         0,
         {kCameOut, kept, choice,
          QStringLiteral("n'a pas pu être retiré de la file d'attente.\r\n\r\nLe système "
                         "d'impression ne répond pas.")},
         false},
        {"frozen, no, still held: next number",
         kFrozen,
         {G::No, G::UseNext},
         Fate::StillHeld,
         Then::NextCheque,
         {"101"},
         "102",
         1,
         {kCameOut, kept, choice},
         false},
        {"frozen, no, then printed: found at the restart",
         kFrozen,
         {G::No},
         Fate::Completed,
         Then::Restart,
         {"0000100"},
         "101",
         1,
         {kCameOut, kept, later},
         false},
        {"frozen, no, then printed: found when the scheduler answers",
         kFrozen,
         {G::No},
         Fate::Completed,
         Then::LookAgain,
         {"0000100"},
         "101",
         1,
         {kCameOut, kept, later},
         false},
        {"gone, killed at the question, printed: found at the restart",
         kGone,
         {G::Kill},
         Fate::Completed,
         Then::Restart,
         {"0000100"},
         "101",
         1,
         {kCameOut, later},
         false},
        {"gone, killed at the question, cancelled",
         kGone,
         {G::Kill},
         Fate::NeverPrinted,
         Then::Restart,
         {},
         "0000100",
         0,
         {kCameOut, freed},
         false},
        {"gone, killed at the question, still held: asked again",
         kGone,
         {G::Kill, G::No},
         Fate::StillHeld,
         Then::Restart,
         {},
         "101",
         0,
         {kCameOut, stoppedAsking},
         true},
        {"failed, the scheduler may still print it: asked, no keeps the number",
         kFailedHeld,
         {G::No},
         {},
         Then::LookAgain,
         {},
         "101",
         0,
         {kCameOut, kept},
         false},
        {"gone, killed at the question, still held: asked again once, no",
         kGone,
         {G::Kill, G::No},
         Fate::StillHeld,
         Then::LookAgain,
         {},
         "101",
         0,
         {kCameOut, stoppedAsking},
         true},
        {"gone, killed at the question, still held: asked again, yes",
         kGone,
         {G::Kill, G::Yes},
         Fate::StillHeld,
         Then::Restart,
         {"0000100"},
         "101",
         1,
         {kCameOut, stoppedAsking},
         false},
    };
    for (const Row &r : rows) {
        SCOPED_TRACE(r.name);
        // SetUp runs once for the whole table, so each row puts back the files and the fixture's
        // state itself. A field left out here would carry one row's result into the next.
        writeFile(QStringLiteral("Param/Quilpar.ini"), kSettings);
        writeFile(kJournal, QByteArray());
        m_device = ScriptedDevice();
        m_device.end.paper = r.end.paper;
        m_device.end.said = QStringLiteral("Fin du travail.");
        // Only a job that may still print gets a reference to be followed by. The others are
        // settled at their end and leave nothing to look up.
        if (r.end.mayStillPrint)
            m_device.end.job = {QStringLiteral("Cheques"), QStringLiteral("Cheques"), 7, "urn:uuid:1234"};
        // At the job's end the scheduler does not answer (gone, frozen), or has ended the job.
        m_device.now = lookOf(r.end.mayStillPrint ? Fate::NoAnswer : Fate::Completed);
        m_answers = r.answers;
        m_told.clear();
        m_counted = 0;
        m_last = Gesture::Yes;

        bool killed = false;
        // Only the first cheque is guarded, so Kill can stand only among its answers; thrown in a
        // later step it would end the test and skip the remaining rows.
        try {
            print(QStringLiteral("1.234,50"));
        } catch (const Killed &) {
            killed = true;
        }
        // Changed only now, after the first cheque's questions: until then the scheduler had to be
        // silent for the job to remain open.
        if (r.back)
            m_device.now = lookOf(*r.back);
        // Comes before the next cheque or look, as a restarted program settles its old jobs first.
        // In the row "asked again once", the start-up takes the No and lookAgain must then ask
        // nothing, or answer() fails for want of a gesture.
        if (killed || r.then == Then::Restart)
            ChequeRun::atStartUp(world());
        // The next cheque's own job prints.
        m_device.end = {};
        m_device.end.paper = Paper::Printed;
        if (r.then == Then::NextCheque)
            print(QStringLiteral("99,00"));
        else if (r.then == Then::LookAgain)
            ChequeRun::lookAgain(world());

        EXPECT_EQ(journaled(), r.journal);
        EXPECT_EQ(storedNumber(), r.stored);
        EXPECT_EQ(m_counted, r.counted);
        EXPECT_TRUE(m_answers.isEmpty()) << "answers left: " << m_answers.size();
        // A job settled by the user's word is withdrawn once the scheduler answers.
        EXPECT_EQ(m_device.now.fate == Fate::StillHeld, r.heldAfter);
        // The fragments must be found in order, and each uses up the message it matched: choice
        // listed twice needs two messages. Other messages may lie between them, and are not
        // reported.
        qsizetype at = 0;
        for (const QString &t : r.told) {
            while (at < m_told.size() && !m_told[at].contains(t))
                ++at;
            EXPECT_LT(at, m_told.size()) << "not told (in order): " << t.toStdString() << "\nin:\n"
                                         << m_told.join(QStringLiteral("\n---\n")).toStdString();
            ++at;
        }
        // What the scheduler has not confirmed is not quoted as its words.
        if (r.back == Fate::NoAnswer) {
            for (const QString &t : m_told)
                EXPECT_FALSE(t.contains(QStringLiteral("CUPS répond"))) << t.toStdString();
        }
    }
}

// A pending job read back from the settings file is the one written: the entry it journals later
// keeps its blanks, quotes and accents, and a payee longer than a settings value may be.
TEST_F(ChequeRunTest, APendingJobComesBackAsItWasKept)
{
    PendingJobs::Job job;
    job.ref = {QStringLiteral("Cheques"), QStringLiteral("Cheques"), 7, "urn:uuid:0a1b"};
    job.numberKey = QStringLiteral("Cheque1AXA");
    job.number = QStringLiteral("0000100");
    job.account = QStringLiteral("AXA Banque n° 12345678901");
    job.standing = PendingJobs::Job::Standing::NotYet;
    const ChequeDraft d = draft(job.number, QStringLiteral("1.234,50"));
    job.entry = entry(d);
    job.entry.cheque.chequeNumber = job.number;
    job.entry.writtenAt = QDateTime(QDate(2026, 12, 18), QTime(10, 0, 5));
    // The second line begins and ends with a blank and the third is empty, edges that a plain
    // settings value could lose.
    job.entry.cheque.wordsLines = {QStringLiteral("** Mille deux cent trente-quatre"),
                                   QStringLiteral(" euros et cinquante ** "), QString()};
    // The 3000 letters make the payee too long for one value, so it has to be divided when written
    // and joined again when read, with its quotes and accents intact.
    job.entry.cheque.seriesPayee = QStringLiteral("\"Société d'Économie\" ") + QString(3000, QLatin1Char('x'));
    job.entry.cheque.payeeFill = ChequeDraft::PayeeFill::Line;
    // Blanks at both ends are what INI readers commonly trim, so they have to be protected in the
    // file.
    job.entry.cheque.place = QStringLiteral("  Saint-Étienne  ");
    {
        // The writer is gone before the file is read back through a new IniFile, so the comparison
        // is with what reached the disk and not with values held in memory.
        IniFile ini(SettingsFile::path(), IniFile::Mode::Batch);
        PendingJobs::put(ini, job);
        ASSERT_TRUE(ini.save());
    }
    const QList<PendingJobs::Job> read = PendingJobs::all(IniFile(SettingsFile::path()));
    ASSERT_EQ(read.size(), 1);
    const PendingJobs::Job &back = read.first();
    EXPECT_EQ(back.ref.uuid, job.ref.uuid);
    EXPECT_EQ(back.ref.id, 7);
    EXPECT_EQ(back.ref.queue, job.ref.queue);
    EXPECT_EQ(back.numberKey, job.numberKey);
    EXPECT_EQ(back.number, job.number);
    EXPECT_EQ(back.account, job.account);
    EXPECT_EQ(back.standing, job.standing);
    // Compares the whole text that would go into the journal, which is what a later settlement
    // needs from the kept entry.
    EXPECT_EQ(back.entry.text(), job.entry.text());
    EXPECT_EQ(back.entry.selection().format, job.entry.selection().format);
    // No line may outgrow the limit, the long payee's included. The 40 bytes more leave room for
    // what stands beside the value, such as its key, the equals sign and the carriage return.
    for (const QByteArray &line : readFile(QStringLiteral("Param/Quilpar.ini")).split('\n'))
        EXPECT_LE(line.size(), IniFile::kMaxValueLength + 40);
}

// A section that checks more than one of the payee's fill keys, as a hand-edited file may, journals
// the fill the radio buttons gave: no fill before the others, the payee's own before the stars.
TEST_F(ChequeRunTest, APendingJobWithSeveralFillKeysJournalsTheOneThatWins)
{
    using P = ChequeDraft::PayeeFill;
    // The first two cases check the same pair of keys from opposite sides and expect the same
    // line, so the result depends on which keys are checked and not on which was written last. The
    // other two set SansTags against each of the fills.
    const struct {
        P written;
        const char *alsoChecked;
        const char *line;
    } cases[] = {
        {P::Stars, "TagsLibelle", "oui, mode répétition libellé bénéficiaire."},
        {P::Line, "TagsCaracteres", "oui, mode répétition libellé bénéficiaire."},
        {P::Stars, "SansTags", "non, option neutralisée."},
        {P::Line, "SansTags", "non, option neutralisée."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.alsoChecked);
        PendingJobs::Job job;
        job.ref = {QStringLiteral("Cheques"), QStringLiteral("Cheques"), 7, "urn:uuid:0a1b"};
        job.entry = entry(draft(QStringLiteral("0000100"), QStringLiteral("1.234,50")));
        job.entry.cheque.payeeFill = c.written;
        {
            IniFile ini(SettingsFile::path(), IniFile::Mode::Batch);
            PendingJobs::put(ini, job);
            // Added after put, in the section named by the prefix and the job's uuid, so that the
            // fill put wrote and this one are both checked when the file is saved.
            ini.WriteString(PendingJobs::SectionPrefix + QStringLiteral("urn:uuid:0a1b"),
                            QString::fromLatin1(c.alsoChecked), QStringLiteral("1"));
            ASSERT_TRUE(ini.save());
        }
        const std::optional<PendingJobs::Job> back = PendingJobs::find(IniFile(SettingsFile::path()), job.ref.uuid);
        ASSERT_TRUE(back.has_value());
        // The line breaks on both sides make the match cover the whole line, so extra words after
        // the expected ones fail too.
        EXPECT_TRUE(back->entry.text().contains(QStringLiteral("\r\nActivation tags en zone sensible : ") +
                                                QString::fromUtf8(c.line) + QStringLiteral("\r\n")))
            << back->entry.text().toStdString();
    }
}

// A job kept after "Non" that ends without printing frees its number only while the account
// still stands at the number after it: a number set since (in the accounts window) stays.
TEST_F(ChequeRunTest, AFreedNumberLeavesANumberSetSinceAlone)
{
    // The job ends in doubt with the scheduler silent, and the user says no: the number moves on
    // to 101 while the job, still able to print, keeps 0000100 for itself.
    m_device.end.paper = Paper::Unknown;
    m_device.end.job = {QStringLiteral("Cheques"), QStringLiteral("Cheques"), 7, "urn:uuid:1234"};
    m_device.now = lookOf(Fate::NoAnswer);
    m_answers = {Gesture::No};
    print(QStringLiteral("1.234,50"));
    ASSERT_EQ(storedNumber(), QStringLiteral("101"));
    {
        // Changes the number while the job is pending, so the account no longer stands at the 101
        // the job left behind.
        IniFile ini(SettingsFile::path(), IniFile::Mode::Batch);
        NumberStore::putKey(ini, QStringLiteral("Cheque1AXA"), QStringLiteral("0000200"));
        ASSERT_TRUE(ini.save());
    }
    // With 101 still stored, this fate would give 0000100 back, as in the row "frozen, no, then
    // cancelled before printing". Here that would undo the 0000200 set in between.
    m_device.now = lookOf(Fate::NeverPrinted);
    ChequeRun::lookAgain(world());
    EXPECT_EQ(storedNumber(), QStringLiteral("0000200"));
    EXPECT_EQ(journaled(), QStringList());
    // The job is settled and forgotten even though its number was not given back; otherwise it
    // would be looked up again at every later step.
    EXPECT_TRUE(PendingJobs::all(IniFile(SettingsFile::path())).isEmpty());
}
