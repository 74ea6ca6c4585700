#pragma once

#include <QString>

// A text pasted or dropped into the amount field, read as the amount it writes. An amount is
// digits with at most one decimal separator ("," or "."), blanks (also non-breaking) or
// apostrophes between groups of three digits, a leading "+", one currency sign or word (€, EUR,
// euro, euros) before or after the number, blanks around, and one line end at the very end.
// Anything else would print another amount than the one written, so it is no amount.
class PastedAmount
{
public:
    enum class Reading {
        Amount,
        MinusSign,      // a minus or a dash anywhere: a credit, never a payment
        SeveralNumbers, // numbers on several lines or in several cells
        NotAnAmount,
    };
    struct Result {
        Reading reading = Reading::NotAnAmount;
        // Amount: the digits and the separator as written, without sign, blanks, group
        // separators, currency or line end ("1 234.50 €" gives "1234.50").
        QString figures;
    };

    static Result read(const QString &text);
};
