#pragma once

#include "values/AmountDecimals.h"

#include <QString>

// The amount in figures grouped by thousands. Input is the amount text with "," as decimal
// separator; the decimals are taken as they stand (the next two or three characters).
class AmountFigures
{
public:
    // "." between thousands; ",00" when the decimals are "00" or missing, nothing instead when
    // decimals are refused.
    static QString StrToMil(const QString &amount, bool decimalsRefused = false);
    // "." between thousands, never decimals.
    static QString StrToMilNoDec(const QString &amount);
    // "." between thousands, three decimals (",000" when missing).
    static QString StrToMilTryDec(const QString &amount);
    // " " between thousands, decimals only when they are not "00" (the franc line).
    static QString Label_StrToMil(const QString &amount);

    // The printed figure (EditCurrency) for the decimal mode in force.
    static QString grouped(const QString &amount, AmountDecimals decimals);
    // Zeros after the decimals the mode writes dropped ("85,000" is "85,00" with two decimals, "85"
    // with decimals refused): they change nothing of the value. Any other text unchanged.
    static QString withoutZeroExtraDecimals(const QString &amount, AmountDecimals decimals);
    // The text before the first "," (EditNoVirgule).
    static QString integerPart(const QString &amount);
    // An integer part past the program's capacity, 2147483647: over 10 characters, or digits above it.
    static bool beyondCapacity(const QString &integerPart);
};
