/*
 * Turns free text into one amount in a fixed form, or into the reason why it has none. read()
 * first rules out several numbers, then looks for a minus sign, and hands the rest to
 * readFramed(), which strips the frame by a regular expression and lets number() split the body
 * into integer and decimals. The checks run in a set order, and the first that applies decides the
 * reading. A Result starts as NotAnAmount, so an early return needs no reason set. refusal() then
 * words the reading for the user, quoting the text through shown().
 */
#include "core/face/AmountReader.h"

#include "core/face/AmountConversion.h"

#include <optional>

#include <QRegularExpression>
#include <QStringList>

namespace {

bool isMinus(QChar c)
{
    // The hyphen-minus, the hyphens and dashes a word processor writes, the minus sign and their
    // small and full-width forms.
    const char16_t u = c.unicode();
    return u == u'-' || (u >= 0x2010 && u <= 0x2015) || u == 0x2212 || u == 0xFE58 || u == 0xFE63 || u == 0xFF0D;
}

bool isDigit(QChar c)
{
    // Compares with the ASCII digits because QChar::isDigit() would also accept the digits of
    // other scripts.
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString &s)
{
    // An empty text passes, which is how "85," is accepted with no decimals.
    for (QChar c : s)
        if (!isDigit(c))
            return false;
    return true;
}

// Between groups of three digits: the blanks (space, no-break and narrow no-break) and the
// apostrophes.
bool isGroupMark(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || u == 0x00A0 || u == 0x202F || u == u'\'' || u == 0x2019;
}

// An integer written plain or grouped by threes with a group mark; nothing when it is neither.
std::optional<QString> groupedInteger(const QString &s, bool (*mark)(QChar))
{
    QStringList groups;
    QString group;
    for (QChar c : s) {
        if (mark(c)) {
            groups << group;
            group.clear();
        } else if (isDigit(c)) {
            group += c;
        } else {
            return std::nullopt;
        }
    }
    groups << group;
    // Without a mark the digits may be of any length, even none: the empty integer of ".5" must
    // get through for readFramed() to report the leading separator.
    if (groups.size() == 1)
        return groups.first();
    // The first group holds one to three digits and the later ones exactly three: "12 345" gives
    // 12345, while "1234 567" and "12 34" are refused.
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return std::nullopt;
    for (qsizetype i = 1; i < groups.size(); ++i)
        if (groups[i].size() != 3)
            return std::nullopt;
    return groups.join(QString());
}

// The body of an amount after splitting: integer has its group marks removed, decimals are as
// typed, and separatorChar is set only when separator is true.
struct Number {
    QString integer;
    QString decimals;
    bool separator = false;
    QChar separatorChar;
    bool ambiguous = false;
};

// The decimals after the separator at `at`; false when they are not all digits.
bool takeDecimals(Number &n, const QString &body, qsizetype at)
{
    n.separator = true;
    n.separatorChar = body.at(at);
    n.decimals = body.mid(at + 1);
    return allDigits(n.decimals);
}

std::optional<Number> number(const QString &body, AmountDecimals mode)
{
    const qsizetype dots = body.count(QLatin1Char('.'));
    const qsizetype commas = body.count(QLatin1Char(','));
    Number n;
    if (commas > 1)
        return std::nullopt;
    if (dots > 1 || (dots == 1 && commas == 1)) {
        // Points between the thousands, as the program prints them: the decimals after a comma.
        const qsizetype comma = body.indexOf(QLatin1Char(','));
        const QString head = comma < 0 ? body : body.left(comma);
        const std::optional<QString> integer = groupedInteger(head, [](QChar c) { return c == QLatin1Char('.'); });
        // A comma must have a point before it here: "1.234,50" gives 1234 and 50, but "1,234.50"
        // has the head "1" and is refused.
        if (!integer || head.indexOf(QLatin1Char('.')) < 0)
            return std::nullopt;
        n.integer = *integer;
        if (comma >= 0 && !takeDecimals(n, body, comma))
            return std::nullopt;
        return n;
    }
    // At most one separator is left at this point. The missing one has index -1, so qMax picks the
    // one present; without either, the whole body is the head.
    const qsizetype at =
        dots + commas == 1 ? qMax(body.indexOf(QLatin1Char('.')), body.indexOf(QLatin1Char(','))) : body.size();
    const QString head = body.left(at);
    const std::optional<QString> integer = groupedInteger(head, isGroupMark);
    if (!integer)
        return std::nullopt;
    n.integer = *integer;
    // For the ambiguity test below, head equals n.integer only when no group mark was removed. So
    // "1 234,500", "0,500" and "1234,500" have one reading, while "12.500" has two, even in
    // three-decimal mode.
    if (at < body.size()) {
        if (!takeDecimals(n, body, at))
            return std::nullopt;
        // "1.000" is a thousand with a point between the groups, or one with three decimals;
        // only a three-decimal currency makes its own "1,000" one.
        n.ambiguous = head == n.integer && !head.isEmpty() && head.size() <= 3 && head.at(0) != QLatin1Char('0') &&
                      n.decimals.size() == 3 && !(mode == AmountDecimals::Three && n.separatorChar == QLatin1Char(','));
    }
    return n;
}

// The number between its frame: blanks, the program's stars, a "+", one currency and one line end.
AmountReader::Result readFramed(const QString &text, AmountDecimals mode)
{
    using R = AmountReader::Reading;
    // The body starts and ends with a digit or separator, so outer blanks belong to the frame. The
    // pattern ends with \z because $ would also match before a final line end, and one line end is
    // already allowed for explicitly.
    static const QRegularExpression framed(
        QStringLiteral("^[ \u00A0\u202F]*(?:\\*+[ \u00A0\u202F]*)?(?:\\+[ \u00A0\u202F]*)?"
                       "(?:(?<before>€|EUR|euros?)[ \u00A0\u202F]*)?"
                       "(?<body>[0-9.,](?:[0-9.,' \u00A0\u202F\u2019]*[0-9.,])?)"
                       "(?:[ \u00A0\u202F]*(?<after>€|EUR|euros?))?"
                       "[ \u00A0\u202F]*(?:\\*+[ \u00A0\u202F]*)?(?:\r\n|\n|\r)?\\z"),
        QRegularExpression::CaseInsensitiveOption);
    AmountReader::Result r;
    const QRegularExpressionMatch m = framed.match(text);
    // The pattern alone would let a currency stand on both sides, as in "EUR 5 €"; this test
    // allows only one.
    if (!m.hasMatch() || (m.hasCaptured(u"before") && m.hasCaptured(u"after")))
        return r;
    const std::optional<Number> n = number(m.captured(u"body"), mode);
    if (!n)
        return r;
    // A body that is only a separator has no digit at all and stays NotAnAmount; ".5" gets its own
    // reading.
    if (n->integer.isEmpty()) {
        if (n->decimals.isEmpty())
            return r;
        r.reading = R::LeadingSeparator;
        r.separator = n->separatorChar;
        return r;
    }
    if (n->ambiguous) {
        r.reading = R::Ambiguous;
        r.separator = n->separatorChar;
        r.asThousands = n->integer + n->decimals;
        r.asDecimals = n->integer + QLatin1Char(',') + n->decimals;
        return r;
    }
    // A single zero is a valid integer part, so "0" and "0,50" pass while "05" and "00" do not.
    if (n->integer.size() > 1 && n->integer.at(0) == QLatin1Char('0')) {
        r.reading = R::LeadingZero;
        return r;
    }
    // Zeros past the mode's decimals change nothing of the value: 85,0000 is 85,00.
    const int allowed = AmountReader::decimalCount(mode);
    QString decimals = n->decimals;
    // Only zeros go, so a significant digit still stops the amount: with two decimals "1234,500"
    // becomes "1234,50", but "1234,567" keeps three and is refused.
    while (decimals.size() > allowed && decimals.endsWith(QLatin1Char('0')))
        decimals.chop(1);
    if (decimals.size() > allowed) {
        r.reading = R::TooManyDecimals;
        return r;
    }
    r.reading = R::Amount;
    r.figures = n->integer;
    // The separator is written as a comma whichever was typed, and short decimals are not padded:
    // "85.5" gives "85,5". With no decimals allowed, "85,00" gives "85".
    if (n->separator && allowed > 0)
        r.figures += QLatin1Char(',') + decimals;
    return r;
}

QString grouped(const QString &digits)
{
    QString out;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0)
            out += QLatin1Char(' ');
        out += digits.at(i);
    }
    return out;
}

} // namespace

