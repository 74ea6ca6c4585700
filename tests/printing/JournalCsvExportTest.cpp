/*
 * Checks the turning of a cheque journal into CSV text, and the counting of the journal's entries.
 * Entries made from one fixed cheque are joined into journal bytes, which go to the export's build
 * step for a chosen variant and, in some tests, to an entry counter fed whole or line by line. The
 * output is compared either as exact text or after being split back into fields by a small CSV
 * reader kept here. The expected rows repeat the fixed cheque's place, date, account and number,
 * so a change to that cheque means changing them too.
 */
#include "core/printing/JournalCsvExport.h"

#include "core/formats/BankFormatTable.h"
#include "core/printing/JournalEntry.h"
#include "core/printing/JournalFile.h"
#include "platform/Cp1252.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

JournalEntry entry(const QString &payee, const QString &amount, const QString &optional = QString())
{
    JournalEntry e;
    e.cheque.format = BankFormatTable::byMenuItem(u"AXA");
    e.cheque.formatName = QStringLiteral("AXA Banque");
    e.cheque.account = 1;
    e.switches.on = true;
    // The same day as the date text set below, so the DATE column reads the same from either; the
    // time of day appears in no expected row.
    e.writtenAt = QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7));
    e.cheque.payeeFill = ChequeDraft::PayeeFill::Stars;
    e.cheque.optionalLine = optional;
    e.cheque.accountNumber = QStringLiteral("12345678901");
    e.cheque.chequeNumber = QStringLiteral("0001234");
    // The stub is switched on although no expected row has a field for it: the export has to pass
    // over what it adds to the journal.
    e.cheque.stub.shown = true;
    e.cheque.stub.date = true;
    // These words stay the same whatever amount is passed in, so they disagree with 1.234,50 for
    // instance. That does no harm here, as no exported column holds the amount in words.
    e.cheque.wordsLines = {QStringLiteral("*** DIX EUROS"), QStringLiteral("***"), QString()};
    e.cheque.currencyPlural = QStringLiteral("euros");
    e.cheque.amountFigures = amount;
    e.cheque.payeeCopy = payee;
    e.cheque.place = QStringLiteral("Paris");
    e.cheque.date = QStringLiteral("16 décembre 2024");
    return e;
}

// The journal file's bytes.
QByteArray journalOf(const QList<JournalEntry> &entries)
{
    // Nothing is put between entries: each one brings its own closing line ends, and the next
    // starts right after them.
    QByteArray bytes;
    for (const JournalEntry &e : entries)
        bytes += e.bytes();
    return bytes;
}

QString csvText(const JournalCsvExport::Result &r)
{
    return Cp1252::decode(r.bytes);
}

// An RFC 4180 reader: records of fields, quotes doubled inside quoted fields, CR LF ends a record.
QList<QStringList> readCsv(const QString &text, QChar sep)
{
    QList<QStringList> records;
    QStringList record;
    QString fieldText;
    // quoted means the reader is between quotes, where separators and line ends are plain text.
    // inField means the field has already begun, so a later quote no longer opens a quoted field.
    bool quoted = false, inField = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (quoted) {
            // Must be tested before the single quote, or the first of a pair would close the
            // field. The second one is skipped, so "dit ""X""" is read as dit "X".
            if (c == QLatin1Char('"') && i + 1 < text.size() && text[i + 1] == QLatin1Char('"')) {
                fieldText += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                fieldText += c;
            }
        } else if (c == QLatin1Char('"') && !inField) {
            quoted = inField = true;
        } else if (c == sep) {
            record << fieldText;
            fieldText.clear();
            // Only the pair ends a record; a CR or LF alone falls through to the last branch and
            // stays in the field.
            inField = false;
        } else if (c == QLatin1Char('\r') && i + 1 < text.size() && text[i + 1] == QLatin1Char('\n')) {
            // The last field has no separator after it, so it is added here. An empty line
            // therefore gives a record with one empty field, not nothing, and callers must count
            // it.
            record << fieldText;
            records << record;
            record.clear();
            fieldText.clear();
            inField = false;
            ++i;
        } else {
            fieldText += c;
            inField = true;
        }
    }
    // Text after the last CR LF is dropped, so an export that failed to end its final footer line
    // would come back one record short.
    return records;
}

} // namespace

