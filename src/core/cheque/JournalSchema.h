#pragma once

#include "core/cheque/ChequeDraft.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>
#include <optional>
#include <string>

// What a journal entry records, one labelled line per field.
enum class JournalField {
    WrittenAt,
    Week,
    FillMode,
    OptionalLine,
    Account,
    Cheque,
    Printed,
    Words,
    Amount,
    Payee,
    Place,
    Date,
};

// The layout of a journal entry, the one the writer follows and every reader relies on: the
// labelled lines in their order, the upper-stub block, the empty lines that end an entry.
class JournalSchema
{
public:
    // How the readers find a field's line.
    enum class Found {
        Unread,  // by no reader
        ByHead,  // it starts with the label but for the label's last blank, which the value keeps
        ByLabel, // it starts with the whole label
        Alone,   // it is the label alone, blanks around it aside
    };
    // A line's value, drawn from the cheque printed and the moment of writing.
    using Value = QString (*)(const ChequeDraft &cheque, const QDateTime &writtenAt);
    struct Line {
        JournalField field;
        QStringView label; // written before the value
        QStringView after; // written after the value
        Found found;
        Value value;
    };
    static constexpr int FieldCount = 12;

    // The account line is its label, the account tag, the format's display name, this and the
    // account number; the amount line its label, the plural currency name, this and the figures.
    static constexpr QStringView AccountNumberSeparator = u" n° ";
    static constexpr QStringView AmountSeparator = u" : ";
    static QString accountValue(const QString &accountTag, const QString &displayName, const QString &number);
    static QString amountValue(const QString &currencyPlural, const QString &figures);
    // The lengths the payee (but a series' payee, taken whole), the place and the date are cut to.
    static constexpr int PayeeLength = 150;
    static constexpr int PlaceDateLength = 27;

    // "d mmmm yyyy à hh:mm:ss" with French month names.
    static QString DatagePrecis(const QDateTime &moment);
    // ISO 8601 week of the date (53 in a year that has 53 weeks).
    static int NumeroSemaine(const QDate &date);
    // " " for account 1, " 2 " .. " 9 " for the others, empty for none.
    static QString GetTagCompteJournal(int account);
    // The fill mode line's value for the payee's fill.
    static QString fillModeText(ChequeDraft::PayeeFill fill);
    // The words lines in one, without the stars the page fills them with.
    static QString wordsText(const ChequeDraft &cheque);

    // In the order of writing; a field's line is Lines[int(field)]. A field the journal gains is
    // one line here, its value taken from the draft.
    static constexpr std::array<Line, FieldCount> Lines{{
        {JournalField::WrittenAt, u"       ÉDITÉ LE ", u"", Found::Unread,
         [](const ChequeDraft &, const QDateTime &at) { return DatagePrecis(at); }},
        {JournalField::Week, u"       (Semaine n° ", u")", Found::Unread,
         [](const ChequeDraft &, const QDateTime &at) { return QString::number(NumeroSemaine(at.date())); }},
        {JournalField::FillMode, u"Activation tags en zone sensible : ", u"", Found::Unread,
         [](const ChequeDraft &c, const QDateTime &) { return fillModeText(c.payeeFill); }},
        {JournalField::OptionalLine, u"Ligne optionnelle : ", u"", Found::ByHead,
         [](const ChequeDraft &c, const QDateTime &) { return c.optionalLine; }},
        {JournalField::Account, u"Compte", u"", Found::ByLabel,
         [](const ChequeDraft &c, const QDateTime &) {
             return accountValue(GetTagCompteJournal(c.account), c.formatName, c.accountNumber);
         }},
        {JournalField::Cheque, u"Chèque n° ", u"", Found::ByHead,
         [](const ChequeDraft &c, const QDateTime &) { return c.chequeNumber; }},
        {JournalField::Printed, u"       IMPRIMÉ SUR CE CHÈQUE", u"", Found::Alone,
         [](const ChequeDraft &, const QDateTime &) { return QString(); }},
        {JournalField::Words, u"", u"", Found::Unread,
         [](const ChequeDraft &c, const QDateTime &) { return wordsText(c); }},
        {JournalField::Amount, u"Somme en ", u"", Found::ByLabel,
         [](const ChequeDraft &c, const QDateTime &) { return amountValue(c.currencyPlural, c.amountFigures); }},
        {JournalField::Payee, u"Bénéficiaire : ", u"", Found::ByHead,
         [](const ChequeDraft &c, const QDateTime &) { return c.seriesPayee.value_or(c.payeeCopy.left(PayeeLength)); }},
        {JournalField::Place, u"Lieu : ", u"", Found::ByHead,
         [](const ChequeDraft &c, const QDateTime &) { return c.place.left(PlaceDateLength); }},
        {JournalField::Date, u"Date : ", u"", Found::ByHead,
         [](const ChequeDraft &c, const QDateTime &) { return c.date.left(PlaceDateLength); }},
    }};
    static constexpr const Line &line(JournalField f) { return Lines[size_t(f)]; }

