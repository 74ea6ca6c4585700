/*
 * Lays an amount in words over two or three lines of given lengths and closes the space left on
 * them, after the payee and after the figure. The main path splits the words first, since the
 * fills look for the end sign in the resulting lines, then fills, measures the captions and counts
 * the figure's stars. Widths come from measuring functions passed in, and nothing is kept between
 * calls. Splitting compares pixels, whereas filling compares whole millimetres, so the two
 * roundings are not interchangeable.
 */
#include "core/face/WordsLineFitting.h"

#include "core/face/AmountFigures.h"
#include "core/face/TextWidthAt100Dpi.h"

namespace {

// Guards the fill loops against a measure that never grows (a font without the star).
constexpr int MaxTags = 1000;

quint16 measuredLength(const QString &text, const WordsLineFitting::TextWidth &measure)
{
    return WordsLineFitting::PixelsToMillimetres(measure(text));
}

// The text of a line without the blanks that hang at its end.
QString withoutTrailingBlanks(const QString &line)
{
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == QLatin1Char(' '))
        --end;
    return line.left(end);
}

// Blanks at the end take no room, so a line of blanks alone fits any width, even a negative one.
bool fits(const QString &line, int width, const WordsLineFitting::TextWidth &measure)
{
    const QString visible = withoutTrailingBlanks(line);
    return visible.isEmpty() || measure(visible) <= width;
}

QString lengthCaption(int line, quint16 mm)
{
    return QStringLiteral("La longueur totale de la ligne %1 en lettres mesure %2 millimètres").arg(line).arg(mm);
}

// Adds the filler one character at a time and keeps the character that passes the length. A payee
// already at the length comes back unchanged, so a repeated call does not lengthen it. If the
// filler runs out first, the result stays short.
QString appendUntilPast(QString payee, const QString &filler, quint16 length,
                        const WordsLineFitting::TextWidth &measure)
{
    if (measuredLength(payee, measure) >= length)
        return payee;
    for (QChar c : filler) {
        payee += c;
        if (measuredLength(payee, measure) > length)
            break;
    }
    return payee;
}

} // namespace

int WordsLineFitting::MillimetresToPixels(int mm)
{
    // Truncates: 80 mm gives 32560 / 100 = 325 pixels. The product is formed in 64 bits so that it
    // cannot overflow.
    return static_cast<int>(static_cast<qint64>(mm) * 407 / 100);
}

quint16 WordsLineFitting::PixelsToMillimetres(int pixels)
{
    // The remainder keeps the product within 32 bits. 100 pixels give 25400 / 1000 = 25 mm, and
    // 65636 pixels give the same 25.
    const quint32 w = static_cast<quint32>(pixels) % 65536u;
    return static_cast<quint16>(w * 254u / 1000u);
}

WordsLineFitting::Measures WordsLineFitting::faceMeasures(bool defaultFont, const QString &chosenFontName,
                                                          int wordsSize, int payeeSize, int figureSize)
{
    const QString name = defaultFont ? QStringLiteral("MS Sans Serif") : chosenFontName;
    if (defaultFont) {
        wordsSize = 9;
        payeeSize = 12;
        figureSize = 14;
    }
    // The order must follow the fields of Measures: all four have the same type, so a swap would
    // still compile.
    return {TextWidthAt100Dpi(name, wordsSize, false), TextWidthAt100Dpi(name, wordsSize, true),
            TextWidthAt100Dpi(name, payeeSize, false), TextWidthAt100Dpi(name, figureSize, true)};
}

QStringList WordsLineFitting::wrapLines(const QString &text, int width, const TextWidth &measure)
{
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype pos = 0;
    // Each pass takes one line off the front and drops no character, so joining the lines gives
    // the text back. At one pixel per character and width 5, "un deux trois" becomes "un ", "deux
    // " and "trois".
    while (pos < n) {
        const QString rest = text.mid(pos);
        if (fits(rest, width, measure)) {
            lines.append(rest);
            break;
        }
        // The last break after a blank that keeps the line within the width.
        qsizetype breakAt = -1;
        for (qsizetype i = pos; i < n; ++i) {
            // Only the ordinary blank is a break. The no-break space that starts EndSign therefore
            // keeps the sign with the last word, unless that word itself has to be cut.
            if (text.at(i) != QLatin1Char(' '))
                continue;
            if (!fits(text.mid(pos, i - pos), width, measure))
                break;
            qsizetype end = i;
            while (end < n && text.at(end) == QLatin1Char(' '))
                ++end;
            breakAt = end;
            // Resumes after the whole run of blanks; the loop's own increment moves i to the next
            // word.
            i = end - 1;
        }
        qsizetype end = breakAt;
        if (end < 0) {
            // A word wider than the line: cut at the width, at least one character.
            end = pos + 1;
            // Tests the line with one more character before taking it, so at width 5 and one pixel
            // per character "abcdefgh" is cut after "abcde".
            while (end < n && text.at(end) != QLatin1Char(' ') && measure(text.mid(pos, end + 1 - pos)) <= width)
                ++end;
        }
        lines.append(text.mid(pos, end - pos));
        pos = end;
    }
    return lines;
}

