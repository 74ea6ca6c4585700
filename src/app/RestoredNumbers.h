#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class IniFile;

// The cheque numbers a restored settings file would hand out again: for each account, the next
// number it holds (the panel's for the account current at its last close) set against the
// highest number its journal already holds.
class RestoredNumbers
{
public:
    struct Reused {
        QString formatName; // as the user sees it
        int account = 0;
        QString number;        // the restored next number
        QString lastJournaled; // the highest number of the journal
        QString proposed;      // the next free number, as wide as the restored one
        QString journal;       // the journal's file name
        bool current = false;  // the account shown at the start
        QString key;           // its "Cheque" key of [CHOIX BANQUE]
    };

    // The accounts of the settings file whose next number is not past their journal's last one,
    // with the journals of the Param folder.
    static std::vector<Reused> find(const IniFile &settings);
    // One text naming each of them, for a question answered Oui (take the free numbers) or Non.
    static QString question(const QString &restored, const std::vector<Reused> &reused);
    // Writes the proposed numbers into the settings file; raises FileWriteError.
    static void takeProposed(IniFile &settings, const std::vector<Reused> &reused);
    // The highest cheque number of the journal's entries whose account line starts with
    // accountLine ("" for every entry); empty when there is none.
    static QString lastNumber(const QStringList &journalLines, const QString &accountLine = QString());
};