int AmountReader::decimalCount(AmountDecimals decimals)
{
    return decimals == AmountDecimals::Three ? 3 : decimals == AmountDecimals::None ? 0 : 2;
}

AmountReader::Result AmountReader::read(const QString &text, AmountDecimals decimals)
{
    Result r;
    // Matches a line end or tab between two digits with no digit in between. It must run before
    // the framed reading, which would report such text as no amount at all; the line end after
    // "12" has no digit behind it and passes.
    static const QRegularExpression severalNumbers(
        QStringLiteral("[0-9][^0-9]*[\r\n\t\u0085\u2028\u2029][^0-9]*[0-9]"));
    if (text.contains(severalNumbers)) {
        r.reading = Reading::SeveralNumbers;
        return r;
    }
    qsizetype minus = -1;
    for (qsizetype i = 0; i < text.size(); ++i)
        if (isMinus(text.at(i))) {
            // A second minus leaves the reading at NotAnAmount, so below this loop there is at
            // most one to remove.
            if (minus >= 0)
                return r;
            minus = i;
        }
    if (minus < 0)
        return readFramed(text, decimals);
    // A sign before or after a number makes a credit; a dash anywhere else (a file's path, a
    // reference) makes no amount at all.
    static const QRegularExpression blanks(QStringLiteral("^[ \u00A0\u202F\r\n]*|[ \u00A0\u202F\r\n]*$"));
    const QString bare = QString(text).remove(blanks);
    if (bare.isEmpty() || (!isMinus(bare.front()) && !isMinus(bare.back())))
        return r;
    // Reads the text again without its sign. Any reading but NotAnAmount means a number was there,
    // so "-12" and "-05" both report the sign first, while "-abc" stays no amount.
    const Result withoutSign = readFramed(QString(text).remove(minus, 1), decimals);
    if (withoutSign.reading != Reading::NotAnAmount)
        r.reading = Reading::MinusSign;
    return r;
}

