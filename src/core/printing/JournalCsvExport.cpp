/*
 * Turns the journal into separated rows by sliding a window over its kept lines and, whenever the
 * window ends on an entry, reading that entry's columns out of it. The stored setting goes through
 * variant first, and the Variant it gives steers build: separator, columns, optional text and
 * footer. EntryCounter uses the same window and the same entry test without writing rows, so both
 * agree on what an entry is. Keys and titles are encoded to Windows-1252 up front, which lets the
 * walk compare and copy bytes directly.
 */
#include "core/printing/JournalCsvExport.h"

#include "platform/Cp1252.h"

#include <QByteArrayView>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <memory>

namespace {

using F = JournalField;
using S = JournalSchema;

// The title of a field's column; CUR is the plural currency name in upper case.
QString title(JournalField f, const QString &cur)
{
    switch (f) {
    case F::Date:
        return QStringLiteral("DATE");
    case F::Place:
        return QStringLiteral("LIEU");
    case F::Account:
        return QStringLiteral("BANQUE & NUMÉRO DE COMPTE");
    case F::Cheque:
        return QStringLiteral("CHÈQUE N°");
    case F::Payee:
        return QStringLiteral("BÉNÉFICIAIRE");
    case F::Amount:
        return QStringLiteral("SOMME EN ") + cur;
    case F::OptionalLine:
        return QStringLiteral("LIGNE OPTIONNELLE");
    default:
        return QString();
    }
}

} // namespace

const QString JournalCsvExport::StructureMessage =
    QStringLiteral("La structure de ce journal des écritures, n'est pas conforme.\r\n\r\n"
                   "Vérifiez s'il existe bien partout, la structure suivante :\r\n\r\n"
                   "  Ligne optionnelle : ...\r\n"
                   "  Compte ...\r\n"
                   "  Chèque n° ...\r\n"
                   "               IMPRIMÉ SUR CE CHÈQUE\r\n"
                   "  *** Somme en LETTRES ...***\r\n\r\n"
                   "Sinon, ajoutez les lignes manquantes juste au dessus de la ligne\r\n"
                   "\"*** Somme en LETTRES ...***\".\r\n\r\n"
                   "Les écritures datant de jusqu'à avril 2006, produisent cette erreur.\r\n"
                   "Car l'ajout de la ligne optionnelle, n'existe que depuis la version 1.5.\r\n\r\n"
                   "Ou bien choisissez l'option sans ajout de cette ligne optionnelle,\r\n"
                   "auquel cas ; vous n'obtiendrez plus ce type d'erreur.");

std::optional<JournalCsvExport::Variant> JournalCsvExport::variant(int stored)
{
    const std::vector<JournalField> all{F::Date, F::Place, F::Account, F::Cheque, F::Payee, F::Amount};
    // Bits above the low byte are ignored: 257 selects variant 1, and 333 selects 77.
    switch (static_cast<std::int8_t>(stored & 0xFF)) {
    case 1:
        return Variant{';', all};
    case 2:
        // The third value is optionalOnSecondLine, so 2, 4 and 6 are 1, 3 and 5 with the optional
        // text on a line below each row.
        return Variant{';', all, true};
    case 3:
        return Variant{',', all};
    case 4:
        return Variant{',', all, true};
    case 5:
        return Variant{'\t', all};
    case 6:
        return Variant{'\t', all, true};
    case 77:
        // Here the third value is false and the fourth true: the optional text is an ordinary
        // column, and the date loses its leading blanks.
        return Variant{'\t', {F::Date, F::Cheque, F::Payee, F::Amount, F::OptionalLine}, false, true};
    case 78:
        return Variant{';', {F::Date, F::OptionalLine, F::Place, F::Account, F::Cheque, F::Payee, F::Amount}};
    default:
        return std::nullopt;
    }
}

int JournalCsvExport::Variant::footerSeparators() const
{
    // The entry number fills the first column without being in the list, so the amount at index i
    // has i + 1 separators before it. The six standard columns have it at index 5, giving 6;
    // variant 77 has it at index 3, giving 4.
    for (size_t i = 0; i < columns.size(); ++i)
        if (columns[i] == F::Amount)
            return int(i) + 1; // after the number's column
    return int(columns.size());
}

bool JournalCsvExport::Variant::readsOptional() const
{
    // The optional line is needed either as a second line or as a column, and build refuses the
    // journal over a missing one only in these cases.
    return optionalOnSecondLine || std::find(columns.begin(), columns.end(), F::OptionalLine) != columns.end();
}

namespace {
// Appends the field as it stands, or quoted when it holds the separator, a quote or a line end.
void appendField(QByteArray &out, QByteArrayView text, char separator)
{
    // The plain case is settled first, so that most text is copied in one go. With ";" as
    // separator, a;"b comes out as "a;""b".
    bool plain = true;
    for (const char c : text)
        if (c == separator || c == '"' || c == '\r' || c == '\n') {
            plain = false;
            break;
        }
    if (plain) {
        out += text;
        return;
    }
    out += '"';
    for (const char c : text) {
        if (c == '"')
            out += '"';
        out += c;
    }
    out += '"';
}
} // namespace

QByteArray JournalCsvExport::field(const QByteArray &text, char separator)
{
    QByteArray out;
    appendField(out, text, separator);
    return out;
}

// The window lives as long as the counter, so an entry that begins in one slice and ends in a
// later one is still counted.
struct JournalCsvExport::EntryCounter::State {
    JournalSchema::Window w;
    int entries = 0;
};

