/*
 * Takes one cheque through its print, from reserving its number to journaling it, and follows
 * print jobs whose end is not yet certain. take() comes before the printing: it settles older jobs
 * of the same account, stores the next number and leaves a mark in the settings file. finish() or
 * dropped() then resolves that mark, by clearing it or by giving the number back. Jobs that may
 * still print are kept through PendingJobs, and take(), finish(), lookAgain() and atStartUp()
 * bring them to settle(), which decides on journal, number and record.
 */
#include "core/cheque/ChequeRun.h"

#include "core/formats/AccountNumberKeys.h"
#include "core/formats/ChequeNumber.h"
#include "core/printing/JournalFile.h"
#include "core/program/PrintStopPoint.h"
#include "core/stub_back/AccountSlot.h"
#include "platform/IniFile.h"
#include "platform/PrinterDevice.h"
#include "platform/QuillaneError.h"

#include <QFileInfo>

namespace {

using World = ChequeRun::World;
using Question = ChequeRun::Question;
using Kind = ChequeRun::Question::Kind;
using Reply = ChequeRun::Reply;
using Job = PendingJobs::Job;
using Standing = PendingJobs::Job::Standing;
using Look = PrinterDevice::JobLook;
using Fate = PrinterDevice::JobLook::Fate;

const QString kNotCounted = QStringLiteral("Ce chèque n'est pas imprimé : il n'est pas inscrit au journal et son "
                                           "numéro ne change pas.");
const QString kCameOutCaption = QStringLiteral("IMPRESSION INCERTAINE...");
const QString kPendingCaption = QStringLiteral("TRAVAIL D'IMPRESSION EN SUSPENS...");

void tell(const World &w, Kind kind, const QString &text, const QString &caption = QString())
{
    w.ask({kind, caption, text});
}

// A question that only its own buttons answer: left without one, it is put again.
Reply askUntil(const World &w, const Question &q, std::initializer_list<Reply> answers)
{
    for (;;) {
        const Reply r = w.ask(q);
        for (Reply a : answers)
            if (r == a)
                return r;
    }
}

bool cameOut(const World &w, const QString &text)
{
    return askUntil(w, {Kind::CameOut, kCameOutCaption, text}, {Reply::Yes, Reply::No}) == Reply::Yes;
}

// An empty result means that the number cannot be advanced; advanceOne() and take() test for it
// instead of catching the error.
QString advanced(const QString &number)
{
    try {
        return ChequeNumber::advance(number);
    } catch (const QuillaneError &) {
        return QString();
    }
}

QString capitalized(QString text)
{
    if (!text.isEmpty())
        text[0] = text[0].toUpper();
    return text;
}

PrinterDevice *deviceOf(const World &w, const QString &printer)
{
    return w.deviceOf ? w.deviceOf(printer) : nullptr;
}

QString jobName(const Job &j)
{
    return QStringLiteral("travail d'impression n° %1 sur l'imprimante %2").arg(j.ref.id).arg(j.ref.printer);
}

QString chequeName(const Job &j)
{
    QString text = QStringLiteral("le chèque n° %1").arg(j.number);
    if (!j.account.isEmpty())
        text += QStringLiteral(" du compte ") + j.account;
    return text;
}

// What the printing system said, quoted only when it answered.
QString saidOf(const Look &look)
{
    if (!look.answered)
        return QStringLiteral("\r\n\r\nLe système d'impression ne répond pas.");
    return look.said.isEmpty() ? QString() : QStringLiteral("\r\n\r\n") + look.said;
}

bool write(const World &w, const std::function<void(IniFile &)> &change)
{
    // Each change works on a freshly opened file, so it does not write back values read before an
    // earlier change. False means that the save failed, which has been reported if that callback
    // is set.
    IniFile ini(w.settingsPath, IniFile::Mode::Batch);
    change(ini);
    if (ini.save())
        return true;
    if (w.reportWriteFailure)
        w.reportWriteFailure(FileWriteError(w.settingsPath).text());
    return false;
}

void putJob(const World &w, const Job &j)
{
    write(w, [&](IniFile &ini) { PendingJobs::put(ini, j); });
}

void dropJob(const World &w, const Job &j)
{
    write(w, [&](IniFile &ini) { PendingJobs::remove(ini, j.ref.uuid); });
}

void journalAndCount(const World &w, const Job &j)
{
    // The entry kept with the record is used, so a job settled days later is journaled with the
    // cheque's content and writtenAt from when it was sent.
    w.journal(j.entry);
    if (w.counted)
        w.counted();
}

// The job's number is free again, unless a later cheque of the account has been given a number
// since (then it stays a used number).
void freeNumber(const World &w, const Job &j)
{
    // Sending job 1041 stored 1042. If 1042 is still there, 1041 is put back; if 1043 is there, a
    // later cheque has gone on from it and nothing changes. numberStored is called only after a
    // successful save.
    const std::optional<QString> stored = NumberStore::stored(IniFile(w.settingsPath), j.numberKey);
    if (!stored || *stored != advanced(j.number))
        return;
    if (write(w, [&](IniFile &ini) { NumberStore::putKey(ini, j.numberKey, j.number); }) && w.numberStored)
        w.numberStored(j.numberKey, j.number);
}

// A paper more came out of the printer: the numbers that follow go with the papers.
QString advanceOne(const World &w, const Job &j)
{
    // Works from the stored number, not the job's: 1042 becomes 1043 even if the job was 1039.
    // Without a stored number, or with one that cannot be advanced, nothing is written.
    const std::optional<QString> stored = NumberStore::stored(IniFile(w.settingsPath), j.numberKey);
    const QString next = stored ? advanced(*stored) : QString();
    if (next.isEmpty())
        return stored.value_or(QString());
    if (write(w, [&](IniFile &ini) { NumberStore::putKey(ini, j.numberKey, next); }) && w.numberStored)
        w.numberStored(j.numberKey, next);
    return next;
}

void tellTwice(const World &w, const Job &j)
{
    const QString next = advanceOne(w, j);
    tell(w, Kind::Warning,
         QStringLiteral("ATTENTION : %1 s'est imprimé une seconde fois (%2), alors qu'il était déjà compté comme "
                        "imprimé.\r\n\r\nCe second exemplaire a pris le chèque vierge suivant : détruisez-le. Les "
                        "numéros suivent les chèques vierges : le prochain chèque de ce compte porte le n° %3.")
             .arg(chequeName(j), jobName(j), next),
         kPendingCaption);
}

// What becomes of a pending job once the printing system says this of it; true when it is
// settled and its record gone.
bool settle(const World &w, const Job &job, Look look)
{
    // For a settled job the withdrawal comes before the switch, so the switch works on its result.
    // If no device is found, look stays StillHeld and the record is kept.
    const bool settledAlready = job.standing == Standing::Counted || job.standing == Standing::GivenUp;
    // Settled by the user's word: it must not print again.
    if (settledAlready && look.fate == Fate::StillHeld)
        if (PrinterDevice *d = deviceOf(w, job.ref.printer))
            look = d->withdraw(job.ref);
    switch (look.fate) {
    // What follows depends on the standing. For job 1041 with 1042 stored: a job still open is
    // journaled and 1042 stays next; a given-up one is journaled too, but it used blank 1042, so
    // 1043 is next; a counted one only moves the number to 1043, as its entry has already been
    // journaled.
    case Fate::Completed:
        if (job.standing == Standing::Counted) {
            tellTwice(w, job);
        } else {
            journalAndCount(w, job);
            QString text = QStringLiteral("%1, dont le %2 pouvait encore s'imprimer, s'est imprimé : il est inscrit "
                                          "au journal et compté comme imprimé.")
                               .arg(capitalized(chequeName(job)), jobName(job));
            if (job.standing == Standing::GivenUp) {
                const QString next = advanceOne(w, job);
                text += QStringLiteral("\r\n\r\nSon numéro avait été compté comme utilisé : il a pris le chèque vierge "
                                       "suivant. Les numéros suivent les chèques vierges : le prochain chèque de ce "
                                       "compte porte le n° %1.")
                            .arg(next);
            }
            tell(w, Kind::Notice, text, kPendingCaption);
        }
        break;
    case Fate::NeverPrinted:
        // Only a job that still blocks its number gives it back; the record of another goes
        // without a message.
        if (job.blocks()) {
            freeNumber(w, job);
            QString text =
                QStringLiteral("Le %1 a pris fin sans rien imprimer : %2 n'est pas imprimé et son numéro est "
                               "de nouveau libre.")
                    .arg(jobName(job), chequeName(job));
            tell(w, Kind::Notice, text + saidOf(look), kPendingCaption);
        }
        break;
    // The printing system cannot tell, so the user decides. A job that neither blocks nor is
    // Counted brings no question, and its record is just dropped.
    case Fate::MayHavePrinted: {
        QString text = look.said.isEmpty() ? QString() : look.said + QStringLiteral("\r\n\r\n");
        if (job.blocks()) {
            text += QStringLiteral("Le %1 ne s'imprimera plus. %2 est-il sorti de l'imprimante ?\r\n\r\n"
                                   "Oui : il est inscrit au journal et compté comme imprimé.\r\n"
                                   "Non : son numéro est de nouveau libre.")
                        .arg(jobName(job), capitalized(chequeName(job)));
            if (cameOut(w, text))
                journalAndCount(w, job);
            else
                freeNumber(w, job);
        } else if (job.standing == Standing::Counted) {
            text += QStringLiteral("Le %1 a pu imprimer une seconde fois %2, déjà compté comme imprimé. Un second "
                                   "exemplaire est-il sorti de l'imprimante ?\r\n\r\n"
                                   "Oui : détruisez-le ; les numéros suivants avancent d'un cran.\r\n"
                                   "Non : rien ne change.")
                        .arg(jobName(job), chequeName(job));
            if (cameOut(w, text))
                advanceOne(w, job);
        }
        break;
    }
    // Nothing is decided yet: the record stays, and the caller may ask the user or look again
    // later.
    case Fate::StillHeld:
    case Fate::NoAnswer:
        return false;
    }
    dropJob(w, job);
    return true;
}

Look lookAt(const World &w, const Job &j)
{
    PrinterDevice *d = deviceOf(w, j.ref.printer);
    return d ? d->lookUp(j.ref) : Look{};
}

// A job the program was asking about when it stopped: the question is put again.
void askAgain(const World &w, Job job, const Look &look)
{
    const QString text =
        QStringLiteral("Le programme s'est arrêté pendant qu'il vous demandait si %1 était sorti de l'imprimante (%2)."
                       "%3\r\n\r\nCe chèque est-il sorti de l'imprimante ?\r\n\r\n"
                       "Oui : il est inscrit au journal et compté comme imprimé.\r\n"
                       "Non : il n'est pas inscrit au journal ; son travail pouvant encore s'imprimer, son numéro "
                       "lui reste réservé.")
            .arg(chequeName(job), jobName(job), saidOf(look));
    // Yes journals the cheque and stores Counted before settle() sees it. A job still in the queue
    // is then withdrawn rather than left to print again, and a record that cannot be settled yet
    // stays as Counted.
    if (cameOut(w, text)) {
        journalAndCount(w, job);
        job.standing = Standing::Counted;
        putJob(w, job);
        settle(w, job, look);
    } else {
        // lookAgainAt() does not put this question again for NotYet; the number stays reserved
        // until the job's end is known or the user decides in take().
        job.standing = Standing::NotYet;
        putJob(w, job);
    }
}

void lookAgainAt(const World &w, const std::function<bool(const Job &)> &which)
{
    // all() returns a list of its own, so settle() can remove records while the loop runs. Of the
    // jobs left unsettled, only an Unanswered one leads to askAgain(); the others wait for a later
    // look.
    for (const Job &j : PendingJobs::all(IniFile(w.settingsPath))) {
        if (!which(j))
            continue;
        const Look look = lookAt(w, j);
        if (!settle(w, j, look) && j.standing == Standing::Unanswered)
            askAgain(w, j, look);
    }
}

} // namespace

