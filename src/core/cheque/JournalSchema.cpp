/*
 * Turns a cheque into the text of a journal entry and recognises such entries again in a journal's
 * bytes. Writing walks the table of lines in order, drawing each value through its row and putting
 * the stub lines above their field. Reading goes the other way: each kept line is pushed into a
 * window, which compares its last lines with keys derived from the same labels. A changed label or
 * order therefore alters both sides at once, and journals already written no longer match. Keys
 * are compared as Windows-1252 bytes ignoring case, while the QString readers compare labels
 * exactly.
 */
#include "core/cheque/JournalSchema.h"

#include "platform/Cp1252.h"
#include "platform/TextFileEncoding.h"
#include "values/BankFormat.h"

#include <QLocale>

namespace {

// Checked while compiling, because line(), keyBytes() and the window all use a field's number as
// its row: moving a field in the enum but not in the table stops the build.
constexpr bool inFieldOrder()
{
    for (int i = 0; i < JournalSchema::FieldCount; ++i)
        if (int(JournalSchema::Lines[size_t(i)].field) != i)
            return false;
    return true;
}
static_assert(inFieldOrder(), "a field's line is Lines[int(field)]");

// The fields every entry has had, which the readers check to know an entry; the optional line came
// later and is looked at only by the readers that export it.
constexpr JournalField kFirstChecked = JournalField::Account;

// Lower case of a Windows-1252 byte, for the label comparisons that ignore case.
constexpr std::array<unsigned char, 256> kFold = [] {
    std::array<unsigned char, 256> t{};
    for (int i = 0; i < 256; ++i)
        t[i] = static_cast<unsigned char>(i);
    for (int c = 'A'; c <= 'Z'; ++c)
        t[c] = static_cast<unsigned char>(c + 32);
    // Capitals from 0xC0 to 0xDE stand 32 below their small letters, except 0xD7, the
    // multiplication sign: folding it would make it equal to the division sign at 0xF7.
    for (int c = 0xC0; c <= 0xDE; ++c)
        if (c != 0xD7)
            t[c] = static_cast<unsigned char>(c + 32);
    // These four capitals lie outside the ranges above and need their own pairs.
    t[0x8A] = 0x9A; // Š
    t[0x8C] = 0x9C; // Œ
    t[0x8E] = 0x9E; // Ž
    t[0x9F] = 0xFF; // Ÿ
    return t;
}();

// Both pointers must have n readable bytes; the callers compare sizes first.
bool sameFolded(const char *a, const char *b, qsizetype n)
{
    for (qsizetype i = 0; i < n; ++i)
        if (kFold[static_cast<unsigned char>(a[i])] != kFold[static_cast<unsigned char>(b[i])])
            return false;
    return true;
}

bool startsFolded(QByteArrayView line, QByteArrayView key)
{
    return line.size() >= key.size() && sameFolded(line.data(), key.data(), key.size());
}

// Gives the first match, or -1 when there is none or the key is longer than the text; an empty key
// matches at 0.
qsizetype indexFolded(QByteArrayView text, QByteArrayView key)
{
    for (qsizetype i = 0; i + key.size() <= text.size(); ++i)
        if (sameFolded(text.data() + i, key.data(), key.size()))
            return i;
    return -1;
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

} // namespace

QString JournalSchema::DatagePrecis(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    // The locale is fixed so that the month name doesn't follow the user's system: 5 March 2024 at
    // 9:07:03 gives "5 mars 2024 à 09:07:03".
    const QLocale french(QLocale::French, QLocale::France);
    return QStringLiteral("%1 %2 %3 à %4:%5:%6")
        .arg(d.day())
        .arg(french.monthName(d.month(), QLocale::LongFormat))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

int JournalSchema::NumeroSemaine(const QDate &date)
{
    // Early January can belong to the previous year's last week: 1 January 2021 gives 53.
    return date.weekNumber();
}

QString JournalSchema::GetTagCompteJournal(int account)
{
    if (account == 1)
        return QStringLiteral(" ");
    if (account >= 2 && account <= 9)
        return QStringLiteral(" %1 ").arg(account);
    return QString();
}

QString JournalSchema::fillModeText(ChequeDraft::PayeeFill fill)
{
    using P = ChequeDraft::PayeeFill;
    switch (fill) {
    case P::None:
        return QStringLiteral("non, option neutralisée.");
    case P::Stars:
        return QStringLiteral("oui, mode remplissage caractères identiques.");
    case P::Line:
        return QStringLiteral("oui, mode répétition libellé bénéficiaire.");
    case P::Unset:
        break;
    }
    return QString();
}

QString JournalSchema::wordsText(const ChequeDraft &cheque)
{
    const QString star = QStringLiteral("*");
    // The first line loses its stars, then its first blank only: "** deux cents" becomes " deux
    // cents", then "deux cents".
    QString line1 = cheque.wordsLines[0];
    line1.remove(star);
    const qsizetype blank = line1.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        line1.remove(blank, 1);
    QString line2 = cheque.wordsLines[1];
    line2.remove(star);
    // The third line loses its stars only in the three-line shape; with another shape, or no
    // format, it is kept as it stands.
    QString line3 = cheque.wordsLines[2];
    if (cheque.format && cheque.format->Shape == LayoutShape::ThreeLine)
        line3.remove(star);
    // The lines are joined with nothing between them, so a blank between two words must come from
    // the lines themselves.
    return line1 + line2 + line3;
}

JournalSchema::Values JournalSchema::values(const ChequeDraft &cheque, const QDateTime &writtenAt)
{
    Values v;
    for (const Line &l : Lines)
        v[size_t(l.field)] = l.value(cheque, writtenAt);
    return v;
}

// Text lines keep their own number when others are empty: with only the second filled, the block
// is the header and "Ligne 2 : " with its text.
QStringList JournalSchema::stubBlock(const ChequeDraft::Stub &stub)
{
    QStringList lines;
    if (!stub.shown)
        return lines;
    const bool anyEdit = !stub.lines[0].isEmpty() || !stub.lines[1].isEmpty() || !stub.lines[2].isEmpty();
    if (stub.date || stub.payee || stub.amount || anyEdit)
        lines << stubLine(StubLine::Header);
    if (stub.date)
        lines << stubLine(StubLine::Date);
    if (stub.payee)
        lines << stubLine(StubLine::Payee);
    if (stub.amount)
        lines << stubLine(StubLine::Amount);
    // A line of one blank is left out, though it brings the header.
    for (int i = 0; i < 3; ++i)
        if (!stub.lines[i].isEmpty() && stub.lines[i] != QLatin1String(" "))
            lines << stubTextLine(i + 1, stub.lines[i]);
    return lines;
}

QString JournalSchema::write(const ChequeDraft &cheque, const QDateTime &writtenAt)
{
    return write(values(cheque, writtenAt), stubBlock(cheque.stub));
}

QString JournalSchema::stubLine(StubLine which)
{
    const QChar mark(StubMark);
    switch (which) {
    case StubLine::Header:
        return mark + QStringLiteral("      IMPRIMÉ SUR CETTE SOUCHE");
    case StubLine::Date:
        return mark + QStringLiteral("Date indiquée ");
    case StubLine::Payee:
        return mark + QStringLiteral("Bénéficiaire indiqué");
    case StubLine::Amount:
        return mark + QStringLiteral("Somme indiquée");
    }
    return QString();
}

QString JournalSchema::stubTextLine(int n, const QString &text)
{
    return QChar(StubMark) + QStringLiteral("Ligne %1 : ").arg(n) + text;
}

QString JournalSchema::labelled(JournalField f, const QString &value)
{
    const Line &l = line(f);
    return l.label.toString() + value + l.after.toString();
}

QString JournalSchema::write(const Values &values, const QStringList &stubBlock)
{
    QStringList lines;
    for (const Line &l : Lines) {
        if (l.field == StubBlockBefore)
            lines << stubBlock;
        lines << labelled(l.field, values[size_t(l.field)]);
    }
    // The join ends every line but the last, and the final CR LF ends that one, so exactly three
    // empty lines follow the date line.
    for (int i = 0; i < EmptyLinesAfter; ++i)
        lines << QString();
    const QString crlf = QStringLiteral("\r\n");
    return lines.join(crlf) + crlf;
}

QString JournalSchema::accountValue(const QString &accountTag, const QString &displayName, const QString &number)
{
    return accountTag + displayName + AccountNumberSeparator.toString() + number;
}

QString JournalSchema::amountValue(const QString &currencyPlural, const QString &figures)
{
    return currencyPlural + AmountSeparator.toString() + figures;
}

// With an empty number the line stops right after the separator, the same form accountOf()
// returns, so the two can be compared.
QString JournalSchema::accountLineStart(const QString &accountTag, const QString &displayName)
{
    return labelled(JournalField::Account, accountValue(accountTag, displayName, QString()));
}

// The size test keeps label and ending from overlapping, so the length taken is never negative. "
// (Semaine n° 12)" gives "12" for the week; the words line has no label, so any text passes as its
// value.
std::optional<QString> JournalSchema::valueOf(JournalField f, const QString &text)
{
    const Line &l = line(f);
    if (!text.startsWith(l.label) || text.size() < l.label.size() + l.after.size() ||
        !QStringView(text).sliced(l.label.size()).endsWith(l.after))
        return std::nullopt;
    return text.mid(l.label.size(), text.size() - l.label.size() - l.after.size());
}

std::optional<QString> JournalSchema::accountOf(const QString &text)
{
    if (!valueOf(JournalField::Account, text))
        return std::nullopt;
    // The last separator is taken, since the display name may hold one too. An account line
    // without a separator gives an empty string, unlike nullopt for another kind of line.
    const qsizetype end = text.lastIndexOf(AccountNumberSeparator);
    return end < 0 ? QString() : text.left(end + AccountNumberSeparator.size());
}

// A ByHead key drops the label's last blank, so "Lieu :" still finds a line with no place after
// it. An Alone key is trimmed because atEntry() trims the line it compares.
QString JournalSchema::key(JournalField f)
{
    const Line &l = line(f);
    switch (l.found) {
    case Found::ByHead:
        return l.label.chopped(1).toString();
    case Found::Alone:
        return l.label.trimmed().toString();
    case Found::ByLabel:
    case Found::Unread:
        break;
    }
    return l.label.toString();
}

// Encoded once, on the first call; the reference stays valid afterwards.
const QByteArray &JournalSchema::keyBytes(JournalField f)
{
    static const std::array<QByteArray, FieldCount> keys = [] {
        std::array<QByteArray, FieldCount> k;
        for (int i = 0; i < FieldCount; ++i)
            k[size_t(i)] = Cp1252::encode(key(JournalField(i)));
        return k;
    }();
    return keys[size_t(f)];
}

// For "euros" the key is "Somme en euros :", so taking it from "Somme en euros : 12,50" leaves "
// 12,50".
QString JournalSchema::amountKey(const QString &currencyPlural)
{
    return line(JournalField::Amount).label.toString() + currencyPlural + AmountSeparator.chopped(1).toString();
}

void JournalSchema::Window::push(QByteArrayView v)
{
    // The ring has 9 slots, from the optional line to the date line; once full, each push
    // overwrites the oldest line.
    m_last = (m_last + 1) % Depth;
    std::string &slot = m_line[size_t(m_last)];
    // An empty view may carry a null pointer, so it is kept away from assign.
    if (v.isEmpty())
        slot.clear();
    else
        slot.assign(v.data(), size_t(v.size()));
    m_filled = std::min(m_filled + 1, Depth);
}

bool JournalSchema::Window::atEntry() const
{
    // The account line stands 7 above the date line, so 8 lines must be in; every field checked
    // below is nearer and needs no test of its own.
    if (!has(kFirstChecked))
        return false;
    for (int i = int(kFirstChecked); i < FieldCount; ++i) {
        const QByteArrayView text = at(above(JournalField(i)));
        const QByteArray &key = keyBytes(JournalField(i));
        switch (Lines[size_t(i)].found) {
        case Found::ByHead:
        case Found::ByLabel:
            if (!startsFolded(text, key))
                return false;
            break;
        case Found::Alone:
            if (trimmed(text) != QByteArrayView(key))
                return false;
            break;
        // The content of the words line is free, but it still takes its place in the count.
        case Found::Unread:
            break;
        }
    }
    return true;
}

// Removes the key wherever it first occurs, not only at the start; a text without it comes back
// whole, with no sign of the miss.
QByteArray JournalSchema::withoutKey(QByteArrayView text, QByteArrayView key)
{
    QByteArray out = text.toByteArray();
    const qsizetype at = indexFolded(text, key);
    if (at >= 0)
        out.remove(at, key.size());
    return out;
}

QString JournalSchema::text(QByteArrayView line)
{
    return TextFileEncoding::decodeLine(line);
}

QStringList JournalSchema::textLines(QByteArrayView journal)
{
    QStringList lines;
    forEachLine(journal, [&lines](QByteArrayView line, qsizetype) {
        lines << text(line);
        return true;
    });
    return lines;
}

// The result points into the given line or into *decoded, so it holds only while that one is
// unchanged; a caller reusing the buffer must finish with one line before converting the next.
QByteArrayView JournalSchema::inCodePage(QByteArrayView line, QByteArray *decoded)
{
    if (TextFileEncoding::ofLine(line) == TextFileEncoding::Kind::Windows1252)
        return line;
    *decoded = Cp1252::encode(text(line));
    return *decoded;
}
