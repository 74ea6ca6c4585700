/*
 * Spells a whole number in French words, with either the French or the Belgian tens. words() takes
 * three digits at a time from the right and puts each new part in front of the result, so an empty
 * result means that no word follows. Each word brings its own leading blank, and so the text
 * begins with one.
 */
#include "core/face/FrenchNumberWords.h"

namespace {

// Units 1..16 at index u-1; tens t (2..9) at index t+14. Index 21 is empty for France, which
// folds 70-79 and 90-99 into soixante and quatre-vingt.
const char *const FranceWords[23] = {"un",       "deux",      "trois",    "quatre", "cinq",        "six",
                                     "sept",     "huit",      "neuf",     "dix",    "onze",        "douze",
                                     "treize",   "quatorze",  "quinze",   "seize",  "vingt",       "trente",
                                     "quarante", "cinquante", "soixante", "",       "quatre-vingt"};
const char *const BelgianWords[24] = {"un",       "deux",      "trois",    "quatre",   "cinq",     "six",
                                      "sept",     "huit",      "neuf",     "dix",      "onze",     "douze",
                                      "treize",   "quatorze",  "quinze",   "seize",    "vingt",    "trente",
                                      "quarante", "cinquante", "soixante", "septante", "huitante", "nonante"};
const char *const ScaleWords[4] = {"cent", "mille", "million", "milliard"};

} // namespace

QString FrenchNumberWords::EnLettres(qint32 n, bool upperCase)
{
    return words(n, false, upperCase);
}

QString FrenchNumberWords::EnLettres2(qint32 n, bool upperCase)
{
    return words(n, true, upperCase);
}

QString FrenchNumberWords::words(qint32 n, bool belgian, bool upperCase)
{
    const char *const *table = belgian ? BelgianWords : FranceWords;
    auto word = [table](int index) { return QLatin1Char(' ') + QString::fromLatin1(table[index]); };

    QString result;
    if (n < 0)
        return result;
    // The loop below does not run for zero, so its word is given here.
    if (n == 0)
        return upperCase ? QStringLiteral(" ZÉRO") : QStringLiteral(" zéro");

    int group = 0;
    while (n > 0) {
        int u = n % 10;
        n /= 10;
        int t = n % 10;
        n /= 10;
        // Moves ten from the tens to the units: 71 becomes 60 and 11, "soixante et onze", and 15
        // becomes 0 and 15, found directly in the table.
        if (t == 1 || (!belgian && (t == 7 || t == 9))) {
            t -= 1;
            u += 10;
        }
        QString part;
        if (t > 1) {
            part = word(t + 14);
            // "et" before "un" in every tens but quatre-vingt (and its folded 90s).
            if ((belgian || t < 8) && (u == 1 || u == 11))
                part += QStringLiteral(" et");
        }
        // The table's units end at 16, so 17 to 19 are "dix" and a unit: 97 is 80 and 17,
        // "quatre-vingt dix sept".
        if (u > 16) {
            part += word(9);
            u -= 10;
        }
        if (u > 0)
            part += word(u - 1);
        // A "quatre-vingt" that ends the number takes its "s".
        if (!belgian && result.isEmpty() && t == 8 && u == 0)
            result = QStringLiteral("s");
        result = part + result;

        const int h = n % 10;
        n /= 10;
        if (h > 0) {
            part = (h > 1 ? word(h - 1) : QString()) + QStringLiteral(" cent");
            // "cent" takes its "s" only when multiplied and last: 200 ends in "cents", 250 does
            // not.
            if (result.isEmpty() && h > 1)
                result = QStringLiteral("s");
            result = part + result;
        }

        if (n > 0) {
            ++group;
            const int g = n % 1000;
            // The "s" goes in before the scale word is put in front of it, giving "millions";
            // group 1 is left out because "mille" does not vary.
            if (g > 1 && group > 1)
                result = QLatin1Char('s') + result;
            if (g > 0)
                result = QLatin1Char(' ') + QString::fromLatin1(ScaleWords[group]) + result;
            // "mille", never "un mille".
            if (g == 1 && group == 1)
                n -= 1;
        }
    }
    return result;
}
