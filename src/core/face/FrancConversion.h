#pragma once

#include <optional>

#include <QString>

// The indicative conversion line above the amount in words ("Somme correspondante en francs
// : 655,95" with the defaults): the amount times the rate, cut (not rounded) to two decimals.
class FrancConversion
{
public:
    static inline const QString DefaultRate = QStringLiteral("6,55957");    // [SHOW] ValueConvert
    static inline const QString DefaultCurrency = QStringLiteral("francs"); // [SHOW] LabelFrancConvert
    static constexpr int RateLimit = 10;
    static constexpr int CurrencyLimit = 20;
    static inline const QString EmptyRateMessage = QStringLiteral("Ce champ ne peut rester vide !");

    // The converted value as the line shows it (blanks between thousands), or nothing when the
    // amount or the rate is not a decimal number with "," as separator.
    static std::optional<QString> convertedValue(const QString &amount, const QString &rate);
    // The whole line (lblResultConversion), or nothing as above.
    static std::optional<QString> Conversion(const QString &amount, const QString &rate, const QString &currencyName);
    // A decimal number written with "," ("6,55957"); nothing when it is not one.
    static std::optional<double> parseDecimal(const QString &text);
};
