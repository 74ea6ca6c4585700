/*
 * Checks the text of one cheque journal entry, down to the byte. Nearly every test starts from the
 * same filled-in entry, changes a field or two, then compares either the whole Windows-1252 output
 * of bytes() or one numbered line of text(). The expected bytes are cut in two, before and after
 * the place of the stub block, so the tests with and without a stub share them. The date wording
 * and the week number are also checked directly through JournalSchema. Line positions matter here:
 * a line added to the layout shifts the indexes used throughout.
 */
#include "core/printing/JournalEntry.h"

#include "core/cheque/JournalSchema.h"
#include "core/formats/BankFormatTable.h"

#include <QStringList>

#include <gtest/gtest.h>

#include "support/QtPrinters.h"

namespace {

// A cheque of 1 234,50 euros on account 2 of AXA Banque, written on Monday 16 December 2024.
JournalEntry axaEntry()
{
    JournalEntry e;
    ChequeDraft &c = e.cheque;
    c.format = BankFormatTable::byMenuItem(u"AXA");
    c.formatName = QStringLiteral("AXA Banque");
    c.account = 2;
    e.switches.on = true;
    // The entry's first two lines come from this moment: "16 décembre 2024 à 09:05:07" and week
    // 51. The cheque's own date is a separate string, printed further down.
    e.writtenAt = QDateTime(QDate(2024, 12, 16), QTime(9, 5, 7));
    c.payeeFill = ChequeDraft::PayeeFill::Stars;
    c.optionalLine = QStringLiteral("Loyer janvier");
    c.accountNumber = QStringLiteral("12345678901");
    c.chequeNumber = QStringLiteral("0001234");
    // The stars and the blank after the first group are there to be stripped: "*** Mille deux
    // cent" and " trente-quatre euros cinquante***" must join into "Mille deux cent trente-quatre
    // euros cinquante".
    c.wordsLines = {QStringLiteral("*** Mille deux cent"), QStringLiteral(" trente-quatre euros cinquante***"),
                    QString()};
    c.currencyPlural = QStringLiteral("euros");
    c.amountFigures = QStringLiteral("1 234,50");
    c.payeeCopy = QStringLiteral("Société Durand & Fils");
    c.place = QStringLiteral("Paris");
    c.date = QStringLiteral("16 décembre 2024");
    return e;
}

// Windows-1252 bytes written from the entry layout by hand.
const QByteArray kHead = QByteArray("       \xC9"
                                    "DIT\xC9"
                                    " LE 16 d\xE9"
                                    "cembre 2024 \xE0"
                                    " 09:05:07\r\n"
                                    "       (Semaine n\xB0"
                                    " 51)\r\n"
                                    "Activation tags en zone sensible : oui, mode remplissage caract\xE8"
                                    "res identiques.\r\n"
                                    "Ligne optionnelle : Loyer janvier\r\n"
                                    "Compte 2 AXA Banque n\xB0"
                                    " 12345678901\r\n"
                                    "Ch\xE8"
                                    "que n\xB0"
                                    " 0001234\r\n");
// A literal is broken after an escape such as \xE9 when the next letter is a hex digit, as in
// "B\xE9n\xE9" followed by "ficiaire"; otherwise the compiler would take the f as part of the
// escape. The three empty lines at the end belong to the entry and separate it from the next one.
const QByteArray kTail = QByteArray("       IMPRIM\xC9"
                                    " SUR CE CH\xC8"
                                    "QUE\r\n"
                                    "Mille deux cent trente-quatre euros cinquante\r\n"
                                    "Somme en euros : 1 234,50\r\n"
                                    "B\xE9n\xE9"
                                    "ficiaire : Soci\xE9t\xE9"
                                    " Durand & Fils\r\n"
                                    "Lieu : Paris\r\n"
                                    "Date : 16 d\xE9"
                                    "cembre 2024\r\n"
                                    "\r\n"
                                    "\r\n"
                                    "\r\n");

// Indexes start at 0: 2 is the fill mode, 4 the account, 7 the amount in words, 9 to 11 payee,
// place and date. They hold only without a stub block, which would push down everything from index
// 6 on. The entry ends with a line end, so the last item of the list is empty.
QStringList linesOf(const JournalEntry &e)
{
    return e.text().split(QStringLiteral("\r\n"));
}

} // namespace