WordsLineFitting::Split WordsLineFitting::GetTo3Lines(const QString &wordsLine, const Layout &layout,
                                                      const TextWidth &wrap)
{
    auto innerWidth = [](quint16 mm) { return MillimetresToPixels(mm) - MemoInnerMargin; };
    auto first = [](const QStringList &lines) { return lines.isEmpty() ? QString() : lines.first(); };
    // The lines can differ in length, so the remainder is glued together and wrapped again for the
    // next one. No separator is needed, as the blanks stayed at the line ends.
    auto afterFirst = [](const QStringList &lines) { return lines.mid(1).join(QString()); };

    Split s;
    const QStringList lines1 = wrapLines(wordsLine, innerWidth(layout.line1), wrap);
    s.label8 = first(lines1);
    const QStringList lines2 = wrapLines(afterFirst(lines1), innerWidth(layout.line2), wrap);
    s.label9 = first(lines2);
    if (!layout.threeLines) {
        // Any second piece here is text that has no line left to go to.
        s.overflow = lines2.size() > 1;
        return s;
    }
    const QStringList lines3 = wrapLines(afterFirst(lines2), innerWidth(layout.line3), wrap);
    s.label10 = first(lines3);
    s.overflow = lines3.size() > 1;
    return s;
}

// Stops at the first star that brings the line to its length or past it. A line already that long
// gets none, which lets fit() call this repeatedly on the same line.
QString WordsLineFitting::fillLine(const QString &line, quint16 length, const TextWidth &words)
{
    QString out = line;
    for (int i = 0; i < MaxTags; ++i) {
        if (measuredLength(out, words) >= length)
            break;
        out += QLatin1Char('*');
        if (measuredLength(out, words) > length)
            break;
    }
    return out;
}

QString WordsLineFitting::Ajout_Tags_Beneficiaire(const QString &payee, quint16 length, const TextWidth &measure)
{
    if (payee.isEmpty())
        return payee;
    return appendUntilPast(payee, QLatin1Char(' ') + QString(80, QLatin1Char('*')), length, measure);
}

QString WordsLineFitting::Ajout_TagsLettres_Beneficiaire(const QString &payee, quint16 length, const TextWidth &measure)
{
    if (payee.isEmpty())
        return payee;
    QString filler = QLatin1Char(' ') + payee;
    // Doubling keeps the pattern whole: " Paul" has 5 characters and grows to 10, 20, 40 and 80.
    // Longer results are cut to 80 below.
    while (filler.size() < 80)
        filler += filler;
    // Unsigned 16-bit: below 5 mm the target wraps round and the whole filler is used.
    const quint16 target = static_cast<quint16>(length - 5);
    return appendUntilPast(payee, filler.left(80), target, measure);
}

WordsLineFitting::Stars WordsLineFitting::SizeChampSCMM(const QString &amountField, const QString &grouped,
                                                        AmountDecimals decimals, const TextWidth &figure)
{
    Stars s;
    s.amountField = amountField;
    QString currency = grouped;
    if (amountField == QLatin1String("0")) {
        s.amountField = decimals == AmountDecimals::Three  ? QStringLiteral("0,000")
                        : decimals == AmountDecimals::None ? QStringLiteral("0")
                                                           : QStringLiteral("0,00");
        currency = AmountFigures::grouped(s.amountField, decimals);
    }
    if (s.amountField == QLatin1String("0") || s.amountField == QLatin1String("0,"))
        return s;

    // No figure yet (nothing converted): no stars to count.
    if (currency.isEmpty())
        return s;
    const quint16 e = measuredLength(currency, figure);
    const int k = static_cast<int>(currency.size());
    // Average whole millimetres per character of the figure, also used as the width of a star.
    // "12,00" at 15 mm gives 15 / 5 = 3; a figure with fewer millimetres than characters gives 0,
    // which must be caught before the division.
    const int perChar = e / k;
    // Characters under a millimetre cannot be counted: the figure is taken as not fitting, so
    // that the print is refused rather than left without stars.
    if (perChar == 0) {
        s.unmeasurable = true;
        return s;
    }
    // With e = 15 and perChar = 3 this gives 12 / 3 = 4 stars. A figure wider than 27 mm wraps
    // round: for e = 30 the difference is 65533 and the quotient 21844, which the test against 50
    // turns into 0. Without a wrap the count cannot pass 26.
    quint16 n = static_cast<quint16>(static_cast<quint16>(27 - e) / perChar);
    if (n > 50)
        n = 0;
    if (n == 0) {
        // An empty text, unlike no value, says that the stars were recomputed and that there are
        // none; labelCurrency stays without a value.
        s.starFill = QString();
        return s;
    }
    s.starFill = QString(qMin<int>(n, 20), QLatin1Char('*'));
    s.labelCurrency = QStringLiteral("***") + currency + *s.starFill;
    return s;
}