    // The word of the optional line's label that tells an entry written since that line exists.
    static constexpr QStringView OptionalWord = u"optionnelle";
    static constexpr int EmptyLinesAfter = 3;

    // The upper-stub block stands right above this field's line; each of its lines starts with
    // the mark, so that the readers leave them out.
    static constexpr JournalField StubBlockBefore = JournalField::Printed;
    static constexpr char16_t StubMark = 0x02C6; // byte 0x88 in Windows-1252
    static constexpr char StubMarkByte = '\x88';
    enum class StubLine { Header, Date, Payee, Amount };
    static QString stubLine(StubLine which);
    // Stub line n (1 to 3) with its text.
    static QString stubTextLine(int n, const QString &text);

    // Writing. The values of the fields, by field, without their labels.
    using Values = std::array<QString, FieldCount>;
    static QString labelled(JournalField f, const QString &value);
    // The whole entry, every line ended by CR LF, the stub block (its lines as stubLine gives
    // them) in its place.
    static QString write(const Values &values, const QStringList &stubBlock);
    // The entry of the cheque written at that moment: each line's value as its row draws it, and
    // the stub block while the stub is shown.
    static QString write(const ChequeDraft &cheque, const QDateTime &writtenAt);
    static Values values(const ChequeDraft &cheque, const QDateTime &writtenAt);
    // Nothing while the stub is hidden.
    static QStringList stubBlock(const ChequeDraft::Stub &stub);
    // How the account line starts, up to the account number.
    static QString accountLineStart(const QString &accountTag, const QString &displayName);

    // Reading one line, labels compared as written: the value, or nothing when the line is not
    // the field's.
    static std::optional<QString> valueOf(JournalField f, const QString &line);
    // The start of the account line up to its number, or nothing.
    static std::optional<QString> accountOf(const QString &line);

    // What the readers of a journal's bytes find a field's line by and take away from it to read
    // its value, and the same in Windows-1252.
    static QString key(JournalField f);
    static const QByteArray &keyBytes(JournalField f);
    // What they take away from the amount line: its label, the plural currency name and " :".
    static QString amountKey(const QString &currencyPlural);
    // Where a field's line stands above the date line, the stub lines left out.
    static constexpr int above(JournalField f) { return int(JournalField::Date) - int(f); }

    // An entry found in a journal's bytes: the lines it is given (the kept lines, in order) end
    // an entry when the last one is a date line with the other read lines in their places.
    class Window
    {
    public:
        static constexpr int Depth = int(JournalField::Date) - int(JournalField::OptionalLine) + 1;
        // The line is copied: the window outlives the buffer it was given in.
        void push(QByteArrayView line);
        bool atEntry() const;
        // The field's line in the entry that ends at the last line; empty when there is none.
        bool has(JournalField f) const { return above(f) < m_filled; }
        QByteArrayView line(JournalField f) const { return has(f) ? at(above(f)) : QByteArrayView(); }

    private:
        QByteArrayView at(int back) const { return m_line[size_t((m_last + Depth - back) % Depth)]; }
        // A ring: m_line[m_last] is the last line; each slot keeps its capacity.
        std::array<std::string, Depth> m_line;
        int m_last = 0;
        int m_filled = 0;
    };
    // The text without its first key, compared ignoring case.
    static QByteArray withoutKey(QByteArrayView text, QByteArrayView key);

    // Calls f(line, end) for every line of the journal's bytes, as they stand, until f gives
    // false; CR LF, LF or CR end a line, a last line without an ending counts; end is where the
    // line's bytes end.
    template <typename F> static void forEachLine(QByteArrayView journal, F &&f);
    // A journal line's text: a line is read as UTF-8 when it is valid UTF-8, else Windows-1252,
    // since the user may add entries in an editor of either.
    static QString text(QByteArrayView line);
    // The lines of a journal as text.
    static QStringList textLines(QByteArrayView journal);
    // The line in Windows-1252, for the readers that work on bytes: itself, or the code page's
    // bytes of a UTF-8 line in *decoded (a character the code page lacks becomes "?").
    static QByteArrayView inCodePage(QByteArrayView line, QByteArray *decoded);
    // Calls f(line, end) for every line of the journal but the upper-stub lines, each in
    // Windows-1252 and valid during the call only, until f gives false.
    template <typename F> static void forEachKeptLine(QByteArrayView journal, F &&f);
};

template <typename F> void JournalSchema::forEachLine(QByteArrayView journal, F &&f)
{
    const char *d = journal.constData();
    const qsizetype n = journal.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char c = d[i];
        if (c != '\r' && c != '\n')
            continue;
        if (!f(QByteArrayView(d + start, i - start), i))
            return;
        if (c == '\r' && i + 1 < n && d[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < n)
        f(QByteArrayView(d + start, n - start), n);
}

template <typename F> void JournalSchema::forEachKeptLine(QByteArrayView journal, F &&f)
{
    QByteArray decoded;
    forEachLine(journal, [&](QByteArrayView raw, qsizetype end) {
        const QByteArrayView line = inCodePage(raw, &decoded);
        if (line.contains(StubMarkByte))
            return true;
        return f(line, end);
    });
}
