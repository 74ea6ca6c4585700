/*
 * Turns one format's table row into the facts its layout fields need: which numbers exist, in
 * which order, and the edit, handler and settings names made from them. has() relies on numbers(),
 * and changeHandlerName() on editName(), so the names stay in step. The object keeps only a
 * pointer to the format, which must outlive it.
 */
#include "core/formats/FormatLayout.h"

#include "core/formats/FactoryLayout.h"

#include <algorithm>

std::vector<LayoutFieldNumber> FormatLayout::numbers(Order order) const
{
    // 15, 30 and 31 belong to the third line of the amount in words, so has() denies them for the
    // other shapes.
    if (m_format->Shape != LayoutShape::ThreeLine)
        return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};
    switch (order) {
    case Order::Load:
        return {1, 2, 3, 4, 5, 6, 30, 7, 8, 9, 10, 11, 12, 31, 13, 14, 15, 16};
    case Order::Reset:
        return {1, 2, 3, 30, 31, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16};
    case Order::Ascending:
        break;
    }
    return {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 30, 31};
}

bool FormatLayout::has(LayoutFieldNumber number) const
{
    const std::vector<LayoutFieldNumber> all = numbers();
    return std::find(all.begin(), all.end(), number) != all.end();
}

QString FormatLayout::editName(LayoutFieldNumber number) const
{
    return QStringLiteral("Edit") + QString::number(number) + QStringLiteral("Bq") + m_format->SpinSuffix;
}

QString FormatLayout::changeHandlerName(LayoutFieldNumber number) const
{
    return editName(number) + QStringLiteral("Change");
}

QString FormatLayout::settingsKey(LayoutFieldNumber number) const
{
    return m_format->BanquesPrefix + QString::number(number);
}

QString FormatLayout::loadDefault(LayoutFieldNumber number) const
{
    return FactoryLayout::text(m_format->BankFormatIndex, number);
}

QString FormatLayout::emptyEditText(LayoutFieldNumber number) const
{
    // Field 10 is the height of the amount in figures, the one field whose empty text depends on
    // the format.
    if (number == 10)
        return QString::number(m_format->EmptyFiguresTop);
    return QStringLiteral("0");
}
