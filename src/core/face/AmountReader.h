#pragma once

#include "values/AmountDecimals.h"

#include <QString>

// What an amount text means, whatever road it comes by (a paste, a drop, a series line, the
// priority amount, an entry of the amount list): the one reading of its figures, or why it has
// none. An amount is digits with at most one decimal separator ("," or "."), thousands grouped
// by blanks, apostrophes or points ("1.234,50", the program's own printed form), a leading "+",
// one currency sign or word (€, EUR, euro, euros) before or after, the stars the program frames
// its figures with, blanks around and one line end at the very end. One separator followed by
// exactly three digits ("1.000") reads as thousands or as decimals: it has two readings and is
// refused, except in three-decimal mode for the program's own form ("1,234").
class AmountReader
{
public:
    enum class Reading {
        Amount,
        Ambiguous,
        MinusSign,        // a credit, never a payment
        SeveralNumbers,   // numbers on several lines or in several cells
        LeadingZero,      // "05"
        LeadingSeparator, // ".5"
        TooManyDecimals,  // more decimals than the mode writes, or any when decimals are refused
        NotAnAmount,
    };
    struct Result {
        Reading reading = Reading::NotAnAmount;
        // Amount: the program's own form, digits and the decimals after a "," as far as the mode
        // has them ("1 234.50 €" gives "1234,50"; zeros past the mode's decimals dropped).
        QString figures;
        // Ambiguous: the digits read as thousands ("1000") and as decimals ("1,000").
        QString asThousands;
        QString asDecimals;
        // LeadingSeparator: the separator that begins the number; Ambiguous: the one before the three digits.
        QChar separator;
        bool taken() const { return reading == Reading::Amount; }
    };

    static Result read(const QString &text, AmountDecimals decimals);
    // Why the text was refused, in French, the text quoted as shown() after the words that name
    // it ("Le texte", "Le texte collé").
    static QString refusal(const QString &text, const Result &result, AmountDecimals decimals,
                           const QString &named = QStringLiteral("Le texte"));
    // The text as a message quotes it: tabs, line ends and the other control characters made
    // visible (⇥, ↵, the control pictures, <U+hhhh>), cut to 40 characters.
    static QString shown(const QString &text);
    // How many decimals the mode writes.
    static int decimalCount(AmountDecimals decimals);
};
