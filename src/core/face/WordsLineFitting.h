#pragma once

#include "values/AmountDecimals.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// Splits the complete words line over the lines of the bank format by measured width, refuses
// the print when it does not fit, and closes the free space with tags: stars after the words,
// tags after the payee, and the stars printed after the amount in figures (StarFill).
class WordsLineFitting
{
public:
    // Width in pixels of a text at 100 pixels to the inch.
    using TextWidth = std::function<int(const QString &)>;

    struct Measures {
        TextWidth wrap;   // the splitting memos: words font, regular
        TextWidth words;  // the words lines Label8 to Label10: words font, bold
        TextWidth payee;  // the payee field, regular
        TextWidth figure; // the amount in figures, bold
    };

    // The measures of the cheque face's fonts: "MS Sans Serif" 9, 12 and 14 with the default
    // font, else the chosen font with the sizes of the words lines, the payee and the figure.
    static Measures faceMeasures(bool defaultFont, const QString &chosenFontName, int wordsSize, int payeeSize,
                                 int figureSize);

    // Line lengths of the checked format in whole millimetres (layout fields 13, 14, 15, 16).
    struct Layout {
        quint16 line1 = 0;
        quint16 line2 = 0;
        quint16 line3 = 0; // CreditAgricole3L only
        quint16 payee = 0;
        bool threeLines = false; // CreditAgricole3L
    };

    // The payee fill modes: rbTagsChars, rbTags, rbTagsLine.
    enum class PayeeTags { IdenticalChars, None, FollowingText };

    struct Input {
        QString wordsLine; // mStokLines123: the words line as the conversion built it
        Layout layout;
        bool formatChosen = true;
        QString payee; // EditBeneficiaire, tags already added included
        PayeeTags payeeTags = PayeeTags::IdenticalChars;
        QString amountField; // EditSaisieSomme
        QString grouped;     // EditCurrency
        AmountDecimals decimals = AmountDecimals::Two;
    };

    struct Output {
        QString label8, label9, label10;
        // The words do not fit: warn (overflowMessage) and hide the print button.
        bool overflow = false;
        // The overflow comes from the figure, whose characters measure under a millimetre.
        bool figureUnmeasurable = false;
        // The fills ran (a payee is typed and a format chosen); the fields below are set only then.
        bool filled = false;
        QString payee;
        // Shown or hidden by the fills; nothing means unchanged.
        std::optional<bool> label8Shown, label9Shown, label10Shown;
        QString lengthCaption1, lengthCaption2, lengthCaption3; // lblCTRL_L1 to lblCTRL_L3
        QString payeeCaption;                                   // lblCTRL_LBenef, empty when unchanged
        QString amountField;                                    // "0" becomes "0,00" ("0,000", or "0")
        std::optional<QString> starFill;                        // StarFill when recomputed
        std::optional<QString> labelCurrency;                   // LabelCurrency when it changes
    };

    // GetTo3Lines with DonneMMClick and SizeChampSCMM.
    static Output fit(const Input &input, const Measures &measures);

    struct Split {
        QString label8, label9, label10;
        bool overflow = false;
    };
    static Split GetTo3Lines(const QString &wordsLine, const Layout &layout, const TextWidth &wrap);

    // The visual lines of a word-wrapping edit of that inner width: a break after the last
    // blank that keeps the line within the width (the blank stays at the end of the line), a
    // word wider than the width cut at the width.
    static QStringList wrapLines(const QString &text, int width, const TextWidth &measure);

    // Stars appended until the measured length reaches the length in millimetres.
    static QString fillLine(const QString &line, quint16 length, const TextWidth &words);
    // Blank and stars appended until the payee's measured length passes the length.
    static QString Ajout_Tags_Beneficiaire(const QString &payee, quint16 length, const TextWidth &measure);
    // The payee's own text repeated after it, up to the length minus 5 millimetres.
    static QString Ajout_TagsLettres_Beneficiaire(const QString &payee, quint16 length, const TextWidth &measure);

    struct Stars {
        QString amountField;
        std::optional<QString> starFill;
        std::optional<QString> labelCurrency;
        // The figure's characters measure under a millimetre: no star count; refuse the print.
        bool unmeasurable = false;
    };
    // SizeChampSCMM: the stars after the amount in figures, up to 27 mm, at most 20.
    static Stars SizeChampSCMM(const QString &amountField, const QString &grouped, AmountDecimals decimals,
                               const TextWidth &figure);

    // The warning shown when the words do not fit (sizeText: the words size box's text).
    static QString overflowMessage(const QString &sizeText, const QString &fontName);
    // The warning shown when the figure's stars cannot be counted (sizeText: the figure's size box).
    static QString unmeasurableFigureMessage(const QString &sizeText, const QString &fontName);

    // Wrap width of a splitting memo: mm * 407 / 100 pixels.
    static int MillimetresToPixels(int mm);
    // Measured length: 100 pixels to the inch, (w mod 65536) * 254 / 1000 millimetres.
    static quint16 PixelsToMillimetres(int pixels);
    // The memo's text area is a little narrower than its outer width.
    static constexpr int MemoInnerMargin = 6;
    static inline const QString EndSign = QStringLiteral("\u00A0***");
};