TEST(JournalCsvExportTest, HostilePayeesComeBackAsTheirFieldsInEverySeparator)
{
    // The payees that break a naive file: the separators, quotes, the word "Date", the letters
    // of the code page. Commas in a payee are removed, as the export always did.
    const QStringList payees{QStringLiteral("Durand; Fils & Cie"), QStringLiteral("Le \"Petit\" Café"),
                             QStringLiteral("Date : à voir"), QStringLiteral("Œuvre Noël — €uro\tTab"),
                             QStringLiteral("Martin, Dupont")};
    QList<JournalEntry> entries;
    for (const QString &p : payees)
        entries << entry(p, QStringLiteral("1.234,50"));
    const QByteArray lines = journalOf(entries);

    // Variants 1, 3 and 5 have the same seven columns and differ in their separator: semicolon,
    // comma and tab. Each separator thus meets a payee that contains it, though the comma is
    // removed rather than quoted.
    for (int stored : {1, 3, 5}) {
        SCOPED_TRACE(stored);
        const auto v = JournalCsvExport::variant(stored);
        // Stops the test before the optional is dereferenced, which would be undefined if it were
        // empty.
        ASSERT_TRUE(v.has_value());
        const auto r = JournalCsvExport::build(*v, lines, QStringLiteral("euros"));
        ASSERT_TRUE(r.structureOk);
        const QList<QStringList> records = readCsv(csvText(r), QChar::fromLatin1(v->separator));
        // Header, empty line, five payees and two footers make 9 records. A separator left
        // unquoted would change a row's field count; an unquoted line end would change this one.
        ASSERT_EQ(records.size(), 2 + payees.size() + 2);
        EXPECT_EQ(records[0], (QStringList{"ECRITURE", "DATE", "LIEU", "BANQUE & NUMÉRO DE COMPTE", "CHÈQUE N°",
                                           "BÉNÉFICIAIRE", "SOMME EN EUROS"}));
        for (int k = 0; k < payees.size(); ++k) {
            const QStringList &row = records[2 + k];
            ASSERT_EQ(row.size(), 7) << row.join(QLatin1Char('|')).toStdString();
            EXPECT_EQ(row[0], QStringLiteral("N° %1").arg(k + 1));
            EXPECT_EQ(row[1], QStringLiteral(" 16 décembre 2024"));
            EXPECT_EQ(row[2], QStringLiteral(" Paris"));
            EXPECT_EQ(row[3], QStringLiteral(" AXA Banque n° 12345678901"));
            EXPECT_EQ(row[4], QStringLiteral(" 0001234"));
            // The field keeps one space before the value and loses its commas, so "Martin, Dupont"
            // is expected as " Martin Dupont".
            QString expected = QLatin1Char(' ') + payees[k];
            expected.remove(QLatin1Char(','));
            EXPECT_EQ(row[5], expected);
            // The thousands point goes and the decimal comma stays: 1.234,50 becomes 1234,50. With
            // the comma variant the field comes back whole only because it is quoted.
            EXPECT_EQ(row[6], QStringLiteral(" 1234,50"));
        }
        EXPECT_EQ(records[2 + payees.size()].size(), 7);
        EXPECT_EQ(records[2 + payees.size()].last(), QString(19, QLatin1Char('_')));
        // This line has one separator fewer than the underscores' line, so its last field falls
        // under the payee and not under the amount.
        EXPECT_EQ(records.last().last(), QString(42, QLatin1Char(' ')) + QStringLiteral("Total à effectuer :"));
    }
}