TEST(JournalEntry, BlockWithoutStubIsByteForByte)
{
    EXPECT_EQ(axaEntry().bytes(), kHead + kTail);
}

// kHead stops after the cheque number and kTail opens with the heading of the printed lines, so
// joining them around the stub bytes fixes the block's place as well as its content.
TEST(JournalEntry, StubBlockStandsBetweenChequeNumberAndPrintedLines)
{
    JournalEntry e = axaEntry();
    e.cheque.stub.shown = true;
    e.cheque.stub.date = true;
    e.cheque.stub.amount = true;
    // The second line is a single blank and is left out, but the third keeps its own number: the
    // output goes from "Ligne 1" to "Ligne 3".
    e.cheque.stub.lines = {QStringLiteral("Facture 42"), QStringLiteral(" "), QStringLiteral("Réf. A-7")};
    const QByteArray stub("\x88      IMPRIM\xC9"
                          " SUR CETTE SOUCHE\r\n"
                          "\x88"
                          "Date indiqu\xE9"
                          "e \r\n"
                          "\x88"
                          "Somme indiqu\xE9"
                          "e\r\n"
                          "\x88"
                          "Ligne 1 : Facture 42\r\n"
                          "\x88"
                          "Ligne 3 : R\xE9"
                          "f. A-7\r\n");
    EXPECT_EQ(e.bytes(), kHead + stub + kTail);
}

// The heading and the rows of the stub block are decided separately, so a heading can stand alone,
// and a hidden stub writes neither.
TEST(JournalEntry, StubBlockEdges)
{
    JournalEntry e = axaEntry();
    e.cheque.stub.shown = true;
    // Nothing ticked, nothing typed: the entry is the one written without the stub.
    EXPECT_EQ(e.bytes(), kHead + kTail);

    // A line of one blank is not written but still brings the header.
    e.cheque.stub.lines = {QString(), QStringLiteral(" "), QString()};
    // The heading appears because one line is not empty, while the row is dropped because that
    // line is only a blank. With three empty strings the heading would go too, as in the check
    // above.
    EXPECT_EQ(e.bytes(), kHead +
                             QByteArray("\x88      IMPRIM\xC9"
                                        " SUR CETTE SOUCHE\r\n") +
                             kTail);

    // Switches and lines count only while the stub panel is shown.
    e.cheque.stub.shown = false;
    e.cheque.stub.payee = true;
    e.cheque.stub.lines = {QStringLiteral("x"), QString(), QString()};
    EXPECT_EQ(e.bytes(), kHead + kTail);
}

// The third line of the entry is written for each fill mode. Unset still gives the label, with
// nothing after the colon, so the line count and the later indexes stay the same.
TEST(JournalEntry, FillModeLine)
{
    using P = ChequeDraft::PayeeFill;
    struct Case {
        P fill;
        const char *expected;
    } cases[] = {
        {P::None, "non, option neutralisée."},
        {P::Stars, "oui, mode remplissage caractères identiques."},
        {P::Line, "oui, mode répétition libellé bénéficiaire."},
        {P::Unset, ""},
    };
    for (const Case &c : cases) {
        JournalEntry e = axaEntry();
        e.cheque.payeeFill = c.fill;
        EXPECT_EQ(linesOf(e)[2], QStringLiteral("Activation tags en zone sensible : ") + QString::fromUtf8(c.expected));
    }
}

// Account 1 shows no number, accounts 2 and 9 show theirs, and account 0 drops even the blank
// after "Compte". The rest of the line is the same in each case.
TEST(JournalEntry, AccountTagInLineFive)
{
    const struct {
        int account;
        const char *line;
    } cases[] = {{0, "CompteAXA Banque n° 12345678901"},
                 {1, "Compte AXA Banque n° 12345678901"},
                 {2, "Compte 2 AXA Banque n° 12345678901"},
                 {9, "Compte 9 AXA Banque n° 12345678901"}};
    for (const auto &c : cases) {
        JournalEntry e = axaEntry();
        e.cheque.account = c.account;
        EXPECT_EQ(linesOf(e)[4], QString::fromUtf8(c.line)) << c.account;
    }
}

