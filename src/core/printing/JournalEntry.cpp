#include "core/printing/JournalEntry.h"

#include "core/cheque/JournalSchema.h"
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
    const qsizetype blank = line1.indexOf(QLatin1Char(' '));
    if (blank >= 0)
        line1.remove(blank, 1);
    QString line2 = e.wordsLines[1];
    line2.remove(star);
    QString line3 = e.wordsLines[2];
    if (e.selection.format && e.selection.format->Shape == LayoutShape::ThreeLine)
        line3.remove(star);
    return line1 + line2 + line3;
}

QStringList stubBlock(const JournalEntry &e)
{
    using S = JournalSchema::StubLine;
    QStringList lines;
    const bool anyEdit = !e.stubLines[0].isEmpty() || !e.stubLines[1].isEmpty() || !e.stubLines[2].isEmpty();
    if (e.cbDateSouche || e.cbBenSouche || e.cbSomSouche || anyEdit)
        lines << JournalSchema::stubLine(S::Header);
    if (e.cbDateSouche)
        lines << JournalSchema::stubLine(S::Date);
    if (e.cbBenSouche)
        lines << JournalSchema::stubLine(S::Payee);
    if (e.cbSomSouche)
        lines << JournalSchema::stubLine(S::Amount);
    for (int i = 0; i < 3; ++i)
        if (stubLinePresent(e.stubLines[i]))
            lines << JournalSchema::stubTextLine(i + 1, e.stubLines[i]);
    return lines;
}

} // namespace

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

int JournalEntry::NumeroSemaine(const QDate &date)
{
    return date.weekNumber();
}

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
    return JournalSchema::accountLineStart(GetTagCompteJournal(account), displayName);
}

QString JournalEntry::text() const
{
    using F = JournalField;
    JournalSchema::Values v;
    const auto set = [&v](F f, const QString &value) { v[size_t(f)] = value; };
    set(F::WrittenAt, DatagePrecis(writtenAt));
    set(F::Week, QString::number(NumeroSemaine(writtenAt.date())));
    set(F::FillMode, fillModeText(*this));
    set(F::OptionalLine, optionalLine);
    set(F::Account,
        JournalSchema::accountValue(GetTagCompteJournal(selection.account), selection.displayName, accountNumber));
    set(F::Cheque, chequeNumber);
    set(F::Words, wordsText(*this));
    set(F::Amount, JournalSchema::amountValue(currencyPlural, amountFigures));
    set(F::Payee, payeeFromSeries ? payee : payee.left(kPayeeCopyLength));
    set(F::Place, place.left(kPlaceDateLength));
    set(F::Date, date.left(kPlaceDateLength));
    return JournalSchema::write(v, stubShown ? stubBlock(*this) : QStringList());
}

QByteArray JournalEntry::bytes() const
{
    return Cp1252::encode(text());
}