TEST(JournalCsvExportTest, PlainJournalKeepsTheLayoutOfEachVariant)
{
    // The optional text holds both a semicolon and a comma, and the variants that export it drop
    // both, even when neither is their separator: "Loyer mars 2024".
    const QByteArray lines = journalOf({entry(QStringLiteral("Durand"), QStringLiteral("10,00"), "Loyer; mars, 2024")});
    const QString footer2 = QString(42, QLatin1Char(' ')) + QStringLiteral("Total à effectuer :\r\n");
    const QString under = QString(19, QLatin1Char('_')) + QStringLiteral("\r\n");
    // Variant 1 leaves the optional line out, 2 writes it on a line of its own under the row, 77
    // puts it in the last column and 78 in the third. The amount is quoted with every separator,
    // not just the comma. In 77 the date has no leading space, unlike in the other rows.
    const struct {
        int stored;
        QString text;
    } cases[] = {
        {1, "ECRITURE;DATE;LIEU;BANQUE & NUMÉRO DE COMPTE;CHÈQUE N°;BÉNÉFICIAIRE;SOMME EN EUROS\r\n\r\n"
            "N° 1; 16 décembre 2024; Paris; AXA Banque n° 12345678901; 0001234; Durand;\" 10,00\"\r\n"
            ";;;;;;" +
                under + ";;;;;" + footer2},
        {2, "ECRITURE;DATE;LIEU;BANQUE & NUMÉRO DE COMPTE;CHÈQUE N°;BÉNÉFICIAIRE;SOMME EN EUROS\r\n\r\n"
            "N° 1; 16 décembre 2024; Paris; AXA Banque n° 12345678901; 0001234; Durand;\" 10,00\"\r\n"
            "; Loyer mars 2024\r\n;;;;;;" +
                under + ";;;;;" + footer2},
        {77, "ECRITURE\tDATE\tCHÈQUE N°\tBÉNÉFICIAIRE\tSOMME EN EUROS\tLIGNE OPTIONNELLE\r\n\r\n"
             "N° 1\t16 décembre 2024\t 0001234\t Durand\t\" 10,00\"\t Loyer mars 2024\r\n"
             "\t\t\t\t" +
                 under + "\t\t\t" + footer2},
        {78,
         "ECRITURE;DATE;LIGNE OPTIONNELLE;LIEU;BANQUE & NUMÉRO DE COMPTE;CHÈQUE N°;BÉNÉFICIAIRE;SOMME EN EUROS\r\n\r\n"
         "N° 1; 16 décembre 2024; Loyer mars 2024; Paris; AXA Banque n° 12345678901; 0001234; Durand;\" 10,00\"\r\n"
         ";;;;;;;" +
             under + ";;;;;;" + footer2},
        // Only the low byte of the stored value counts.
        {256 + 3, "ECRITURE,DATE,LIEU,BANQUE & NUMÉRO DE COMPTE,CHÈQUE N°,BÉNÉFICIAIRE,SOMME EN EUROS\r\n\r\n"
                  "N° 1, 16 décembre 2024, Paris, AXA Banque n° 12345678901, 0001234, Durand,\" 10,00\"\r\n"
                  ",,,,,," +
                      under + ",,,,," + footer2},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const auto v = JournalCsvExport::variant(c.stored);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(csvText(JournalCsvExport::build(*v, lines, QStringLiteral("euros"))), c.text);
    }
    // Values on both sides of the accepted ranges, and -1, whose low byte is 255, give no variant.
    for (int stored : {0, 7, 79, -1})
        EXPECT_FALSE(JournalCsvExport::variant(stored).has_value()) << stored;
}

TEST(JournalCsvExportTest, EntriesAreWholeBlocks)
{
    // An empty journal: header, empty line and the footers.
    const auto v1 = *JournalCsvExport::variant(1);
    EXPECT_EQ(JournalCsvExport::build(v1, {}, QStringLiteral("euros")).rows, 0);
    EXPECT_TRUE(
        csvText(JournalCsvExport::build(v1, {}, QStringLiteral("euros")))
            .startsWith(QStringLiteral(
                "ECRITURE;DATE;LIEU;BANQUE & NUMÉRO DE COMPTE;CHÈQUE N°;BÉNÉFICIAIRE;SOMME EN EUROS\r\n\r\n;;;;;;_")));

    // "Date" or "Chèque n°" in a payee or an optional line makes no entry of its own; a stray
    // "Date" line near the top of a hand-edited file raises nothing.
    QByteArray lines = "Date : notes\r\n";
    // The first payee and its optional line contain the very labels that mark an entry's lines.
    // Two real entries must still give two rows, so a label found in the middle of a value cannot
    // count.
    lines += journalOf({entry(QStringLiteral("Chèque n° 5 Date : hier"), QStringLiteral("5,00"), "Date : Chèque n° 9"),
                        entry(QStringLiteral("Durand"), QStringLiteral("6,00"))});
    EXPECT_EQ(JournalCsvExport::build(v1, lines, QStringLiteral("euros")).rows, 2);
    // The counter works apart from the export, so it is given the same bytes and must reach the
    // same number.
    JournalCsvExport::EntryCounter counter;
    counter.add(lines);
    EXPECT_EQ(counter.entries(), 2);

    // A journal from before the optional line: the variants that export it refuse the whole file.
    QByteArray old = journalOf({entry(QStringLiteral("Durand"), QStringLiteral("6,00"))});
    // Matches only because the entry was made with no optional text, which leaves the label alone
    // on its line. With a text there, nothing would be removed and the refusal below would not
    // happen.
    old.replace("Ligne optionnelle : \r\n", "");
    // Variant 1 has no use for the optional line, so its absence does not stop the export.
    EXPECT_EQ(JournalCsvExport::build(v1, old, QStringLiteral("euros")).rows, 1);
    const auto r = JournalCsvExport::build(*JournalCsvExport::variant(2), old, QStringLiteral("euros"));
    EXPECT_FALSE(r.structureOk);
    // A refusal leaves no partial output: not even the header is returned.
    EXPECT_TRUE(r.bytes.isEmpty());
}

