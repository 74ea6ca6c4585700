/*
 * Turns a journal in Windows-1252 into CSV and counts its entries. Both walk the lines with
 * forEachKeptLine() and push each into a Window of the newest nine; an entry is recognised at its
 * last line, the date, when the lines above it fit. build() then cuts the fields out of the
 * window, while EntryCounter only counts and can take the journal in slices. Journal text stays in
 * bytes throughout, so labels are encoded once and compared directly.
 */
#include "printing/JournalCsvExport.h"

#include "platform/Cp1252.h"

#include <QByteArrayView>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>

namespace {

// Lower case of a Windows-1252 byte, for the label comparisons that ignore case.
constexpr std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    // The accented capitals stand 32 below their small letters; 0xD7 is the multiplication sign
    // and has no case.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            t[c] = static_cast<unsigned char>(c + 32);
    // These four pairs do not follow the step of 32.
    t[0x8A] = 0x9A; // Š
    t[0x8C] = 0x9C; // Œ
    t[0x8E] = 0x9E; // Ž
    t[0x9F] = 0xFF; // Ÿ
    return t;
}();

// A line with this byte anywhere in it is left out by forEachKeptLine().
constexpr char kStubMark = '\x88';

QByteArray cp(const char16_t *text)
{
    return Cp1252::encode(QString::fromUtf16(text));
}

// amount stops before the currency, so isEntry() accepts amounts in any currency.
struct Labels {
    QByteArray date = cp(u"Date :");
    QByteArray place = cp(u"Lieu :");
    QByteArray payee = cp(u"Bénéficiaire :");
    QByteArray amount = cp(u"Somme en ");
    QByteArray printed = cp(u"IMPRIMÉ SUR CE CHÈQUE");
    QByteArray cheque = cp(u"Chèque n°");
    QByteArray account = cp(u"Compte");
    QByteArray optional = cp(u"Ligne optionnelle :");
    QByteArray optionalWord = cp(u"optionnelle");
};
const Labels &labels()
{
    static const Labels l;
    return l;
}

