#pragma once

#include <QString>

#include <optional>

// The mark a print leaves in the settings file while it is under way, so that a crash at any point
// of it leaves records that agree: the cheque's number is stored as used, together with the mark,
// before the job starts, so that no later cheque gets it again; the mark goes once the journal has
// the entry. A mark found at start-up tells of a print cut short, whose cheque may be on paper
// without its entry.
class PrintInProgress
{
public:
    static inline const QString Section = QStringLiteral("IMPRESSION EN COURS");

    struct Mark {
        QString numberKey;      // the account's key in [CHOIX BANQUE] ("Cheque" + n + ChoixKey)
        QString number;         // the number of the cheque being printed
        QString next;           // the number stored for the account's next cheque
        QString formatName;     // display name of the format
        QString accountNumber;  // the account's number
        QString journal;        // the journal's file name below Param/; empty while the journal is off
        qint64 journalSize = 0; // the journal's size before the entry
    };

    // Stores mark.next as the account's number and the mark, in one write, and gives the number
    // stored before, if any. False with the reason when the settings file cannot be written; then
    // nothing has changed.
    static bool begin(const QString &settingsPath, const Mark &mark, std::optional<QString> *before, QString *error);
    // After a job that printed nothing: the account's number back as it was before begin (the key
    // missing again when it was), and no mark.
    static bool giveBack(const QString &settingsPath, const Mark &mark, const std::optional<QString> &numberBefore);
    static bool clear(const QString &settingsPath);

    // The mark left in the settings file, if any.
    static std::optional<Mark> found(const QString &settingsPath);
    // Whether the journal holds the entry of the mark's cheque: it has grown, and has its line.
    static bool journaled(const Mark &mark);
    // What the user is told at start-up when the cheque of a mark has no entry.
    static QString notice(const Mark &mark);
};
