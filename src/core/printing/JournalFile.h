#pragma once

#include "values/BankFormat.h"
#include "values/JournalSelection.h"

#include <QString>
#include <QStringList>

struct JournalEntry;

// The journal files under Param/: one per format and account, named from the format's display
// name, or the common journal Journal.TXT once the user has put such a file there. Windows-1252,
// CR LF, one entry block per printed cheque.
class JournalFile
{
public:
    static inline const QString CommonJournalName = QStringLiteral("Journal.TXT");
    // Shown where a display name is given (format renaming) when isSafeDisplayName refuses it.
    static inline const QString UnsafeDisplayNameMessage =
        QStringLiteral("Ce nom ne peut pas servir à nommer le journal des écritures : il ne doit contenir "
                       "ni barre oblique (/ ou \\), ni deux points de suite (..), ni caractère de contrôle.");

    // False when the name holds "/", "\", ".." or a control character.
    static bool isSafeDisplayName(const QString &displayName);

    // The per-account journal name, the one rule shared with format renaming: "J_" + display name
    // with every blank as "-" + the format's JournalInfix + the account digit (none for 0) + "." +
    // ext. Whatever could lead out of Param/ (separators, "..", control characters) becomes "_".
    static QString perAccountName(const QString &displayName, const BankFormat *format, int account,
                                  const QString &ext);

    // Param/ of the program folder, with a trailing "/".
    static QString folder();
    // The file below Param/, found whatever its case.
    static QString pathOf(const QString &name);
    static bool commonJournalExists();

    // The current journal's name for ext ("txt", or "csv" for its export): "Journal." + ext while
    // cbJournalUnique is ticked and Journal.TXT exists, else the per-account name.
    static QString GetNameJournal(const JournalSelection &selection, const QString &ext);
    static QString GetPathJournal(const JournalSelection &selection);
    // The name before version 6 of the current format and account; "Journal.TXT" when the common
    // journal is asked for and no format is chosen; empty otherwise.
    static QString GetNameOldJournal(const JournalSelection &selection);

    struct WriteResult {
        bool ok = true;            // false: the file could not be created or written (error says so)
        bool created = false;      // the file was missing and has been created empty
        bool announce = false;     // a per-account journal was created: JoueSon011 and creationMessage()
        bool entryWritten = false; // false while the journal is off
        QString name;              // GetNameJournal for "txt"
        QString path;
        QString error; // French, names the file

        QString creationMessage() const;
    };

    // Makes sure the current journal exists, then writes the entry while the journal is on:
    // appended, or put first when inverted. A failure is reported, never raised, so the cheque
    // number still advances; the file keeps what it held.
    static WriteResult GestionJournalEcritures(const JournalEntry &entry);

    // The file's lines, as a string list loads them: CR LF, LF or CR end a line; a last line
    // without an ending counts. Each line is read in its own encoding (JournalSchema::text). A
    // missing file gives no lines.
    static bool readLines(const QString &path, QStringList *lines, QString *error = nullptr);
    static QStringList splitLines(const QString &text);

    static QString writeFailureMessage(const QString &path);
};
