#pragma once

#include "core/cheque/JournalSchema.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The journal as a spreadsheet file: one row per entry (number, date, place, account, cheque,
// payee, amount), in one of eight variants stored as [SHOW] Csv, then two footer lines that leave
// room for a total. Fields holding the separator, a quote or a line break are quoted (RFC 4180).
// The file is Windows-1252 and the work is done on the journal's lines in that code page (a line
// written in UTF-8 brought into it): a journal of a hundred thousand entries is never held as a
// million strings.
class JournalCsvExport
{
public:
    // A row is the entry's number "N° k", then one column per field of the list, then, in the
    // variants that put it there, the optional text on a line of its own.
    struct Variant {
        char separator = ';';
        std::vector<JournalField> columns;
        bool optionalOnSecondLine = false;
        bool dateUnblanked = false; // the date without the blanks that follow its label

        // Footer line 1 has this many separators, line 2 one fewer: the underscores fall in the
        // amount column, "Total à effectuer :" in the one before it.
        int footerSeparators() const;
        bool readsOptional() const;
    };
    // The variant of a stored value (only its low byte counts, as a signed byte); nothing for a
    // value that exports nothing.
    static std::optional<Variant> variant(int stored);

    struct Result {
        bool structureOk = true; // false: an entry lacks its optional line (the variant needs it)
        int rows = 0;
        QByteArray bytes; // Windows-1252, every line ended by CR LF; empty when structureOk is false
    };
    // Progress gets the bytes walked so far and the total; returning false stops the walk.
    using Progress = std::function<bool(qsizetype done, qsizetype total)>;
    // The file for the journal's bytes; currencyPlural is EditMonaiePluriel.
    static Result build(const Variant &v, const QByteArray &journal, const QString &currencyPlural,
                        const Progress &progress = {});

    // Entries of a journal given slice by slice, each slice ending at a line end. An entry ends at
    // its "Date :" line, with place, payee, amount, words, the printed heading, cheque and account
    // lines above it in their places (the upper-stub lines left out); a "Date" or "Chèque n°"
    // inside a payee makes no entry.
    class EntryCounter
    {
    public:
        EntryCounter();
        ~EntryCounter();
        void add(QByteArrayView slice);
        int entries() const;

    private:
        struct State;
        std::unique_ptr<State> m;
    };

    // The field as it stands, or between quotes with its quotes doubled when it holds the
    // separator, a quote, CR or LF.
    static QByteArray field(const QByteArray &text, char separator);

    static inline const QString StructureCaption = QStringLiteral("ERREUR STRUCTURE TEXTE");
    static const QString StructureMessage;
};
