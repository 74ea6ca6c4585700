#include "face/PastedAmount.h"

#include <QRegularExpression>

namespace {

bool isMinus(QChar c)
{
    // The hyphen-minus, the hyphens and dashes a word processor writes, the minus sign and their
    // small and full-width forms.
    const char16_t u = c.unicode();
    return u == u'-' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0xFE58 || u == 0xFE63 || u == 0xFF0D;
}

} // namespace

PastedAmount::Result PastedAmount::read(const QString &text)
{
    Result r;
    for (QChar c : text)
        if (isMinus(c)) {
            r.reading = Reading::MinusSign;
            return r;
        }
    static const QRegularExpression severalNumbers(QStringLiteral("[0-9][^0-9]*[\r\n\t][^0-9]*[0-9]"));
    if (text.contains(severalNumbers)) {
        r.reading = Reading::SeveralNumbers;
        return r;
    }
    // Blanks are the space, the no-break space and the narrow no-break space; groups after the
    // first are of three digits, so "12 50" is two numbers, not 1 250. The number begins
    // with a digit, or with its separator and a digit (".5").
    static const QRegularExpression amount(
        QStringLiteral("^[ \u00A0\u202F]*(?:\\+[ \u00A0\u202F]*)?"
                       "(?:(?<before>€|EUR|euros?)[ \u00A0\u202F]*)?"
                       "(?=[.,]?[0-9])(?<integer>[0-9]{1,3}(?:[ \u00A0\u202F'\u2019][0-9]{3})+|[0-9]*)"
                       "(?<decimals>[.,][0-9]*)?"
                       "(?:[ \u00A0\u202F]*(?<after>€|EUR|euros?))?"
                       "[ \u00A0\u202F]*(?:\r\n|\n|\r)?\\z"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = amount.match(text);
    if (!m.hasMatch() || (m.hasCaptured(u"before") && m.hasCaptured(u"after")))
        return r;
    QString figures = m.captured(u"integer");
    figures.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    figures += m.captured(u"decimals");
    r.reading = Reading::Amount;
    r.figures = figures;
    return r;
}