ChequeRun::ChequeRun(const World &world, PrinterDevice &device, const JournalEntry &entry)
    : m_world(world), m_device(device), m_entry(entry), m_number(entry.cheque.chequeNumber)
{
    // m_account is set only when format and account lead to a slot. Without it take() and finish()
    // store no number, mark or job record, and the cheque keeps the number it came with.
    const ChequeDraft &draft = entry.cheque;
    const auto slot = AccountSlot::fromSelection(
        draft.format ? std::optional<int>(draft.format->BankFormatIndex) : std::nullopt, draft.account);
    if (slot)
        m_account = AccountNumberKeys::numberAccount(slot->format(), slot->account());
}

// True lets the print go ahead, false stops it. Every false return comes before m_mark is set, so
// there is nothing to give back then.
bool ChequeRun::take()
{
    if (!hasAccount())
        return true;
    const QString key = NumberStore::key(*m_account);
    // One view of the file: it reloads itself when settling a job rewrote it.
    const IniFile settings(m_world.settingsPath);
    const std::optional<QString> before = NumberStore::stored(settings, key);
    // An older job on this number key must be settled, given up or no longer blocking before a new
    // number is taken; otherwise two cheques could carry the same one.
    for (Job job : PendingJobs::all(settings)) {
        if (job.numberKey.compare(key, Qt::CaseInsensitive) != 0)
            continue;
        Look look = lookAt(m_world, job);
        if (settle(m_world, job, look))
            continue;
        if (job.standing == Standing::Unanswered) {
            askAgain(m_world, job, look);
            // askAgain() works on its own copy of the job, so the record is read back: gone means
            // settled, otherwise its new standing decides below.
            const std::optional<Job> now = PendingJobs::find(settings, job.ref.uuid);
            if (!now)
                continue;
            job = *now;
        }
        if (!job.blocks())
            continue;
        const QString next = advanced(job.number);
        const QString text =
            QStringLiteral("%1 a été envoyé à l'imprimante, mais son %2 peut encore s'imprimer.%3\r\n\r\n"
                           "Tant que ce travail n'est pas réglé, le n° %4 lui reste réservé.\r\n\r\n"
                           "Attendre : ne rien imprimer pour l'instant.\r\n"
                           "Retirer le travail : le retirer maintenant de la file d'attente ; s'il n'a rien imprimé, "
                           "le n° %4 sert au chèque à imprimer.\r\n"
                           "Numéro suivant : compter le n° %4 comme utilisé (retirez ce chèque vierge de "
                           "l'imprimante) et imprimer ce chèque sous le n° %5.")
                .arg(chequeName(job), jobName(job), saidOf(look), job.number, next);
        const Reply r = askUntil(m_world, {Kind::PendingJob, kPendingCaption, capitalized(text)},
                                 {Reply::Wait, Reply::Withdraw, Reply::UseNext});
        if (r == Reply::Wait)
            return false;
        if (r == Reply::Withdraw) {
            // Once the job is out of the queue, settle() frees its number, or journals the cheque
            // if it printed after all. A withdrawal that settles nothing leaves the number
            // reserved, and the new cheque is not printed.
            PrinterDevice *d = deviceOf(m_world, job.ref.printer);
            look = d ? d->withdraw(job.ref) : Look{};
            if (settle(m_world, job, look))
                continue;
            tell(m_world, Kind::Failure,
                 QStringLiteral("Le %1 n'a pas pu être retiré de la file d'attente.%2\r\n\r\n"
                                "Aucun chèque n'a été imprimé : le n° %3 reste réservé à ce travail.")
                     .arg(jobName(job), saidOf(look), job.number));
            return false;
        }
        // GivenUp is stored before the withdrawal, so if the program stops or the printer does not
        // answer, later looks find the record and try to withdraw the job again. The result of
        // settle() is not needed: the number counts as used either way.
        job.standing = Standing::GivenUp;
        putJob(m_world, job);
        // Given up by the user: it must not print later.
        if (PrinterDevice *d = deviceOf(m_world, job.ref.printer))
            settle(m_world, job, d->withdraw(job.ref));
    }
    // Settling may have moved the stored number. A cheque prepared as 1042 becomes 1041 if job
    // 1041 was withdrawn unprinted, and 1043 if a given-up 1041 printed on blank 1042. Without a
    // change the cheque keeps its own number, even if it differs from the stored one.
    const std::optional<QString> after = NumberStore::stored(settings, key);
    if (after && after != before)
        m_number = *after;

    const QString next = advanced(m_number);
    // An empty number passes; any other that cannot be advanced stops the print before the mark is
    // written.
    if (next.isEmpty() && !m_number.isEmpty()) {
        tell(m_world, Kind::Failure,
             QStringLiteral("Le numéro de chèque « %1 » n'est pas un nombre entier.\r\n\r\nAucun chèque n'a été "
                            "imprimé.")
                 .arg(m_number));
        return false;
    }
    PrintInProgress::Mark mark;
    mark.numberKey = key;
    mark.number = m_number;
    mark.next = next;
    mark.formatName = m_entry.cheque.formatName;
    mark.accountNumber = m_entry.cheque.accountNumber;
    if (m_entry.switches.on) {
        // The size is taken before the cheque's entry is added, and is 0 for a file that does not
        // exist yet. The mark carries it to PrintInProgress::journaled() at the next start.
        mark.journal = JournalFile::GetNameJournal(m_entry.selection(), QStringLiteral("txt"));
        mark.journalSize = QFileInfo(JournalFile::pathOf(mark.journal)).size();
    }
    // A cheque whose number is not stored first would give that number again after a crash, and
    // its journal entry a twin: it is not printed.
    if (QString error; !PrintInProgress::begin(m_world.settingsPath, mark, &m_before, &error)) {
        tell(m_world, Kind::Failure,
             error + QStringLiteral("\r\n\r\nLe numéro de ce chèque ne peut pas être enregistré : ce chèque n'est pas "
                                    "imprimé, il n'est pas inscrit au journal et son numéro ne change pas. Libérez de "
                                    "la place sur le disque ou vérifiez que le dossier Param du programme n'est pas "
                                    "en lecture seule, puis imprimez-le à nouveau."));
        return false;
    }
    m_mark = mark;
    PrintStopPoint::reached("numbered");
    return true;
}