JournalCsvExport::EntryCounter::EntryCounter() : m(std::make_unique<State>()) {}

// Defined here because unique_ptr needs the complete State to destroy it, and the header only
// declares that type.
JournalCsvExport::EntryCounter::~EntryCounter() = default;

void JournalCsvExport::EntryCounter::add(QByteArrayView slice)
{
    S::forEachKeptLine(slice, [this](QByteArrayView line, qsizetype) {
        m->w.push(line);
        m->entries += m->w.atEntry() ? 1 : 0;
        return true;
    });
}

int JournalCsvExport::EntryCounter::entries() const
{
    return m->entries;
}

namespace {

// A column's text, read from the entry that ends at the window's last line.
QByteArray columnText(JournalField f, const JournalSchema::Window &w, const QByteArray &amountKey, bool dateUnblanked)
{
    // The window finds the field's line by its place in the entry, so this is valid only while the
    // window stands at an entry's end.
    const QByteArrayView line = w.line(f);
    switch (f) {
    case F::Date: {
        QByteArray date = S::withoutKey(line, S::keyBytes(f));
        if (dateUnblanked) {
            qsizetype blanks = 0;
            while (blanks < date.size() && date[blanks] == ' ')
                ++blanks;
            date.remove(0, blanks);
        }
        return date;
    }
    case F::Payee: {
        QByteArray payee = line.toByteArray();
        // Commas are dropped from the payee whatever the separator, and before the label is taken
        // off.
        payee.replace(",", "");
        return S::withoutKey(payee, S::keyBytes(f));
    }
    case F::Amount: {
        QByteArray amount = line.toByteArray();
        // Dots go before the label is removed, so 1.250,00 would be written as 1250,00.
        amount.replace(".", "");
        amount = S::withoutKey(amount, amountKey);
        // Quotes are doubled here because build puts the amount between quotes itself, without
        // appendField.
        amount.replace("\"", "\"\"");
        return amount;
    }
    case F::OptionalLine: {
        QByteArray optional = S::withoutKey(line, S::keyBytes(f));
        // Both commas and semicolons are removed, in every variant, even where the separator is a
        // tab.
        optional.replace(",", "");
        optional.replace(";", "");
        return optional;
    }
    default:
        return S::withoutKey(line, S::keyBytes(f));
    }
}

} // namespace

JournalCsvExport::Result JournalCsvExport::build(const Variant &v, const QByteArray &journal,
                                                 const QString &currencyPlural, const Progress &progress)
{
    const char sep = v.separator;
    QString cur = currencyPlural;
    // Accented letters keep their case: "Francs" gives "FRANCS", but an "é" stays as it is.
    for (QChar &c : cur)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32); // ASCII letters only
    const QByteArray amountKey = Cp1252::encode(S::amountKey(currencyPlural));
    const QByteArray optionalWord = Cp1252::encode(S::OptionalWord.toString());
    const QByteArray crlf("\r\n");
    const QByteArray number = Cp1252::encode(QStringLiteral("N° "));

    QStringList head{QStringLiteral("ECRITURE")};
    for (const JournalField f : v.columns)
        head << title(f, cur);

    Result r;
    QByteArray &out = r.bytes;
    out.reserve(journal.size() / 4 + 512);
    out += Cp1252::encode(head.join(QChar::fromLatin1(sep))) + crlf + crlf;

    JournalSchema::Window w;
    qsizetype lastReport = 0;
    S::forEachKeptLine(journal, [&](QByteArrayView line, qsizetype end) {
        // Progress is reported once more than 1 MiB has been walked since the last report. A
        // refusal ends the walk but not the build: the rows made so far stay, the footer follows
        // and structureOk remains true, so the caller must remember that it stopped.
        if (progress && end - lastReport > (1 << 20)) {
            lastReport = end;
            if (!progress(end, journal.size()))
                return false;
        }
        w.push(line);
        if (!w.atEntry())
            return true;
        // Checked before anything of the row is written. One entry without the optional word ends
        // the walk, and the rows already made are discarded below.
        if (v.readsOptional() && !w.line(F::OptionalLine).contains(QByteArrayView(optionalWord))) {
            r.structureOk = false;
            return false;
        }
        ++r.rows;
        out += number;
        out += QByteArray::number(r.rows);
        for (const JournalField f : v.columns) {
            out += sep;
            const QByteArray text = columnText(f, w, amountKey, v.dateUnblanked);
            // The amount always stands between quotes.
            if (f == F::Amount) {
                out += '"';
                out += text;
                out += '"';
            } else {
                appendField(out, text, sep);
            }
        }
        if (v.optionalOnSecondLine) {
            out += crlf;
            // The leading separator leaves the number column empty, so the optional text stands
            // under the first listed column.
            out += sep;
            appendField(out, columnText(F::OptionalLine, w, amountKey, false), sep);
        }
        out += crlf;
        return true;
    });
    if (!r.structureOk) {
        r.bytes.clear();
        r.rows = 0;
        return r;
    }
    const int footer = v.footerSeparators();
    // With the six standard columns, the first line has 6 separators before the underscores and
    // the second has 5 before the label.
    out += QByteArray(footer, sep) + QByteArray(19, '_') + crlf;
    out += QByteArray(footer - 1, sep) + QByteArray(42, ' ') + Cp1252::encode(QStringLiteral("Total à effectuer :")) +
           crlf;
    return r;
}
