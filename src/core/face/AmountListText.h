#pragma once

#include <QString>
#include <QStringList>

// The amount list's texts: what counts as an amount, and the numeric order of the list.
class AmountListText
{
public:
    // Digits with at most one decimal comma, not empty, at most 17 characters (15 digits and the
    // comma, 18 without decimals).
    static bool isAmount(const QString &text);
    // The value of an amount text ("," as decimal separator).
    static double value(const QString &text);
    // The amounts in ascending value; texts that are no amount are left out.
    static QStringList sortedByValue(const QStringList &items);
    // The items in French alphabetical order (accents folded, then case); equal texts keep their order.
    static QStringList inFrenchOrder(const QStringList &items);
    // The items without the later of two texts that differ only in case, in French order.
    static QStringList withoutDuplicates(const QStringList &items);

    static constexpr int kWarnLength = 16;
    static constexpr int kMaxLength = 17;
};
