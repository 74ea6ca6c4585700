/*
 * Turns an amount in figures into the cheque's words line and the matching printed figure, or into
 * a status that tells why it was refused. Convertir checks and normalises the decimals, checks the
 * integer part, joins number words and currency words, then has hyphens and letter case corrected.
 * Words and figure come from the same normalised text, so they agree. MoveLeadingHyphenUp,
 * addSevenStars and AddDecMilliard are separate steps that Convertir does not call; they work on
 * texts the caller hands in.
 */
#include "core/face/AmountConversion.h"

#include <limits>
#include <optional>

#include <QList>
#include <QStringList>

#include "core/face/AmountFigures.h"
#include "core/face/FrenchNumberWords.h"

namespace {

// True for an empty string, so a caller that needs at least one digit must test for it. Digits of
// other scripts are refused, which QChar::isDigit would accept.
bool allDigits(const QString &s)
{
    for (QChar c : s) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The integer part as a 32-bit value; nothing when it is not a number or too large.
std::optional<qint32> checkedInteger(const QString &digits)
{
    // The empty test is needed because allDigits accepts an empty string, and the capacity test
    // must come before the narrowing cast below.
    if (digits.isEmpty() || !allDigits(digits) || AmountFigures::beyondCapacity(digits))
        return std::nullopt;
    return static_cast<qint32>(digits.toLongLong());
}

struct Replacement {
    QString search;
    QString replacement;
    bool firstOnly = false;
};

// Order matters, as each pair works on the text the earlier ones left. "soixante dix sept" first
// becomes "soixante dix-sept" through the "dix sept" pair, then "soixante-dix-sept" through the
// "soixante dix" pair. The searches that begin with "quatre-vingt" expect the hyphen inside that
// word to be there already.
QList<Replacement> buildReplacements()
{
    QList<Replacement> pairs;
    auto hyphenated = [](QString s) { return s.replace(QLatin1Char(' '), QLatin1Char('-')); };
    auto add = [&](const QString &s) { pairs.append({s, hyphenated(s)}); };
    const QStringList units = {QStringLiteral("deux"), QStringLiteral("trois"), QStringLiteral("quatre"),
                               QStringLiteral("cinq"), QStringLiteral("six"),   QStringLiteral("sept"),
                               QStringLiteral("huit"), QStringLiteral("neuf")};

    for (const char *s : {"dix sept", "dix huit", "dix neuf"})
        add(QString::fromLatin1(s));
    // The Belgian and Swiss tens take their hyphen as the others do.
    for (const char *tens :
         {"vingt ", "trente ", "quarante ", "cinquante ", "soixante ", "septante ", "huitante ", "nonante "}) {
        for (const QString &u : units)
            add(QString::fromLatin1(tens) + u);
    }
    for (const char *s : {"soixante dix", "soixante douze", "soixante treize", "soixante quatorze", "soixante quinze",
                          "soixante seize", "soixante dix sept", "soixante dix huit", "soixante dix neuf"})
        add(QString::fromLatin1(s));
    for (const char *s : {"un", "deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf", "dix", "onze",
                          "douze", "treize", "quatorze", "quinze", "seize", "dix sept", "dix huit", "dix neuf"})
        add(QStringLiteral("quatre-vingt ") + QString::fromLatin1(s));
    pairs.append({QStringLiteral("quatre-vingt millions"), QStringLiteral("quatre-vingts millions")});
    pairs.append({QStringLiteral("d' "), QStringLiteral("d'"), true});
    // "cent" multiplied and directly followed by "millions" takes its "s", whatever the multiplier.
    for (const char *m : {"deux", "trois", "quatre", "cinq", "six", "sept", "huit", "neuf"})
        pairs.append({QString::fromLatin1(m) + QStringLiteral(" cent millions"),
                      QString::fromLatin1(m) + QStringLiteral(" cents millions")});
    return pairs;
}

} // namespace

QString AmountConversion::Result::message() const
{
    switch (status) {
    case Status::EmptyAmount:
        return EmptyAmountMessage;
    case Status::Overflow:
        return amountHadSeparator ? OverflowWithSeparator : OverflowWithoutSeparator;
    case Status::InvalidDecimals:
        return invalidDecimalsMessage(allowedDecimals);
    case Status::Converted:
    case Status::NoFormatChosen:
        break;
    }
    return QString();
}

// EmptyAmount has a message but no caption, so an empty caption does not mean there is nothing to
// tell the user.
QString AmountConversion::Result::caption() const
{
    return status == Status::Overflow          ? OverflowCaption
           : status == Status::InvalidDecimals ? InvalidDecimalsCaption
                                               : QString();
}

QString AmountConversion::invalidDecimalsMessage(int allowed)
{
    const QString rule = allowed == 0   ? QStringLiteral("L'option de refus des décimales est activée.")
                         : allowed == 3 ? QStringLiteral("Le montant doit comporter trois décimales au plus.")
                                        : QStringLiteral("Le montant doit comporter deux décimales au plus.");
    return QStringLiteral("Montant non valide : les chiffres après la virgule ne peuvent pas être convertis en "
                          "lettres.\r\n\r\n") +
           rule + QStringLiteral("\r\n\r\nAucun chèque ne sera imprimé avec ce montant.");
}

bool AmountConversion::decimalsAreDigits(const QString &amount)
{
    // "12" and "12," both pass, while "1,2,3" fails because the second comma lies among the
    // decimals. The integer part is not looked at here; checkedInteger does that.
    const qsizetype comma = amount.indexOf(QLatin1Char(','));
    return comma < 0 || allDigits(amount.mid(comma + 1));
}

bool AmountConversion::decimalsCanBeNormalised(const QString &amount, AmountDecimals decimals)
{
    // Without decimals the zero decimals the normalisation drops ("12,00") still pass.
    const QString text = AmountFigures::withoutZeroExtraDecimals(amount, decimals);
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    // The mode without decimals shares the limit of two here. Decimals that are still there after
    // the normalisation are refused later in Convertir, where that mode wants none.
    const qsizetype count = comma < 0 ? 0 : text.size() - comma - 1;
    return decimalsAreDigits(text) && count <= (decimals == AmountDecimals::Three ? 3 : 2);
}

// Expects an amount that decimalsCanBeNormalised accepts, because the tests below look for ",00"
// without regard to what follows it in the two-decimal mode.
QString AmountConversion::normaliseDecimals(const QString &amount, AmountDecimals decimals)
{
    QString text = AmountFigures::withoutZeroExtraDecimals(amount, decimals);
    // p: the 1-based position of "," taken once, before any replacement.
    const qsizetype p = text.indexOf(QLatin1Char(',')) + 1;
    if (p == 0)
        return text;
    const QString integer = AmountFigures::integerPart(text);

    // With "12," the size and p are both 3, so the lone comma goes. Once text is the integer part
    // its size is p - 1, and none of the later size tests can match it.
    if (text.size() == p)
        text = integer;
    if (text.size() == p + 1 && text.contains(QStringLiteral(",0")))
        text = integer;
    if (decimals == AmountDecimals::Three) {
        if (text.contains(QStringLiteral(",000"))) {
            text = integer;
        } else if (text.contains(QStringLiteral(",00"))) {
            bool small = false;
            // "12,005" is a real amount of five thousandths and is kept, whereas "12,00" has no
            // digit from 1 to 9 after the zeros and becomes "12".
            for (char d = '1'; d <= '9'; ++d)
                small = small || text.contains(QStringLiteral(",00") + QLatin1Char(d));
            if (!small)
                text = integer;
        }
    } else if (text.contains(QStringLiteral(",00"))) {
        text = integer;
    }

    // One decimal is padded here: "12,5" has size 4 and p = 3, giving "12,50". In three-decimal
    // mode the next test then sees 5 - 2 = 3 and makes it "12,500", so the two steps must keep
    // this order.
    if (text.size() - 1 == p)
        text += QLatin1Char('0');
    if (decimals == AmountDecimals::Three && text.size() - 2 == p)
        text += QLatin1Char('0');
    return text;
}

QString AmountConversion::applyLetterCase(const QString &line, bool upperCase)
{
    QString out = line;
    for (qsizetype i = 0; i < out.size(); ++i) {
        const QChar c = out.at(i);
        if (upperCase && c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            out[i] = QChar(c.unicode() - 32);
        else if (!upperCase && c >= QLatin1Char('A') && c <= QLatin1Char('Z'))
            out[i] = QChar(c.unicode() + 32);
    }
    // Index 4 is the first letter after the three stars and the blank. It is raised after the
    // loop, which would otherwise lower it again: "*** DEUX" becomes "*** Deux".
    if (!upperCase && out.size() > 4 && out.at(4) >= QLatin1Char('a') && out.at(4) <= QLatin1Char('z'))
        out[4] = QChar(out.at(4).unicode() - 32);
    return out;
}

QString AmountConversion::HyphenateAmountWords(const QString &line, bool upperCase)
{
    // Built on the first call and reused, as the pairs depend on no option.
    static const QList<Replacement> pairs = buildReplacements();
    QString text = line;
    for (const Replacement &r : pairs) {
        if (r.firstOnly) {
            const qsizetype at = text.indexOf(r.search, 0, Qt::CaseInsensitive);
            if (at >= 0)
                text.replace(at, r.search.size(), r.replacement);
        } else {
            text.replace(r.search, r.replacement, Qt::CaseInsensitive);
        }
    }
    // The searches ignore case but the replacements are in lower case, so an upper-case line holds
    // mixed case at this point and the case rule has to come last.
    return text.isEmpty() ? text : applyLetterCase(text, upperCase);
}

// The refusals are tested in a fixed order, and the fields found so far stay filled when one
// applies. message() needs amountHadSeparator and allowedDecimals from a refused result.
AmountConversion::Result AmountConversion::Convertir(const QString &amountText, const Options &options)
{
    Result r;
    if (options.noFormatChosen) {
        r.status = Status::NoFormatChosen;
        return r;
    }
    // Checked before the decimals are normalised, which would take "12,001" for "12,00".
    if (!decimalsCanBeNormalised(amountText, options.decimals)) {
        r.status = Status::InvalidDecimals;
        r.allowedDecimals = options.decimals == AmountDecimals::Three  ? 3
                            : options.decimals == AmountDecimals::None ? 0
                                                                       : 2;
        return r;
    }
    QString text = normaliseDecimals(amountText, options.decimals);
    r.normalisedAmount = text;
    r.integerPart = AmountFigures::integerPart(text);
    r.amountHadSeparator = text.contains(QLatin1Char(','));
    // Must come before checkedInteger, which would turn an empty amount into an Overflow.
    if (text.isEmpty()) {
        r.status = Status::EmptyAmount;
        return r;
    }

    const std::optional<qint32> integer = checkedInteger(r.integerPart);
    // Overflow also covers an integer part that is empty or holds anything but digits.
    if (!integer) {
        r.status = Status::Overflow;
        return r;
    }
    // Stays unset without a separator, which leaves out the " et" part of the line. In
    // three-decimal mode it holds thousandths: "12,005" gives 5.
    std::optional<qint32> hundredths;
    QString decimals;
    if (r.amountHadSeparator) {
        decimals = text.mid(r.integerPart.size() + 1);
        const qsizetype wanted = options.decimals == AmountDecimals::Three  ? 3
                                 : options.decimals == AmountDecimals::None ? 0
                                                                            : 2;
        // Words and figures must agree: more decimals than the mode allows are refused, not cut.
        if (decimals.size() != wanted || !allDigits(decimals)) {
            r.status = Status::InvalidDecimals;
            r.allowedDecimals = static_cast<int>(wanted);
            return r;
        }
        hundredths = decimals.toInt();
    }

    const CurrencyWording &w = options.wording;
    r.unitWord = w.MonaieUnite(r.integerPart);
    r.centsWord = w.MonaieUnite2(decimals);

    QString line = QStringLiteral("***") + FrenchNumberWords::words(*integer, options.belgianWords, options.upperCase);
    // Whole millions: "deux millions d'euros".
    const bool preposition = text.contains(QStringLiteral("000000")) && r.integerPart.endsWith(QStringLiteral("000"));
    // 2000000 passes both tests above. 1000000500 also contains six zeros in a row but ends in
    // 500, so it takes no preposition.
    if (preposition && !w.preposition.isEmpty())
        line += QLatin1Char(' ') + w.preposition.left(CurrencyWording::PrepositionLimit);
    line += r.unitWord;
    if (hundredths)
        line += QStringLiteral(" et") + FrenchNumberWords::words(*hundredths, options.belgianWords, options.upperCase) +
                r.centsWord;
    line += EndSign;

    r.wordsLine = HyphenateAmountWords(applyLetterCase(line, options.upperCase), options.upperCase);
    r.grouped = AmountFigures::grouped(text, options.decimals);
    // The figure is copied first because remove() changes the string it is called on, and
    // r.grouped must keep its dots.
    r.amountField = QString(r.grouped).remove(QLatin1Char('.')).left(20);
    r.status = Status::Converted;
    return r;
}

void AmountConversion::MoveLeadingHyphenUp(QString &label8, QString &label9, QString &label10, bool threeLines)
{
    if (label9.startsWith(QLatin1Char('-'))) {
        label9.remove(0, 1);
        label8 += QLatin1Char('-');
    }
    if (threeLines && label10.startsWith(QLatin1Char('-'))) {
        label10.remove(0, 1);
        label9 += QLatin1Char('-');
    }
}

// Both tests are case-sensitive, so a line in capitals gets no stars.
void AmountConversion::addSevenStars(QString &label8, const QString &label9)
{
    if (!label8.contains(QStringLiteral("mille")) && label9.startsWith(QStringLiteral("euros")))
        label8 += QStringLiteral("*******");
}

QString AmountConversion::AddDecMilliard(const QString &amountField, const QString &grouped, const QString &integerPart,
                                         AmountDecimals decimals)
{
    const qsizetype length = integerPart.size();
    const QString figure = QString(grouped).remove(QLatin1Char('.'));
    const qsizetype comma = amountField.indexOf(QLatin1Char(','));
    // Nothing is added for amounts below nine digits, for a field without a comma or for one that
    // already equals the figure. The comma's index is then used in the figure too, which requires
    // both to have the same integer part.
    if (length < 9 || comma < 0 || figure == amountField)
        return amountField;
    // comma is the 0-based index of ","; the decimals of the figure start right after it.
    switch (decimals) {
    case AmountDecimals::Three:
        // A nine-digit field is taken to lack just its third decimal: for "123456789,12" and the
        // figure "123456789,125", the comma is at 9 and mid(12, 1) adds "5". With ten digits, all
        // three decimals are added.
        if (length == 9)
            return amountField + figure.mid(comma + 3, 1);
        if (length == 10)
            return amountField + figure.mid(comma + 1, 3);
        return amountField;
    case AmountDecimals::Two:
        // Expects the field to end at its comma: "1234567890," with the figure "1234567890,50" has
        // the comma at 10, and mid(11, 2) adds "50".
        return amountField + figure.mid(comma + 1, 2);
    case AmountDecimals::None:
        break;
    }
    return amountField;
}
