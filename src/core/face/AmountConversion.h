#pragma once

#include "core/face/CurrencyWording.h"
#include "values/AmountDecimals.h"

#include <QString>

// The amount in figures turned into the complete words line of the cheque (EditPioche), the
// printed figure (EditCurrency) and the amount field as it reads after a conversion. Pure: the
// options are what the window reads from its controls; the caller shows the refusal and keeps
// the print button hidden unless the result is Converted.
class AmountConversion
{
public:
    struct Options {
        AmountDecimals decimals = AmountDecimals::Two; // cb3decimal / cbNoDecimal
        bool belgianWords = false;                     // RbBelgicisme
        bool upperCase = true;                         // cbFontMaj
        CurrencyWording wording;
        bool noFormatChosen = false; // home item BqDefaut checked: the bank choice opens instead
    };

    enum class Status {
        Converted,
        NoFormatChosen,  // nothing converted; the caller opens the bank choice
        EmptyAmount,     // EmptyAmountMessage, after sound cue JoueSon000
        Overflow,        // overflowMessage() box (error icon, OverflowCaption), then the overflow state
        InvalidDecimals, // decimals that are not digits or more than the mode allows: invalidDecimalsMessage
    };

    struct Result {
        Status status = Status::EmptyAmount;
        // The amount after the normalisation of its decimals (12,0 -> 12, 12,5 -> 12,50): the
        // text the conversion read, and the one the franc line is computed from.
        QString normalisedAmount;
        QString integerPart; // EditNoVirgule
        QString unitWord;    // AmountUnitWord
        QString centsWord;   // AmountCentsWord
        // Set only when Converted:
        QString wordsLine;               // EditPioche: "***" words currency [" et" words hundredths] NBSP "***"
        QString grouped;                 // EditCurrency and edtSom
        QString amountField;             // EditSaisieSomme after the conversion: the figure without its "."
        bool amountHadSeparator = false; // chooses between the two overflow texts
        int allowedDecimals = 2;         // InvalidDecimals: what the mode allows

        bool converted() const { return status == Status::Converted; }
        // The refusal text to show, empty when converted or when no format is chosen.
        QString message() const;
        QString caption() const;
    };

    static inline const QString EmptyAmountMessage = QStringLiteral("Veuillez entrer un nombre d'abord !");
    static inline const QString OverflowCaption = QStringLiteral("Dépassement de capacité");
    static inline const QString OverflowWithSeparator = QStringLiteral("EconvertError #1");
    static inline const QString OverflowWithoutSeparator = QStringLiteral("EconvertError #2");
    static inline const QString InvalidDecimalsCaption = QStringLiteral("Montant refusé...");
    static QString invalidDecimalsMessage(int allowedDecimals);
    // The overflow state (WarnCapa10): the text of Label8 and of its information dialog.
    static inline const QString OverflowLabel = QStringLiteral("DÉPASSEMENT DE CAPACITÉ");
    static inline const QString OverflowNotice =
        QStringLiteral("DÉPASSEMENT DE CAPACITÉ\r\n\r\nLa capacité de Quillane est de DEUX MILLIARDS et quelques...");
    // Ends the words line: a non-breaking space (0xA0) and three stars.
    static inline const QString EndSign = QStringLiteral("\u00A0***");

    // amountText is the amount field's text: digits and at most one ",".
    static Result Convertir(const QString &amountText, const Options &options);

    // Zero decimals dropped (12, 12,0 12,00 -> 12; 12,000 in three-decimal mode) and short
    // decimals padded (12,5 -> 12,50, or 12,500 in three-decimal mode).
    static QString normaliseDecimals(const QString &amount, AmountDecimals decimals);
    // Nothing but digits after the first ",": what normaliseDecimals may work on.
    static bool decimalsAreDigits(const QString &amount);
    // Digits only, and no more of them than the mode holds once zero extra decimals are dropped:
    // anything else is refused whole, never normalised (12,001 is not 12).
    static bool decimalsCanBeNormalised(const QString &amount, AmountDecimals decimals);
    // Case rule of EditPioche: all upper case, or lower case with the first letter after "*** "
    // a capital; only a-z and A-Z change.
    static QString applyLetterCase(const QString &line, bool upperCase);
    // Hyphens between tens and units, "quatre-vingts millions", "trois cents millions", no
    // blank after "d'"; then the case rule again.
    static QString HyphenateAmountWords(const QString &line, bool upperCase);

    // After the split: a line that begins with "-" gives it to the line above.
    static void MoveLeadingHyphenUp(QString &label8, QString &label9, QString &label10, bool threeLines);
    // Seven stars after line 1 when it holds no "mille" and line 2 begins with "euros".
    static void addSevenStars(QString &label8, const QString &label9);
    // Decimals for nine- and ten-digit amounts: what the amount field gets when it lost the end
    // of its decimals; the field unchanged otherwise.
    static QString AddDecMilliard(const QString &amountField, const QString &grouped, const QString &integerPart,
                                  AmountDecimals decimals);
};
