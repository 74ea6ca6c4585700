#pragma once

#include <QString>

#include <optional>

// The words the amount line uses for its currency (the "Monnaie" tab), with their defaults.
struct CurrencyWording {
    QString unitSingular = QStringLiteral("euro");     // EditMonaieSingul, [SHOW] UMonaie
    QString unitPlural = QStringLiteral("euros");      // EditMonaiePluriel, [SHOW] UMonaieS
    QString centsSingular = QStringLiteral("centime"); // Edit100MonaieSingul, [SHOW] U100Monaie
    QString centsPlural = QStringLiteral("centimes");  // Edit100MonaiePluriel, [SHOW] U100MonaieS
    QString preposition = QStringLiteral("d'");        // EditDoro, [SHOW] Preposition

    static constexpr int WordLimit = 20;
    static constexpr int PrepositionLimit = 3;

    // AmountUnitWord: a blank and the singular word for an integer part of 0 or 1, else the
    // plural; cut to 20 characters blank included. integerPart holds digits only.
    QString MonaieUnite(const QString &integerPart) const;
    // AmountCentsWord: a blank and the singular word when the decimals are worth one hundredth
    // (one thousandth in three-decimal mode), else the plural.
    QString MonaieUnite2(const QString &decimals) const;
};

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