TEST(JournalCsvExportTest, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    // Quoting depends on the separator in use: a;b is quoted for a semicolon but not for a comma.
    // A quote or a line end forces it too, and inner quotes are doubled.
    const struct {
        const char *text;
        const char *sep;
        const char *out;
    } cases[] = {
        {" Durand", ";", " Durand"},
        {"a;b", ";", "\"a;b\""},
        {"a;b", ",", "a;b"},
        {"dit \"X\"", ";", "\"dit \"\"X\"\"\""},
        {"ligne\r\ndeux", ";", "\"ligne\r\ndeux\""},
        {"a\tb", "\t", "\"a\tb\""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(JournalCsvExport::field(QByteArray(c.text), c.sep[0]), QByteArray(c.out)) << c.text;
}

TEST(JournalCsvExportTest, EveryVariantHasTheHeaderAndFootersOfItsColumns)
{
    // An empty journal: the header, an empty line and the two footer lines, whose underscores fall
    // in the amount column and "Total à effectuer :" in the one before it.
    const QString total = QString(42, QLatin1Char(' ')) + QStringLiteral("Total à effectuer :\r\n");
    const QString under = QString(19, QLatin1Char('_')) + QStringLiteral("\r\n");
    // The currency is passed as "francs" and the header shows it in capitals. Variants 1 and 2
    // share this text because an empty journal has no optional line to tell them apart.
    const QString semi = "ECRITURE;DATE;LIEU;BANQUE & NUMÉRO DE COMPTE;CHÈQUE N°;BÉNÉFICIAIRE;SOMME EN FRANCS\r\n\r\n";
    const QString comma = "ECRITURE,DATE,LIEU,BANQUE & NUMÉRO DE COMPTE,CHÈQUE N°,BÉNÉFICIAIRE,SOMME EN FRANCS\r\n\r\n";
    const QString tab =
        "ECRITURE\tDATE\tLIEU\tBANQUE & NUMÉRO DE COMPTE\tCHÈQUE N°\tBÉNÉFICIAIRE\tSOMME EN FRANCS\r\n\r\n";
    // The separators before the underscores number one less than the amount's position: six for
    // seven columns, seven for the eight of 78, but four for 77, where the amount is fifth of six.
    // The total line has one fewer again.
    const struct {
        int stored;
        QString text;
    } cases[] = {
        {1, semi + ";;;;;;" + under + ";;;;;" + total},
        {2, semi + ";;;;;;" + under + ";;;;;" + total},
        {3, comma + ",,,,,," + under + ",,,,," + total},
        {4, comma + ",,,,,," + under + ",,,,," + total},
        {5, tab + "\t\t\t\t\t\t" + under + "\t\t\t\t\t" + total},
        {6, tab + "\t\t\t\t\t\t" + under + "\t\t\t\t\t" + total},
        {77, "ECRITURE\tDATE\tCHÈQUE N°\tBÉNÉFICIAIRE\tSOMME EN FRANCS\tLIGNE OPTIONNELLE\r\n\r\n\t\t\t\t" + under +
                 "\t\t\t" + total},
        {78, "ECRITURE;DATE;LIGNE OPTIONNELLE;LIEU;BANQUE & NUMÉRO DE COMPTE;CHÈQUE N°;BÉNÉFICIAIRE;SOMME EN "
             "FRANCS\r\n\r\n;;;;;;;" +
                 under + ";;;;;;" + total},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        const auto v = JournalCsvExport::variant(c.stored);
        ASSERT_TRUE(v.has_value());
        EXPECT_EQ(csvText(JournalCsvExport::build(*v, {}, QStringLiteral("francs"))), c.text);
    }
}

TEST(JournalCsvExportTest, EntriesAreCountedTheSameSliceBySlice)
{
    const QByteArray journal = journalOf({entry(QStringLiteral("Durand"), QStringLiteral("6,00"), "Loyer"),
                                          entry(QStringLiteral("Martin"), QStringLiteral("7,00")),
                                          entry(QStringLiteral("Petit"), QStringLiteral("8,00"))});
    // One line per slice, in a buffer that the next slice overwrites.
    JournalCsvExport::EntryCounter counter;
    QByteArray buffer;
    for (qsizetype start = 0; start < journal.size();) {
        // Relies on the journal ending with a line feed: a search that found none would give -1,
        // hence an end of 0, and the loop would never finish.
        const qsizetype end = journal.indexOf('\n', start) + 1;
        buffer.fill('x');
        buffer = journal.mid(start, end - start);
        counter.add(buffer);
        // Spoils the line as soon as add returns. A counter that kept a view of the bytes instead
        // of what it needs from them would then read only x's.
        buffer.fill('x');
        start = end;
    }
    EXPECT_EQ(counter.entries(), 3);
}

// The user's file as the program wrote it, or edited in a UTF-8 editor (one entry added, or the
// whole file saved again, with or without its mark), with any line ends: the same rows, in
// Windows-1252, the upper-stub lines left out whatever their encoding.
TEST(JournalCsvExportTest, EveryLineIsReadInItsOwnEncoding)
{
    // Accented payees make the encodings differ: É is the single byte C9 in Windows-1252 and the
    // two bytes C3 89 in UTF-8.
    const JournalEntry first = entry(QStringLiteral("Émile Durand"), QStringLiteral("1.234,50"));
    const JournalEntry second = entry(QStringLiteral("Hélène Façon"), QStringLiteral("7,00"));
    const QByteArray mark("\xEF\xBB\xBF");
    // The second case mixes both encodings in one file, so no single choice for the whole file can
    // read it; the encoding has to be settled line by line.
    const struct {
        const char *what;
        QByteArray journal;
    } encodings[] = {
        {"Windows-1252", first.bytes() + second.bytes()},
        {"one entry added in UTF-8", first.bytes() + second.text().toUtf8()},
        {"saved again in UTF-8", (first.text() + second.text()).toUtf8()},
        {"saved again in UTF-8 with its mark", mark + (first.text() + second.text()).toUtf8()},
    };
    const struct {
        const char *what;
        std::function<QByteArray(QByteArray)> layout;
    } layouts[] = {
        {"CR LF", [](QByteArray b) { return b; }},
        {"LF", [](QByteArray b) { return b.replace("\r\n", "\n"); }},
        {"no line end after the last date", [](QByteArray b) { return b.left(b.lastIndexOf("\r\n\r\n\r\n\r\n")); }},
    };
    // One expected result serves all twelve pairs of encoding and layout. The literals are split
    // after some \xE9 and \xC9 because a hex escape takes in every hex digit that follows: the c
    // of "cembre" or the F of "FICIAIRE" would become part of it.
    const QByteArray expected =
        QByteArray("ECRITURE;DATE;LIEU;BANQUE & NUM\xC9RO DE COMPTE;CH\xC8QUE N\xB0;B\xC9N\xC9"
                   "FICIAIRE;SOMME EN EUROS\r\n\r\n"
                   "N\xB0 1; 16 d\xE9"
                   "cembre 2024; Paris; AXA Banque n\xB0 12345678901; 0001234; \xC9mile Durand;\" 1234,50\"\r\n"
                   "N\xB0 2; 16 d\xE9"
                   "cembre 2024; Paris; AXA Banque n\xB0 12345678901; 0001234; H\xE9l\xE8ne Fa\xE7on;\" 7,00\"\r\n"
                   ";;;;;;___________________\r\n;;;;;") +
        QByteArray(42, ' ') + QByteArray("Total \xE0 effectuer :\r\n");
    const auto v1 = *JournalCsvExport::variant(1);
    for (const auto &e : encodings)
        for (const auto &l : layouts) {
            SCOPED_TRACE(std::string(e.what) + ", " + l.what);
            const QByteArray journal = l.layout(e.journal);
            EXPECT_EQ(JournalCsvExport::build(v1, journal, QStringLiteral("euros")).bytes, expected);
            // The journal window's count, line by line.
            JournalCsvExport::EntryCounter counter;
            for (qsizetype start = 0; start < journal.size();) {
                const qsizetype lf = journal.indexOf('\n', start);
                // In the layout cut after the last date no line feed is left to find, so the final
                // slice runs to the end of the journal.
                const qsizetype end = lf < 0 ? journal.size() : lf + 1;
                counter.add(QByteArrayView(journal).sliced(start, end - start));
                start = end;
            }
            // No closing call tells the counter that the journal is over, so an entry whose last
            // line has no line end must already be counted.
            EXPECT_EQ(counter.entries(), 2);
        }
}