QString AmountReader::refusal(const QString &text, const Result &result, AmountDecimals decimals, const QString &named)
{
    const QString quoted = named + QStringLiteral(" \"") + shown(text) + QLatin1Char('"');
    switch (result.reading) {
    case Reading::Amount:
        break;
    case Reading::Ambiguous: {
        // The four texts go in by one arg() call, so a "%2" inside the quoted text is not taken
        // for a place to fill. For "1.000" the two readings shown are "1 000" and "1,000".
        return QStringLiteral("Saisie ambiguë !\r\n\r\n%1 se lit de deux façons :\r\n\r\n"
                              "- %2, si « %3 » sépare les milliers ;\r\n"
                              "- %4, si « %3 » sépare les décimales.\r\n\r\n"
                              "Écrivez la somme sans séparateur de milliers, avec une virgule avant les décimales.")
            .arg(quoted, grouped(result.asThousands), QString(result.separator), result.asDecimals);
    }
    case Reading::MinusSign:
        return QStringLiteral("Saisie incorrecte !\r\n\r\n%1 porte un signe moins : la somme d'un chèque "
                              "ne peut pas être négative.")
            .arg(quoted);
    case Reading::SeveralNumbers:
        return QStringLiteral("Saisie incorrecte !\r\n\r\n%1 contient plusieurs nombres, séparés par un "
                              "retour à la ligne ou une tabulation : donnez une seule somme.")
            .arg(quoted);
    case Reading::LeadingZero:
        return QStringLiteral("Saisie non valide : \"0\" en début du nombre !\r\n\r\n%1 n'est pas un "
                              "montant.")
            .arg(quoted);
    case Reading::LeadingSeparator:
        return QStringLiteral("Saisie non valide : \"%1\" en début du nombre !\r\n\r\n%2 n'est pas un "
                              "montant.")
            .arg(QString(result.separator), quoted);
    case Reading::TooManyDecimals:
        return QStringLiteral("Saisie non valide !\r\n\r\n%1 comporte trop de chiffres après la virgule.\r\n\r\n")
                   .arg(quoted) +
               AmountConversion::invalidDecimalsMessage(decimalCount(decimals));
    case Reading::NotAnAmount:
        break;
    }
    return QStringLiteral("Saisie incorrecte !\r\n\r\n%1 n'est pas un montant : des chiffres, avec une "
                          "virgule avant les décimales.")
        .arg(quoted);
}

QString AmountReader::shown(const QString &text)
{
    constexpr qsizetype kShown = 40;
    QString out;
    qsizetype i = 0;
    // The length is tested before each character, so an escape of several characters is written
    // whole even when it passes the limit.
    for (; i < text.size() && out.size() < kShown; ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        // Tabs and line ends are tested before the general control range, which would otherwise
        // give them a control picture instead of their arrow.
        if (u == u'\t') {
            out += QChar(0x21E5);
        } else if (u == u'\r' || u == u'\n' || u == 0x0085 || u == 0x2028 || u == 0x2029) {
            out += QChar(0x21B5);
            // A carriage return followed by a line feed is one line end and shows one arrow.
            if (u == u'\r' && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
        } else if (u < 0x20) {
            out += QChar(0x2400 + u);
        } else if (u == 0x7F) {
            out += QChar(0x2421);
        } else if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format) {
            // Format characters such as U+200B have no visible shape, so their code is written
            // out: <U+200B>.
            out += QStringLiteral("<U+%1>").arg(QString::number(u, 16).toUpper().rightJustified(4, QLatin1Char('0')));
        } else {
            out += c;
        }
    }
    // Input left over means the text was cut, and the ellipsis says so.
    if (i < text.size())
        out += QChar(0x2026);
    return out;
}
