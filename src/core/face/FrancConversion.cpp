/*
 * Multiplies an amount by a rate and words the result as a line of text. Both numbers pass through
 * parseDecimal(), and one that cannot be read leaves the caller with no value rather than a zero.
 */
#include "core/face/FrancConversion.h"

#include <cmath>

#include "core/face/AmountFigures.h"

std::optional<double> FrancConversion::parseDecimal(const QString &text)
{
    const QString t = text.trimmed();
    // The comma becomes a point below, so a point already there is refused first.
    if (t.isEmpty() || t.contains(QLatin1Char('.')))
        return std::nullopt;
    QString c = t;
    c.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double value = c.toDouble(&ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QString> FrancConversion::convertedValue(const QString &amount, const QString &rate)
{
    const std::optional<double> x = parseDecimal(amount);
    const std::optional<double> r = parseDecimal(rate);
    if (!x || !r)
        return std::nullopt;
    const double y = *x * *r;
    // Shortest general form with up to 15 significant digits; the plain form where the general
    // one would switch to an exponent, which the grouping cannot read.
    QString text = QString::number(y, 'g', 15);
    if (text.contains(QLatin1Char('e')))
        text = QString::number(y, 'f', 6);
    text.replace(QLatin1Char('.'), QLatin1Char(','));
    // The cut to two decimals happens in this call: 100 times 6,55957 is "655,957" and comes out
    // as "655,95".
    return AmountFigures::Label_StrToMil(text);
}

std::optional<QString> FrancConversion::Conversion(const QString &amount, const QString &rate,
                                                   const QString &currencyName)
{
    const std::optional<QString> value = convertedValue(amount, rate);
    if (!value)
        return std::nullopt;
    return QStringLiteral("Somme correspondante en ") + currencyName + QStringLiteral(" : ") + *value;
}
