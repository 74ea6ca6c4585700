#pragma once

#include "core/cheque/ChequeDraft.h"
#include "core/cheque/NumberStore.h"
#include "core/cheque/PendingJobs.h"
#include "core/cheque/PrintOutcome.h"
#include "core/printing/JournalEntry.h"
#include "core/printing/PrintInProgress.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <optional>

class PrinterDevice;

// The one place that decides whether a cheque sent to the printer counts, and keeps its records:
// its number taken before the job (with the print mark), the journal entry and the advance once
// it printed, the number given back only on proof that its paper is unused, and the job kept in
// the records by its uuid while the printing system may still print it. The caller draws the page
// between take() and finish(); the user is asked through World::ask.
class ChequeRun
{
public:
    struct Question {
        enum class Kind {
            Notice,     // information, OK
            Warning,    // warning, OK
            Failure,    // error, OK
            CameOut,    // "did it come out?": Yes or No, and nothing else answers it
            PendingJob, // a job of the account may still print: Wait, Withdraw or UseNext only
        };
        Kind kind = Kind::Notice;
        QString caption;
        QString text;
    };
    // None: the question was left without a button (Escape, the close box).
    enum class Reply { None, Ok, Yes, No, Wait, Withdraw, UseNext };

    struct World {
        QString settingsPath;
        std::function<Reply(const Question &)> ask;
        // Writes the entry, telling the user about a created or unwritable journal.
        std::function<void(const JournalEntry &)> journal;
        // The device of that name, null when there is none now.
        std::function<PrinterDevice *(const QString &printer)> deviceOf;
        // A cheque settled after its own print (a pending job that printed) counts once more.
        std::function<void()> counted;
        // An account's next number changed after its own print (a pending job settled).
        std::function<void(const QString &numberKey, const QString &next)> numberStored;
        std::function<QDateTime()> now;
        // The settings file cannot be written (the detail names it); the closing save takes out
        // a mark that could not go.
        std::function<void(const QString &)> reportWriteFailure;
        std::function<void()> keepPrintMarkToClear;
    };

    // The entry's cheque is the one printed, journaled under the number the run gives it.
    ChequeRun(const World &world, PrinterDevice &device, const JournalEntry &entry);

    // Before the job: the account's pending jobs looked at again (the user choosing when one may
    // still print), then the number stored as used. False when nothing may print (the user told,
    // or chose to wait).
    bool take();
    // The cheque keeps its number in an account's key of the number store.
    bool hasAccount() const { return m_account.has_value(); }
    // The number the cheque prints under: the draft's, unless take() freed or used one.
    QString number() const { return m_number; }
    // The job could not start, or its drawing failed: the number goes back.
    void dropped();
    // Ends the job on the device and settles the cheque.
    PrintOutcome finish();
    // The account's next number as stored now; for a cheque without an account, the number
    // after a counted one.
    QString next() const;

    // Every pending job looked at again; those the printing system answers for are settled.
    static void lookAgain(const World &world);
    // At start-up: a print cut short is told, then the pending jobs are looked at.
    static void atStartUp(const World &world);

private:
    void giveBack();
    void clearMark();

    World m_world;
    PrinterDevice &m_device;
    JournalEntry m_entry;
    std::optional<NumberStore::Account> m_account;
    QString m_number;
    std::optional<PrintInProgress::Mark> m_mark;
    std::optional<QString> m_before;
    bool m_counted = false;
};