void ChequeRun::giveBack()
{
    // Undoes the stored number with m_before, which begin() was given to fill. The mark is
    // forgotten here even if that fails, so a second call does nothing.
    if (m_mark && !PrintInProgress::giveBack(m_world.settingsPath, *m_mark, m_before) && m_world.reportWriteFailure)
        m_world.reportWriteFailure(FileWriteError(m_world.settingsPath).text());
    m_mark.reset();
}

void ChequeRun::clearMark()
{
    // The number stays advanced; only the mark goes. A failed removal is handed to
    // keepPrintMarkToClear instead of being reported.
    if (m_mark && !PrintInProgress::clear(m_world.settingsPath) && m_world.keepPrintMarkToClear)
        m_world.keepPrintMarkToClear();
    m_mark.reset();
}

void ChequeRun::dropped()
{
    giveBack();
}

// Ends in one of three ways: counted, with the entry journaled and the mark cleared; not counted,
// with the number given back; or denied by the user while the job may still print, with the number
// kept for that job. Each way closes with a look at the other pending jobs.
PrintOutcome ChequeRun::finish()
{
    const PrinterDevice::JobEnd end = m_device.endJobFollowed();
    PrintOutcome outcome = PrintOutcome::of(end);
    const bool mayStillPrint = end.job.valid() && hasAccount();
    // What may still print is not proven unprinted.
    if (mayStillPrint && outcome.kind() == PrintOutcome::Kind::NotPrinted)
        outcome = PrintOutcome::unknown(end.said);
    // take() may have changed the number since the draft was made, and the journal must name the
    // new one.
    m_entry.cheque.chequeNumber = m_number;
    m_entry.writtenAt = m_world.now ? m_world.now() : QDateTime::currentDateTime();
    Job job;
    if (mayStillPrint) {
        job.ref = end.job;
        job.numberKey = NumberStore::key(*m_account);
        job.number = m_number;
        job.account = m_entry.cheque.formatName;
        if (!m_entry.cheque.accountNumber.isEmpty())
            job.account += QStringLiteral(" n° ") + m_entry.cheque.accountNumber;
        job.standing = outcome.counts() ? Standing::Counted : Standing::Unanswered;
        job.entry = m_entry;
        // Before the question: a program stopped while the user reads it finds the job again.
        putJob(m_world, job);
    }
    const auto others = [&](const Job &j) { return j.ref.uuid != job.ref.uuid; };

    if (outcome.kind() == PrintOutcome::Kind::Unknown) {
        if (cameOut(m_world, outcome.question(m_number, mayStillPrint))) {
            outcome = PrintOutcome::printed();
        } else if (mayStillPrint) {
            job.standing = Standing::NotYet;
            putJob(m_world, job);
            // The number is not given back here: for cheque 1041 the stored number stays 1042
            // while the job can still print. freeNumber() puts 1041 back if the job ends
            // unprinted.
            clearMark();
            PrintStopPoint::reached("failed");
            tell(m_world, Kind::Warning,
                 QStringLiteral("Vous avez indiqué que ce chèque n'est pas sorti de l'imprimante.\r\n\r\n"
                                "Son %1 peut encore s'imprimer : ce chèque n'est pas inscrit au journal, et son n° %2 "
                                "lui reste réservé. Le programme regarde ce travail à nouveau avant le prochain "
                                "chèque de ce compte et au démarrage : s'il s'imprime, le chèque est inscrit au "
                                "journal ; s'il est retiré sans avoir rien imprimé, son numéro est de nouveau libre.")
                     .arg(jobName(job), m_number));
            lookAgainAt(m_world, others);
            return PrintOutcome::notPrinted(QStringLiteral("Vous avez indiqué que ce chèque n'est pas sorti de "
                                                           "l'imprimante."));
        } else {
            outcome = outcome.answered(false);
        }
    }
    if (!outcome.counts()) {
        giveBack();
        PrintStopPoint::reached("failed");
        tell(m_world, Kind::Failure, outcome.reason() + QStringLiteral("\r\n\r\n") + kNotCounted);
        lookAgainAt(m_world, others);
        return outcome;
    }
    m_counted = true;
    PrintStopPoint::reached("printed");
    // The journal comes before the mark is cleared. In the reverse order, a stop in between would
    // leave a cheque without a job record printed but unjournaled, with no mark to report it at
    // start-up.
    m_world.journal(m_entry);
    PrintStopPoint::reached("journaled");
    // The number was stored as used before the job; the mark goes now.
    clearMark();
    PrintStopPoint::reached("done");
    if (!outcome.reason().isEmpty())
        tell(m_world, Kind::Notice,
             outcome.reason() + QStringLiteral("\r\n\r\nCe chèque est compté comme imprimé : il est inscrit au journal "
                                               "et son numéro avance."));
    if (mayStillPrint) {
        // Until here the record may say Unanswered. Counted is stored before the withdrawal, so
        // that a later look neither asks about this cheque again nor journals it twice.
        job.standing = Standing::Counted;
        putJob(m_world, job);
        // Counted on the user's word: a job of it the scheduler still holds must not print again.
        settle(m_world, job, m_device.withdraw(job.ref));
    }
    lookAgainAt(m_world, others);
    return outcome;
}

