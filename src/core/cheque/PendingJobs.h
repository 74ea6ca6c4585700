#pragma once

#include "core/cheque/NumberStore.h"
#include "core/printing/JournalEntry.h"
#include "platform/PrinterDevice.h"

#include <QList>
#include <QString>

#include <optional>

class IniFile;

// The print jobs carrying a cheque that the printing system may still print, kept in the settings
// file (one section per job, named after its uuid) so that a restart of the program finds them
// again. Until a job is settled its cheque's number stays taken.
class PendingJobs
{
public:
    static inline const QString SectionPrefix = QStringLiteral("IMPRESSION EN SUSPENS ");

    struct Job {
        // What the user said of it so far.
        enum class Standing {
            Unanswered, // asked whether it came out; no answer yet (the program was stopped meanwhile)
            NotYet,     // "Non": nothing came out yet; the number stays taken for it
            Counted,    // "Oui": journaled and counted; any later print of it is a second paper
            GivenUp,    // its number counted as used, the next cheque under the next number
        };
        PrinterDevice::JobRef ref;
        QString numberKey; // the account's key in [CHOIX BANQUE]
        QString number;    // the number its cheque carries
        QString account;   // format display name and account number, for the messages
        Standing standing = Standing::Unanswered;
        JournalEntry entry; // written when it turns out printed

        bool blocks() const { return standing == Standing::Unanswered || standing == Standing::NotYet; }
    };

    static QList<Job> all(const IniFile &settings);
    static std::optional<Job> find(const IniFile &settings, const QByteArray &uuid);
    // Adds or rewrites the job's section.
    static void put(IniFile &settings, const Job &job);
    static void remove(IniFile &settings, const QByteArray &uuid);
    // Every job of one settings file written into another that replaces it (a restored backup),
    // so that no job that may still print is forgotten; false when it cannot be written.
    static bool carryOver(const QString &fromPath, const QString &toPath);

private:
    static QString section(const QByteArray &uuid);
};
