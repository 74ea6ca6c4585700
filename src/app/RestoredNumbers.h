#pragma once

#include "core/formats/BankFormatTable.h"

#include <QString>
#include <QStringList>

#include <array>
#include <vector>

class IniFile;

// The cheque numbers a restored settings file would hand out again: for each account, the next
// number the start-up would take from it set against the highest number that any journal holding
// the account's cheques already has, or that a job kept in its records as possibly printing carries.
class RestoredNumbers
{
public:
    struct Reused {
        QString formatName; // as the user sees it once restored
        int account = 0;
        QString number;        // the restored next number
        QString lastJournaled; // the highest number of the journals
        QString proposed;      // the next free number, as wide as the restored one
        QString journal;       // the file name of the journal holding lastJournaled
        QString pendingJob;    // else the job that may still print it, as the user is told of it
        int formatIndex = 0;
    };

    // Display names per BankFormatIndex.
    using Names = std::array<QStringList, BankFormatTable::Count>;

    // The accounts of the restored settings whose next number is not past their journals' last
    // one. Their journals are those of Param/ named after the restored display name and after
    // every name in otherNames (the names the running program knows), the journals of before
    // version 6, and the common journal Journal.TXT (its entries of the account under one of
    // those names) whenever it exists.
    static std::vector<Reused> find(const IniFile &restored, const Names &otherNames);
    // One text naming each of them, for a question answered Oui (take the free numbers) or Non.
    static QString question(const QString &restored, const std::vector<Reused> &reused);
    // Writes the proposed numbers into the settings file; raises FileWriteError.
    static void takeProposed(IniFile &settings, const std::vector<Reused> &reused);
};