// The lines in words are joined without a separator, so the blank between two words has to come
// from the start of the next line. "** Cent*" becomes " Cent", loses its first blank, and with "
// un" gives "Cent un".
TEST(JournalEntry, WordsLinesLoseTheirStars)
{
    JournalEntry e = axaEntry();
    e.cheque.wordsLines = {QStringLiteral("** Cent*"), QStringLiteral(" un*"), QStringLiteral(" euros***")};
    // Line 3 keeps its stars but on the three-line format.
    EXPECT_EQ(linesOf(e)[7], QStringLiteral("Cent un euros***"));
    // Same words, other format: only here is the third line cleaned too, so "euros***" becomes
    // "euros".
    e.cheque.format = BankFormatTable::byMenuItem(u"CreditAgricole3L");
    EXPECT_EQ(linesOf(e)[7], QStringLiteral("Cent un euros"));
    // Only the first blank of line 1 goes.
    e.cheque.wordsLines = {QStringLiteral("Mille deux"), QStringLiteral(" cents"), QString()};
    EXPECT_EQ(linesOf(e)[7], QStringLiteral("Milledeux cents"));
}

// Place and date are cut at 27 characters and the payee copy at 150, counted in characters and not
// bytes, so "é" counts once. The 34 characters of the place lose "Durance"; the date, 31
// characters long, stops just after the opening bracket.
TEST(JournalEntry, PlaceDateAndPayeeCopyAreCut)
{
    JournalEntry e = axaEntry();
    e.cheque.place = QStringLiteral("Saint-Rémy-de-Provence-sur-Durance");
    e.cheque.date = QStringLiteral("mercredi 31 décembre 2025 (fin)");
    e.cheque.payeeCopy = QString(160, QLatin1Char('B'));
    QStringList lines = linesOf(e);
    EXPECT_EQ(lines[9], QStringLiteral("Bénéficiaire : ") + QString(150, QLatin1Char('B')));
    EXPECT_EQ(lines[10], QStringLiteral("Lieu : Saint-Rémy-de-Provence-sur-"));
    EXPECT_EQ(lines[11], QStringLiteral("Date : mercredi 31 décembre 2025 ("));
    // The series runner's payee is taken whole.
    e.cheque.seriesPayee = e.cheque.payeeCopy;
    EXPECT_EQ(linesOf(e)[9], QStringLiteral("Bénéficiaire : ") + QString(160, QLatin1Char('B')));
}

// The day of the month has no leading zero, but hours, minutes and seconds have two digits each:
// "1 août 2025 à 00:00:09".
TEST(JournalEntry, TimeStampAndWeek)
{
    EXPECT_EQ(JournalSchema::DatagePrecis(QDateTime(QDate(2025, 8, 1), QTime(0, 0, 9))),
              QStringLiteral("1 août 2025 à 00:00:09"));
    EXPECT_EQ(JournalSchema::DatagePrecis(QDateTime(QDate(2026, 2, 28), QTime(23, 59, 0))),
              QStringLiteral("28 février 2026 à 23:59:00"));

    // Weeks follow ISO 8601: they start on Monday and belong to the year that holds their
    // Thursday. So Sunday 3 January 2021 is still in week 53 of 2020, and Monday 30 December 2024
    // is already in week 1 of 2025.
    const struct {
        QDate date;
        int week;
    } weeks[] = {{QDate(2024, 12, 16), 51}, {QDate(2024, 6, 15), 24},  {QDate(2020, 12, 31), 53},
                 {QDate(2021, 1, 3), 53},   {QDate(2015, 12, 28), 53}, {QDate(2024, 12, 30), 1}};
    for (const auto &w : weeks)
        EXPECT_EQ(JournalSchema::NumeroSemaine(w.date), w.week) << w.date.toString().toStdString();

    // Only writtenAt changes while the cheque's date string stays at 2024, which shows that the
    // week on the second line follows the time of writing. 31 December 2026 is a Thursday, hence
    // week 53.
    JournalEntry e = axaEntry();
    e.writtenAt = QDateTime(QDate(2026, 12, 31), QTime(12, 0, 0));
    EXPECT_EQ(linesOf(e)[1], QStringLiteral("       (Semaine n° 53)"));
}
