/*
 * Builds the text of one cheque's journal entry and its encoded bytes. text() collects the lines
 * in a fixed order, taking single pieces from the small helpers and the stub lines only when
 * stubShown is set, then joins them. bytes() encodes that same text in code page 1252, so the
 * fields must be filled in before either is called.
 */
#include "printing/JournalEntry.h"

#include "platform/Cp1252.h"

#include <QLocale>
#include <QStringList>

namespace {

constexpr int kPlaceDateLength = 27;
constexpr int kPayeeCopyLength = 150;

bool stubLinePresent(const QString &line)
{
    return !line.isEmpty() && line != QLatin1String(" ");
}

// rbTags wins over the other two flags. If both of those are set, the text for rbTagsLine replaces
// the first one; with no flag set the result is empty.
QString fillModeText(const JournalEntry &e)
{
    if (e.rbTags)
        return QStringLiteral("non, option neutralisée.");
    QString text;
    if (e.rbTagsChars)
        text = QStringLiteral("oui, mode remplissage caractères identiques.");
    if (e.rbTagsLine)
        text = QStringLiteral("oui, mode répétition libellé bénéficiaire.");
    return text;
}

QString wordsText(const JournalEntry &e)
{
    const QString star = QStringLiteral("*");
    QString line1 = e.wordsLines[0];
    line1.remove(star);
    // Only the first blank goes, wherever it stands: "* MILLE *" without its stars is " MILLE ",
    // which ends as "MILLE ".
    const qsizetype blank = line1.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        line1.remove(blank, 1);
    QString line2 = e.wordsLines[1];
    line2.remove(star);
    QString line3 = e.wordsLines[2];
    // Stars in the third line stay unless the format has the three-line shape; the pointer may be
    // null, so it is tested first.
    if (e.selection.format && e.selection.format->Shape == LayoutShape::ThreeLine)
        line3.remove(star);
    return line1 + line2 + line3;
}

void appendStubBlock(const JournalEntry &e, QStringList &lines)
{
    const QString mark = QString(QChar(JournalEntry::StubMark));
    const bool anyEdit = !e.stubLines[0].isEmpty() || !e.stubLines[1].isEmpty() || !e.stubLines[2].isEmpty();
    if (e.cbDateSouche || e.cbBenSouche || e.cbSomSouche || anyEdit)
        lines << mark + QStringLiteral("      IMPRIMÉ SUR CETTE SOUCHE");
    if (e.cbDateSouche)
        lines << mark + QStringLiteral("Date indiquée ");
    if (e.cbBenSouche)
        lines << mark + QStringLiteral("Bénéficiaire indiqué");
    if (e.cbSomSouche)
        lines << mark + QStringLiteral("Somme indiquée");
    for (int i = 0; i < 3; ++i)
        if (stubLinePresent(e.stubLines[i]))
            lines << mark + QStringLiteral("Ligne %1 : ").arg(i + 1) + e.stubLines[i];
}

} // namespace

// The locale is fixed, so the month is French on any system. The day is not padded but the time
// is: "5 mars 2024 à 09:07:03".
QString JournalEntry::DatagePrecis(const QDateTime &moment)
{
    const QDate d = moment.date();
    const QTime t = moment.time();
    const QLocale french(QLocale::French, QLocale::France);
    return QStringLiteral("%1 %2 %3 à %4:%5:%6")
        .arg(d.day())
        .arg(french.monthName(d.month(), QLocale::LongFormat))
        .arg(d.year(), 4, 10, QLatin1Char('0'))
        .arg(t.hour(), 2, 10, QLatin1Char('0'))
        .arg(t.minute(), 2, 10, QLatin1Char('0'))
        .arg(t.second(), 2, 10, QLatin1Char('0'));
}

// Qt counts ISO 8601 weeks, so 1 January 2021 gives 53; an invalid date gives 0.
int JournalEntry::NumeroSemaine(const QDate &date)
{
    return date.weekNumber();
}

// The tag carries its own blanks: account 1 leads to "Compte " before the name, account 3 to
// "Compte 3 ", and a number outside 1 to 9 adds nothing.
QString JournalEntry::GetTagCompteJournal(int account)
{
    if (account == 1)
        return QStringLiteral(" ");
    if (account >= 2 && account <= 9)
        return QStringLiteral(" %1 ").arg(account);
    return QString();
}

QString JournalEntry::accountLineStart(int account, const QString &displayName)
{
    return QStringLiteral("Compte") + GetTagCompteJournal(account) + displayName + QStringLiteral(" n° ");
}

QString JournalEntry::text() const
{
    QStringList lines;
    lines << QStringLiteral("       ÉDITÉ LE ") + DatagePrecis(writtenAt)
          << QStringLiteral("       (Semaine n° %1)").arg(NumeroSemaine(writtenAt.date()))
          << QStringLiteral("Activation tags en zone sensible : ") + fillModeText(*this)
          << QStringLiteral("Ligne optionnelle : ") + optionalLine
          << accountLineStart(selection.account, selection.displayName) + accountNumber
          << chequeLineStart() + chequeNumber;
    if (stubShown)
        appendStubBlock(*this, lines);
    // A payee from a series goes in whole, any other is cut to 150 characters. The three empty
    // strings and the final line break leave three blank lines after the date.
    lines << QStringLiteral("       IMPRIMÉ SUR CE CHÈQUE") << wordsText(*this)
          << QStringLiteral("Somme en ") + currencyPlural + QStringLiteral(" : ") + amountFigures
          << QStringLiteral("Bénéficiaire : ") + (payeeFromSeries ? payee : payee.left(kPayeeCopyLength))
          << QStringLiteral("Lieu : ") + place.left(kPlaceDateLength)
          << QStringLiteral("Date : ") + date.left(kPlaceDateLength) << QString() << QString() << QString();
    const QString crlf = QStringLiteral("\r\n");
    return lines.join(crlf) + crlf;
}

QByteArray JournalEntry::bytes() const
{
    return Cp1252::encode(text());
}
