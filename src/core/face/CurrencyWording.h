#pragma once

#include <QString>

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
