/*
 * Formats an amount text by grouping its integer digits in threes and choosing what to do with its
 * decimals. split() cuts the text at the first comma and groupDigits() puts the separators in, so
 * the formatters differ only in separator, number of decimals taken and treatment of zeros. They
 * work on characters and check nothing: the integer part must hold bare digits for the groups to
 * fall right.
 */
#include "core/face/AmountFigures.h"

#include <limits>

namespace {

QString groupDigits(const QString &digits, QChar separator)
{
    QString out;
    out.reserve(digits.size() + digits.size() / 3);
    const qsizetype n = digits.size();
    for (qsizetype i = 0; i < n; ++i) {
        // Counting what is left to write aligns the groups on the right: 1234567 gets a separator
        // at i = 1 (six left) and i = 4 (three left).
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits.at(i);
    }
    return out;
}

struct Parts {
    QString integer;
    QString decimals;
    bool hasSeparator = false;
};

Parts split(const QString &amount, int decimalCount)
{
    Parts p;
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    if (comma < 0) {
        p.integer = amount;
        p.decimals = QString(decimalCount, QLatin1Char('0'));
    } else {
        p.integer = amount.left(comma);
        // Decimals are cut, neither rounded nor padded: with a count of 2, "85,129" gives "12" and
        // "85,5" gives "5".
        p.decimals = amount.mid(comma + 1, decimalCount);
        p.hasSeparator = true;
    }
    return p;
}

} // namespace

QString AmountFigures::StrToMil(const QString &amount, bool decimalsRefused)
{
    const Parts p = split(amount, 2);
    const QString head = groupDigits(p.integer, QLatin1Char('.'));
    if (p.decimals != QLatin1String("00"))
        return head + QLatin1Char(',') + p.decimals;
    return decimalsRefused ? head : head + QStringLiteral(",00");
}

QString AmountFigures::StrToMilNoDec(const QString &amount)
{
    return groupDigits(split(amount, 2).integer, QLatin1Char('.'));
}

QString AmountFigures::StrToMilTryDec(const QString &amount)
{
    const Parts p = split(amount, 3);
    return groupDigits(p.integer, QLatin1Char('.')) + QLatin1Char(',') + p.decimals;
}

QString AmountFigures::Label_StrToMil(const QString &amount)
{
    const Parts p = split(amount, 2);
    const QString head = groupDigits(p.integer, QLatin1Char(' '));
    if (p.decimals != QLatin1String("00"))
        return head + QLatin1Char(',') + p.decimals;
    return head;
}

QString AmountFigures::grouped(const QString &amount, AmountDecimals decimals)
{
    switch (decimals) {
    case AmountDecimals::Three:
        return StrToMilTryDec(amount);
    case AmountDecimals::None:
        return StrToMilNoDec(amount);
    case AmountDecimals::Two:
        break;
    }
    return StrToMil(amount);
}

QString AmountFigures::integerPart(const QString &amount)
{
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    return comma < 0 ? amount : amount.left(comma);
}

bool AmountFigures::beyondCapacity(const QString &integerPart)
{
    bool digits = false;
    const qlonglong value = integerPart.toLongLong(&digits);
    // toLongLong() fails on a number too long for it and leaves digits false, so the length test
    // must catch those. Ten digits still need the comparison: 2147483647 fits, 2147483648 does
    // not.
    return integerPart.size() > 10 || (digits && value > std::numeric_limits<qint32>::max());
}

QString AmountFigures::withoutZeroExtraDecimals(const QString &amount, AmountDecimals decimals)
{
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    if (comma < 0)
        return amount;
    for (qsizetype i = comma + 1; i < amount.size(); ++i)
        if (amount.at(i) < QLatin1Char('0') || amount.at(i) > QLatin1Char('9'))
            return amount;
    const qsizetype kept = decimals == AmountDecimals::Three ? 3 : decimals == AmountDecimals::None ? 0 : 2;
    QString text = amount;
    // Stops at the first digit that is not zero, so the value holds: with two decimals "85,1200"
    // becomes "85,12" and "85,125" stays whole.
    while (text.size() - comma - 1 > kept && text.endsWith(QLatin1Char('0')))
        text.chop(1);
    // With no decimals kept, "85,00" is "85," by now and loses its comma too; a text that came in
    // as "85," is left alone.
    if (text.size() == comma + 1 && amount.size() > text.size())
        text.chop(1);
    return text;
}