WordsLineFitting::Output WordsLineFitting::fit(const Input &input, const Measures &m)
{
    Output out;
    const Layout &layout = input.layout;
    const Split split = GetTo3Lines(input.wordsLine, layout, m.wrap);
    out.label8 = split.label8;
    out.label9 = split.label9;
    out.label10 = split.label10;
    out.overflow = split.overflow;
    out.payee = input.payee;
    out.amountField = input.amountField;
    // The split and its overflow are reported even when nothing is filled, so a caller can refuse
    // a text that is too long before a payee is typed.
    if (!input.formatChosen || input.payee.isEmpty())
        return out;
    out.filled = true;

    auto fillPayee = [&] {
        if (input.payeeTags == PayeeTags::IdenticalChars) {
            out.payee = Ajout_Tags_Beneficiaire(out.payee, layout.payee, m.payee);
            out.payeeCaption =
                QStringLiteral("La longueur totale du libellé de la ligne bénéficiaire mesure %1 millimètres")
                    .arg(measuredLength(out.payee, m.payee));
        } else if (input.payeeTags == PayeeTags::FollowingText) {
            out.payee = Ajout_TagsLettres_Beneficiaire(out.payee, layout.payee, m.payee);
            out.payeeCaption = QStringLiteral("La longueur totale de la ligne Bénéficiaire mesure %1 millimètres")
                                   .arg(measuredLength(out.payee, m.payee));
        }
    };
    auto fill8 = [&] { out.label8 = fillLine(out.label8, layout.line1, m.words); };
    auto fill9 = [&] { out.label9 = fillLine(out.label9, layout.line2, m.words); };
    auto fill10 = [&] { out.label10 = fillLine(out.label10, layout.line3, m.words); };
    auto ends = [](const QString &line) { return line.contains(EndSign); };

    if (input.payeeTags == PayeeTags::None) {
        if (ends(out.label8))
            out.label9Shown = out.label10Shown = false;
        if (ends(out.label9))
            out.label10Shown = false;
    }
    if (layout.threeLines) {
        out.label8Shown = out.label9Shown = out.label10Shown = true;
        // The end sign marks the line where the words stop; that line and those below it are
        // filled. Stars put on an empty label9 do not match EndSign, which begins with a no-break
        // space, so they do not set off the next test.
        if (ends(out.label8)) {
            fill8();
            fill9();
            fill10();
            fillPayee();
        }
        if (ends(out.label9)) {
            fill9();
            fill10();
            fillPayee();
        }
        if (ends(out.label10)) {
            fill10();
            fillPayee();
        }
    } else if (ends(out.label8)) {
        out.label8Shown = out.label9Shown = true;
        fill8();
        fill9();
        fillPayee();
    }
    // Serves both layouts. With two lines it is the fill for words ending on the second; with
    // three it follows the same fill above, and fillLine adds nothing to a line that has reached
    // its length.
    if (ends(out.label9)) {
        fill9();
        fillPayee();
    }

    // Must come after the fills, so that the captions give the lengths with the stars included.
    out.lengthCaption1 = lengthCaption(1, measuredLength(out.label8, m.words));
    out.lengthCaption2 = lengthCaption(2, measuredLength(out.label9, m.words));
    if (layout.threeLines)
        out.lengthCaption3 = lengthCaption(3, measuredLength(out.label10, m.words));

    const Stars stars = SizeChampSCMM(input.amountField, input.grouped, input.decimals, m.figure);
    out.amountField = stars.amountField;
    out.starFill = stars.starFill;
    out.labelCurrency = stars.labelCurrency;
    // Raises overflow as well, so a caller that tests only that flag still refuses the print; the
    // second flag tells which message applies.
    if (stars.unmeasurable)
        out.overflow = out.figureUnmeasurable = true;
    return out;
}

QString WordsLineFitting::unmeasurableFigureMessage(const QString &sizeText, const QString &fontName)
{
    return QStringLiteral("VOTRE ATTENTION S'IL VOUS PLAÎT\r\n\r\nLa taille ") + sizeText +
           QStringLiteral(" de la fonte ") + fontName +
           QStringLiteral(", sur la somme en chiffres, ne permet pas de compter les étoiles de protection.\r\n\r\n"
                          "L'impression est donc refusée.\r\n\r\nVeuillez changer la taille ") +
           sizeText + QStringLiteral(" de la somme en chiffres, ou bien la fonte ") + fontName + QLatin1Char('.');
}

QString WordsLineFitting::overflowMessage(const QString &sizeText, const QString &fontName)
{
    // Joined with + so that a % in the font name stays as it is, where chained arg() calls could
    // take it for a place marker.
    return QStringLiteral("VOTRE ATTENTION S'IL VOUS PLAÎT\r\n\r\nLa taille ") + sizeText +
           QStringLiteral(" de la fonte ") + fontName +
           QStringLiteral(", sur la somme en toutes lettres est trop importante.\r\n\r\n"
                          "La somme imprimée serait tronquée : l'impression est donc refusée.\r\n\r\n"
                          "Veuillez réduire la taille ") +
           sizeText + QStringLiteral(" de cette fonte, ou bien de changer la fonte ") + fontName + QLatin1Char('.');
}
