#pragma once

#include "values/BankFormat.h"

#include <QString>
#include <QStringList>
#include <QAnyStringView>

#include <array>
#include <optional>
#include <span>
#include <vector>

// A letter tab of PageCtrlBase and the format tabs of its page control, in tab order.
struct LetterTabGroup {
    QString LetterTab;
    QString Caption;
    QString PageControl;
    std::vector<int> Formats; // BankFormatIndex values, in the page control's tab order
};

// The fixed table of the 26 bank cheque formats, compiled into the program.
class BankFormatTable
{
public:
    static constexpr int Count = 26;
    // [CHOIX BANQUE] Banque: 1 = no format (BqDefaut), BankFormatIndex + 2 otherwise.
    static constexpr int NoFormatChoice = 1;
    // The format menu starts its second column at this index (CreditLyonnais).
    static constexpr int SecondMenuColumnStart = 13;

    static const std::array<BankFormat, Count> &rows();
    // Asserts 0 <= index < Count.
    static const BankFormat &at(int index);
    static const BankFormat *byIndex(int index);
    static const BankFormat *byMenuItem(QAnyStringView menuItem);
    static const BankFormat *byFormatTab(QAnyStringView formatTab);
    static const BankFormat *byNomsKey(QAnyStringView nomsKey);
    static const BankFormat *byChoixKey(QAnyStringView choixKey);

    // The value of [CHOIX BANQUE] Banque for the checked format, or for none.
    static int choiceValue(std::optional<int> formatIndex);
    // The format a stored Banque value selects: only its low 8 bits count; 2..27 select a format,
    // anything else none.
    static std::optional<int> formatFromChoiceValue(int stored);

    // The rows in the order of their layout tabs: letter tab by letter tab, CESU last.
    static const std::array<const BankFormat *, Count> &inTabOrder();
    // The rows in the order in which the print dispatch tests their menu items.
    static const std::array<const BankFormat *, Count> &inPrintOrder();
    // The rows in the order in which the settings load and save take their layouts.
    static const std::array<const BankFormat *, Count> &inSettingsOrder();

    // The letter tabs A, B, C, F, H, L, S in PageCtrlBase order (OngletCESU follows them), each
    // with the formats whose LetterTab it is, in tab order.
    static const std::vector<LetterTabGroup> &letterTabs();
    // The letter tabs of these rows: each one a row names, in the tab order of its first format,
    // captioned with its name's letter and holding its rows' page control.
    static std::vector<LetterTabGroup> letterTabsOf(std::span<const BankFormat> rows);
};