bool sameFolded(const char *a, const char *b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (kFold[static_cast<unsigned char>(a[i])] != kFold[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

bool starts(QByteArrayView line, const QByteArray &label)
{
    return line.size() >= label.size() && sameFolded(line.data(), label.data(), label.size());
}

qsizetype indexFolded(QByteArrayView text, const QByteArray &label)
{
    for (qsizetype i = 0; i + label.size() <= text.size(); ++i)
        if (sameFolded(text.data() + i, label.data(), label.size()))
            return i;
    return -1;
}

// The text without the first occurrence of the label, compared ignoring case.
QByteArray withoutFirst(QByteArrayView text, const QByteArray &label)
{
    QByteArray out = text.toByteArray();
    const qsizetype at = indexFolded(text, label);
    if (at >= 0)
        out.remove(at, label.size());
    return out;
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\v' || c == '\f';
}

QByteArrayView trimmed(QByteArrayView v)
{
    while (!v.isEmpty() && isBlank(v.front()))
        v = v.sliced(1);
    while (!v.isEmpty() && isBlank(v.back()))
        v.chop(1);
    return v;
}

// The last nine kept lines, [0] the newest.
struct Window {
    // Views, not copies: the bytes they point to must outlive the window or be replaced as
    // EntryCounter::add() does.
    std::array<QByteArrayView, 9> line;
    int filled = 0;

    void push(QByteArrayView v)
    {
        // Shifts from the oldest end, so no line is overwritten before it has moved.
        for (int i = 8; i > 0; --i)
            line[i] = line[i - 1];
        line[0] = v;
        filled = std::min(filled + 1, 9);
    }

    // Reads an entry upwards from its date line. line[4] is not tested, and the line printed on
    // the cheque must match exactly after trimming, while the other labels ignore case. Eight
    // lines are enough: line[8], the optional one, is left to build().
    bool isEntry() const
    {
        const Labels &l = labels();
        return filled >= 8 && starts(line[0], l.date) && starts(line[1], l.place) && starts(line[2], l.payee) &&
               starts(line[3], l.amount) && trimmed(line[5]) == QByteArrayView(l.printed) &&
               starts(line[6], l.cheque) && starts(line[7], l.account);
    }
};

// Calls f for every line of the journal but the upper-stub lines; CR LF, LF or CR end a line.
template <typename F> void forEachKeptLine(QByteArrayView journal, F &&f)
{
    const char *d = journal.constData();
    const qsizetype n = journal.size();
    qsizetype start = 0;
    auto emit = [&](qsizetype end) {
        const QByteArrayView v(d + start, end - start);
        if (!v.contains(kStubMark))
            return f(v, end);
        return true;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const char c = d[i];
        if (c != '\r' && c != '\n')
            continue;
        if (!emit(i))
            return;
        // CR LF counts as one end: in "a\r\nb" the CR at 1 ends "a" and the next line starts at 3.
        // Otherwise an empty line would come between and push the entry's lines apart in the
        // window.
        if (c == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    // The last line may lack its line end; a journal that ends with one gives no extra empty line.
    if (start < n)
        emit(n);
}

} // namespace

const QString JournalCsvExport::StructureMessage = QStringLiteral(
    "La structure de ce journal des écritures, n'est pas conforme.\r\n\r\n"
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

// Only the low byte counts, as a signed number: 333 is read as 77. The last value is
// footerSeparators, the number of separators before the amount column, so it must change with the
// columns build() writes.
std::optional<JournalCsvExport::Variant> JournalCsvExport::variant(int stored)
{
    switch (static_cast<std::int8_t>(stored & 0xFF)) {
    case 1:
        return Variant{';', Optional::None, 6};
    case 2:
        return Variant{';', Optional::SecondLine, 6};
    case 3:
        return Variant{',', Optional::None, 6};
    case 4:
        return Variant{',', Optional::SecondLine, 6};
    case 5:
        return Variant{'\t', Optional::None, 6};
    case 6:
        return Variant{'\t', Optional::SecondLine, 6};
    case 77:
        return Variant{'\t', Optional::LastColumn, 4};
    case 78:
        return Variant{';', Optional::ThirdColumn, 7};
    default:
        return std::nullopt;
    }
}

namespace {
// Appends the field as it stands, or quoted when it holds the separator, a quote or a line end.
void appendField(QByteArray &out, QByteArrayView text, char separator)
{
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
    // Quotes inside are doubled: a"b becomes "a""b".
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

int JournalCsvExport::countEntries(const QByteArray &journal)
{
    EntryCounter counter;
    counter.add(journal);
    return counter.entries();
}

struct JournalCsvExport::EntryCounter::State {
    Window w;
    std::array<QByteArray, 9> kept; // the window's lines of the slices before
    int entries = 0;
};

JournalCsvExport::EntryCounter::EntryCounter() : m(std::make_unique<State>()) {}

// Defaulted here because deleting State needs its full definition.
JournalCsvExport::EntryCounter::~EntryCounter() = default;

// Slices must be cut at line ends, with a CR LF kept together: the end of a slice is taken as the
// end of a line. An entry that spans two slices is counted once, when its date line comes.
void JournalCsvExport::EntryCounter::add(QByteArrayView slice)
{
    forEachKeptLine(slice, [this](QByteArrayView line, qsizetype) {
        m->w.push(line);
        m->entries += m->w.isEntry() ? 1 : 0;
        return true;
    });
    // The window outlives the slice: it keeps copies of its lines.
    std::array<QByteArray, 9> copies;
    // Copied aside first: lines from earlier slices still point into kept, so writing there
    // directly could destroy one that is yet to be copied.
    for (int i = 0; i < 9; ++i)
        copies[size_t(i)] = m->w.line[size_t(i)].toByteArray();
    m->kept = std::move(copies);
    // The old bytes went with the move, so the views must point to the new copies.
    for (int i = 0; i < 9; ++i)
        m->w.line[size_t(i)] = m->kept[size_t(i)];
}

int JournalCsvExport::EntryCounter::entries() const
{
    return m->entries;
}

JournalCsvExport::Result JournalCsvExport::build(const Variant &v, const QByteArray &journal,
                                                 const QString &currencyPlural, const Progress &progress)
{
    const Labels &l = labels();
    const char sep = v.separator;
    QString cur = currencyPlural;
    for (QChar &c : cur)
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32); // ASCII letters only
    // An amount in another currency still makes a row, but its label then stays in the field.
    const QByteArray amountLabel = Cp1252::encode(QStringLiteral("Somme en ") + currencyPlural + QStringLiteral(" :"));
    const QByteArray crlf("\r\n");
    const QByteArray number = Cp1252::encode(QStringLiteral("N° "));

    QStringList head{QStringLiteral("ECRITURE"), QStringLiteral("DATE")};
    if (v.optional == Optional::LastColumn) {
        head << QStringLiteral("CHÈQUE N°") << QStringLiteral("BÉNÉFICIAIRE") << QStringLiteral("SOMME EN ") + cur
             << QStringLiteral("LIGNE OPTIONNELLE");
    } else {
        if (v.optional == Optional::ThirdColumn)
            head << QStringLiteral("LIGNE OPTIONNELLE");
        head << QStringLiteral("LIEU") << QStringLiteral("BANQUE & NUMÉRO DE COMPTE") << QStringLiteral("CHÈQUE N°")
             << QStringLiteral("BÉNÉFICIAIRE") << QStringLiteral("SOMME EN ") + cur;
    }

    Result r;
    QByteArray &out = r.bytes;
    out.reserve(journal.size() / 4 + 512);
    out += Cp1252::encode(head.join(QChar::fromLatin1(sep))) + crlf + crlf;

    Window w;
    qsizetype lastReport = 0;
    forEachKeptLine(journal, [&](QByteArrayView line, qsizetype end) {
        if (progress && end - lastReport > (1 << 20)) {
            lastReport = end;
            // A false ends the reading; the rows built so far are still returned, with the footer.
            if (!progress(end, journal.size()))
                return false;
        }
        w.push(line);
        if (!w.isEntry())
            return true;
        QByteArray optional;
        if (v.optional != Optional::None) {
            // The whole export fails when one entry lacks its optional line. This test minds case,
            // unlike the removal of the label below.
            if (w.filled < 9 || !w.line[8].contains(QByteArrayView(l.optionalWord))) {
                r.structureOk = false;
                return false;
            }
            optional = withoutFirst(w.line[8], l.optional);
            // Commas and semicolons go whatever the separator is.
            optional.replace(",", "");
            optional.replace(";", "");
        }
        QByteArray date = withoutFirst(w.line[0], l.date);
        // The label's removal leaves the blank after it, so "Date : 01/02" gives " 01/02"; this
        // layout strips it.
        if (v.optional == Optional::LastColumn) {
            qsizetype blanks = 0;
            while (blanks < date.size() && date[blanks] == ' ')
                ++blanks;
            date.remove(0, blanks);
        }
        const QByteArray place = withoutFirst(w.line[1], l.place);
        QByteArray payee = w.line[2].toByteArray();
        payee.replace(",", "");
        payee = withoutFirst(payee, l.payee);
        QByteArray amount = w.line[3].toByteArray();
        amount.replace(".", "");
        amount = withoutFirst(amount, amountLabel);
        // addAmount() does not go through appendField(), so quotes are doubled here.
        amount.replace("\"", "\"\"");
        const QByteArray cheque = withoutFirst(w.line[6], l.cheque);
        const QByteArray account = withoutFirst(w.line[7], l.account);

        ++r.rows;
        out += number;
        out += QByteArray::number(r.rows);
        auto add = [&](const QByteArray &f) {
            out += sep;
            appendField(out, f, sep);
        };
        // The amount always stands between quotes.
        auto addAmount = [&] {
            out += sep;
            out += '"';
            out += amount;
            out += '"';
        };
        // The order of the fields must follow the headings set up in head.
        add(date);
        if (v.optional == Optional::LastColumn) {
            add(cheque);
            add(payee);
            addAmount();
            add(optional);
        } else {
            if (v.optional == Optional::ThirdColumn)
                add(optional);
            add(place);
            add(account);
            add(cheque);
            add(payee);
            addAmount();
        }
        // The second line begins with a separator, so the text stands under DATE and the first
        // column stays empty.
        if (v.optional == Optional::SecondLine) {
            out += crlf;
            add(optional);
        }
        out += crlf;
        return true;
    });
    // No partial file: rows written before the failing entry are dropped too.
    if (!r.structureOk) {
        r.bytes.clear();
        r.rows = 0;
        return r;
    }
    // Six separators put the line under the seventh column, the amount; with LastColumn four put
    // it under the fifth.
    out += QByteArray(v.footerSeparators, sep) + QByteArray(19, '_') + crlf;
    // One separator less puts the label in the column to the left of the amount.
    out += QByteArray(v.footerSeparators - 1, sep) + QByteArray(42, ' ') + Cp1252::encode(QStringLiteral("Total à effectuer :")) +
           crlf;
    return r;
}
