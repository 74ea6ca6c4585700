#pragma once

#include <QString>

// Whole numbers in French words, as the amount line needs them before its hyphenation pass:
// every word preceded by one blank, no hyphen between tens and units, no capital letter.
// EnLettres writes the French of France, EnLettres2 the Belgian and Swiss words (septante,
// huitante, nonante). upperCase only decides the spelling of zero (" ZÉRO" or " zéro").
class FrenchNumberWords
{
public:
    // n must be >= 0 (callers convert digit strings); a negative n gives an empty text.
    static QString EnLettres(qint32 n, bool upperCase);
    static QString EnLettres2(qint32 n, bool upperCase);
    static QString words(qint32 n, bool belgian, bool upperCase);
};
