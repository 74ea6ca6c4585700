#pragma once

#include "values/PrintPlacement.h"

#include <QString>

#include <array>
#include <map>
#include <optional>

struct BankFormat;

// One cheque as it stands at one moment: what the face shows and what the areas around it add.
// Printing, the journal, the stub, the letter header and the series read the cheque from it,
// never from the window's controls, so that each of them sees the same cheque.
struct ChequeDraft {
    // The format and account it is drawn on; no format while none is chosen.
    const BankFormat *format = nullptr;
    QString formatName; // the display name over the cheque
    int account = 0;    // 1 to 9; 0 while no account is checked
    QString accountNumber;
    QString chequeNumber; // the number it prints under, before the advance

    QString amountText;    // the amount as typed
    QString amountFigures; // grouped by thousands: printed, journaled, on the stub
    QString headerAmount;  // the grouped amount the letter header names
    QString starFill;      // the stars printed after the figures
    std::array<QString, 3> wordsLines;
    QString currencySingular; // the currency unit after the stub's amount
    QString currencyPlural;

    // The payee as typed (without the fill the program added), and as the page draws it.
    QString payeeAsTyped;
    QString payeeAsPrinted;
    // The copy kept of what the user typed or picked, at most 150 characters: what the stub names.
    QString payeeCopy;
    // While a series runs, the payee of its line, whole: what the journal names then.
    std::optional<QString> seriesPayee;
    // The fill after the payee: none of the choices checked, no fill, stars, the payee's own fill.
    enum class PayeeFill { Unset, None, Stars, Line };
    PayeeFill payeeFill = PayeeFill::Unset;

    QString place;
    QString date;
    QString placeAndDate; // "À <place>, le <date>"

    QString optionalLine; // the journal's optional line

    struct Stub {
        bool shown = false;
        bool date = false, payee = false, amount = false; // the stub's own fields that print
        std::array<QString, 3> lines;
        bool operator==(const Stub &) const = default;
    };
    Stub stub;

    // The extras that print with the cheque.
    bool signature = false;
    bool slantedLabel = false;

    // The printed fonts: the system's sans face at its fixed sizes, or the chosen face at the
    // sizes the words were measured with.
    struct Fonts {
        bool systemFace = false;
        QString family;
        int words = 0, payee = 0, figures = 0, placeDate = 0;
        bool operator==(const Fonts &) const = default;
    };
    Fonts fonts;

    PrintPlacement placement;

    // The layout of the cheque's format as its edits hold it, by field number (millimetres from
    // the cheque's edges, and the lengths of its lines); a text that is no whole number is kept
    // as it is, for the print to name it.
    struct Layout {
        std::map<int, QString> texts;
        // The field's millimetres; nothing when the format has no such field or its text is no
        // whole number.
        std::optional<int> millimetres(int field) const;
        bool operator==(const Layout &) const = default;
    };
    Layout layout;

    // The amount in figures as the page draws it, between its stars.
    QString printedFigures() const;
    // The payee the journal names.
    QString journalPayee() const { return seriesPayee.value_or(payeeCopy); }

    bool operator==(const ChequeDraft &) const = default;
};
