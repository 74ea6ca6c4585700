#pragma once

#include "core/formats/LayoutField.h"
#include "values/BankFormat.h"

#include <QString>

#include <vector>

// The layout of one bank format: which field numbers it has, the names of their spin edits and
// handlers, and their keys in [BANQUES]. The values themselves live in the spin edits' texts.
class FormatLayout
{
public:
    // Ascending: 1..16, 30, 31 (the save at close). Load: CreditAgricole3L reads 1..6, 30,
    // 7..12, 31, 13..16. Reset: CreditAgricole3L writes and tests 1, 2, 3, 30, 31, 4..16.
    // The other formats use 1..14, 16 in every order.
    enum class Order { Ascending, Load, Reset };

    explicit FormatLayout(const BankFormat &format) : m_format(&format) {}

    static QString section() { return QStringLiteral("BANQUES"); }

    const BankFormat &format() const { return *m_format; }
    std::vector<LayoutFieldNumber> numbers(Order order = Order::Ascending) const;
    bool has(LayoutFieldNumber number) const;

    QString editName(LayoutFieldNumber number) const;          // Edit<N>Bq<SpinSuffix>
    QString changeHandlerName(LayoutFieldNumber number) const; // Edit<N>Bq<SpinSuffix>Change
    QString settingsKey(LayoutFieldNumber number) const;       // <BanquesPrefix><N>
    // The text the settings load puts into the edit when the key is missing: the factory
    // value, so that a fresh install prints at the factory positions and shows no change.
    QString loadDefault(LayoutFieldNumber number) const;
    // What the change handler puts back into an emptied edit: "10" for Edit10BqLCL_, else "0".
    QString emptyEditText(LayoutFieldNumber number) const;

private:
    const BankFormat *m_format;
};
