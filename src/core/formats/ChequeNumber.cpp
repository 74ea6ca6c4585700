/*
 * Adds one to a decimal integer held as text, digit by digit, so no integer type limits its
 * length. advance checks the text, strips sign and leading zeros, then raises the magnitude with
 * plusOne or, for a number below zero, lowers it with minusOne.
 */
#include "core/formats/ChequeNumber.h"

#include "platform/QuillaneError.h"

namespace {

QString withoutLeadingZeros(const QString &digits)
{
    qsizetype first = 0;
    while (first + 1 < digits.size() && digits[first] == u'0')
        ++first;
    return digits.mid(first);
}

// digits holds decimal digits only, no leading zero unless it is "0".
QString plusOne(QString digits)
{
    qsizetype i = digits.size() - 1;
    // Nines at the end turn to 0 and carry: 199 becomes 200, while 999 has no digit left to raise
    // and gets a leading 1.
    while (i >= 0 && digits[i] == u'9')
        digits[i--] = u'0';
    if (i < 0)
        return QLatin1Char('1') + digits;
    digits[i] = QChar(digits[i].unicode() + 1);
    return digits;
}

// digits holds decimal digits only, at least 1, no leading zero.
QString minusOne(QString digits)
{
    qsizetype i = digits.size() - 1;
    // Ends inside the text only because some digit is not 0. 100 becomes 099, then 99.
    while (digits[i] == u'0')
        digits[i--] = u'9';
    digits[i] = QChar(digits[i].unicode() - 1);
    return withoutLeadingZeros(digits);
}

} // namespace

QString ChequeNumber::advance(const QString &text)
{
    if (text.isEmpty())
        return text;
    const bool negative = text.startsWith(u'-');
    const qsizetype start = (negative || text.startsWith(u'+')) ? 1 : 0;
    const QString digits = text.mid(start);
    bool onlyDigits = !digits.isEmpty();
    for (QChar c : digits)
        onlyDigits = onlyDigits && c >= u'0' && c <= u'9';
    if (!onlyDigits)
        throw QuillaneError(QStringLiteral("'%1' n'est pas une valeur entière correcte").arg(text));

    const QString magnitude = withoutLeadingZeros(digits);
    if (!negative || magnitude == QLatin1String("0"))
        return plusOne(magnitude);
    // -n + 1 = -(n - 1)
    const QString smaller = minusOne(magnitude);
    return smaller == QLatin1String("0") ? smaller : QLatin1Char('-') + smaller;
}