QString ChequeRun::next() const
{
    // The stored number comes first because settling other jobs may have moved it. Without one, a
    // counted 1041 gives 1042 and an uncounted 1041 stays 1041.
    if (hasAccount()) {
        if (const std::optional<QString> stored =
                NumberStore::stored(IniFile(m_world.settingsPath), NumberStore::key(*m_account)))
            return *stored;
    }
    return m_counted ? advanced(m_number) : m_number;
}

void ChequeRun::lookAgain(const World &world)
{
    lookAgainAt(world, [](const Job &) { return true; });
}

void ChequeRun::atStartUp(const World &world)
{
    // The mark is cleared, not given back: the interrupted cheque may have used its paper, so its
    // number stays used. The notice appears only when no job record follows the cheque and its
    // journal entry is not found.
    if (const std::optional<PrintInProgress::Mark> mark = PrintInProgress::found(world.settingsPath)) {
        // A print stopped at its question has its job in the records: that job is looked at instead.
        bool followed = false;
        for (const Job &j : PendingJobs::all(IniFile(world.settingsPath)))
            followed = followed ||
                       (j.numberKey.compare(mark->numberKey, Qt::CaseInsensitive) == 0 && j.number == mark->number);
        if (!followed && !PrintInProgress::journaled(*mark))
            tell(world, Kind::Warning, PrintInProgress::notice(*mark), QStringLiteral("IMPRESSION INTERROMPUE..."));
        if (!PrintInProgress::clear(world.settingsPath)) {
            if (world.reportWriteFailure)
                world.reportWriteFailure(FileWriteError(world.settingsPath).text());
            if (world.keepPrintMarkToClear)
                world.keepPrintMarkToClear();
        }
    }
    lookAgain(world);
}
