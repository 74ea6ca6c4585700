/*
 * Picks the singular or plural currency word from the digits of an amount.
 */
#include "core/face/CurrencyWording.h"

namespace {

QString blankAndWord(const QString &word)
{
    // The blank counts towards the limit, leaving 19 characters for the word.
    return (QLatin1Char(' ') + word).left(CurrencyWording::WordLimit);
}

bool isZeroOrOne(const QString &digits)
{
    qsizetype i = 0;
    while (i < digits.size() && digits.at(i) == QLatin1Char('0'))
        ++i;
    const QString rest = digits.mid(i);
    return rest.isEmpty() || rest == QLatin1String("1");
}

} // namespace

QString CurrencyWording::MonaieUnite(const QString &integerPart) const
{
    return blankAndWord(isZeroOrOne(integerPart) ? unitSingular : unitPlural);
}

QString CurrencyWording::MonaieUnite2(const QString &decimals) const
{
    // "00" also passes isZeroOrOne(), so the last digit separates "01" from it.
    const bool one = !decimals.isEmpty() && isZeroOrOne(decimals) && decimals.endsWith(QLatin1Char('1'));
    return blankAndWord(one ? centsSingular : centsPlural);
}
