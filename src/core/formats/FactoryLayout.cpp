/*
 * Looks up a format's built-in layout values by BankFormatIndex and field number, and tells
 * whether a set of texts still equals them. value is the one place that reads the numbers: text
 * turns its answer into a string, empty when there is no value, and matches compares such strings
 * field by field. Row position ties kRows to BankFormatTable; the assertion on their sizes catches
 * a missing row but not two swapped ones.
 */
#include "core/formats/FactoryLayout.h"

#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"

#include <iterator>

namespace {

// A format's factory values, fields 1..14 and 16 in that order; its menu item names the row it
// belongs to.
struct FactoryRow {
    // Plays no part in finding a value, which goes by position; rowMenuItem returns it, so the
    // order can be compared with BankFormatTable.
    const char *menuItem;
    // Field 15 is left out, so field n up to 14 sits at n - 1 and field 16 at 14: for AXA, field 1
    // is 42 and field 16 is 104.
    int values[15];
};

// One row per BankFormatIndex, in that order.
// clang-format off
constexpr FactoryRow kRows[] = {
    {"AXA",              {42,  4,  7, 132,  85, 131, 23, 28, 33, 32, 40, 40,  75, 110, 104}},
    {"BanquePopulaire",  {31,  4,  7, 133,  95, 134, 22, 28, 34, 32, 42, 42,  90, 115, 110}},
    {"Kolb",             { 8,  8, 10, 131, 135, 135, 21, 27, 33, 32, 40, 46, 115, 113, 100}},
    {"RhoneAlpes",       {45, 10, 10, 131, 133, 133, 21, 27, 33, 32, 40, 46,  75, 116, 113}},
    {"ScalbertDupont",   {40,  5,  8, 132, 132, 132, 20, 27, 32, 32, 40, 45,  75, 105, 110}},
    {"BNP",              {47,  5,  5, 132,  87, 130, 22, 28, 34, 32, 45, 45,  72, 115, 114}},
    {"CaisseEpargne",    {43,  4,  5, 132, 132, 132, 20, 27, 34, 32, 40, 45,  78, 122, 115}},
    {"Caixa",            { 5,  5,  7, 134, 131, 131, 25, 30, 34, 34, 43, 47, 117, 117, 115}},
    {"CIC",              {27,  5,  8, 132, 131, 131, 19, 26, 32, 31, 40, 45,  86, 110, 105}},
    {"CreditAgricole",   {30,  6, 10, 129, 135, 135, 22, 28, 34, 32, 42, 48,  88, 115, 110}},
    {"CreditAgricole_",  {40, 10, 10, 135,  73, 137, 22, 28, 33, 25, 43, 43,  75, 111, 108}},
    {"CreditAgricole3L", {71, 46,  8, 135, 138, 134, 22, 27, 39, 33, 42, 47,  50,  73, 110}},
    {"CreditCooperatif", { 5,  5,  5, 132,  80, 132, 21, 27, 34, 29, 37, 37, 116, 115, 114}},
    {"CreditLyonnais",   {10, 10, 10, 133, 133, 133, 22, 28, 34, 32, 43, 49, 110, 112, 114}},
    {"CreditLyonnais_",  { 8,  8,  8, 130,  85, 134, 22, 29, 35, 34, 43, 43, 115, 114, 112}},
    {"CreditMaritime",   {92,  6,  9, 133, 133, 133, 21, 27, 33, 32, 41, 45,  30, 115, 112}},
    {"CreditMutuel",     {45, 10, 10, 131, 133, 133, 21, 27, 33, 34, 42, 46,  75, 122, 107}},
    {"CreditNord",       { 3,  3,  3, 132, 132, 132, 17, 25, 32, 30, 40, 45, 120, 120, 119}},
    {"Fortis",           { 3,  3,  6, 130,  90, 132, 23, 29, 35, 32, 43, 43, 120, 120, 117}},
    {"HSBC",             { 5,  5,  8, 133,  81, 133, 24, 29, 34, 32, 42, 42, 117, 117, 114}},
    {"LaBanquePostale",  {45,  5, 10, 132, 133, 133, 23, 28, 34, 33, 41, 47,  75, 110, 105}},
    {"Lyonnaise",        {47,  5,  8, 130, 130, 130, 20, 28, 34, 34, 42, 48,  75, 110, 117}},
    {"Neuflize",         {54,  5,  8, 130,  68, 120, 17, 23, 32, 32, 41, 41,  67, 115, 110}},
    {"SocieteGenerale",  {24,  5, 10, 130, 135, 135, 21, 27, 33, 29, 39, 45,  99, 107, 115}},
    {"SocieteGenerale_", {25,  5, 10, 135,  75, 134, 21, 27, 33, 28, 39, 39,  95, 117, 115}},
    {"CESU",             {40,  3,  5, 133, 132, 132, 23, 29, 34, 32, 41, 46,  80, 105,  97}},
};
// clang-format on
static_assert(std::size(kRows) == BankFormatTable::Count, "every format row has its factory layout");

// The third words line of CreditAgricole3L.
constexpr int kThreeLine15 = 73;
// The same number as field 2 of that format's row, but held separately, so changing one leaves the
// other as it was.
constexpr int kThreeLine30 = 46;
constexpr int kThreeLine31 = 32;

} // namespace

std::optional<int> FactoryLayout::value(int formatIndex, LayoutFieldNumber number)
{
    const BankFormat *format = BankFormatTable::byIndex(formatIndex);
    if (!format)
        return std::nullopt;
    // Only fields 15, 30 and 31 are answered here; other numbers go on to the format's row below.
    if (format->Shape == LayoutShape::ThreeLine) {
        switch (number) {
        case 15:
            return kThreeLine15;
        case 30:
            return kThreeLine30;
        case 31:
            return kThreeLine31;
        default:
            break;
        }
    }
    if (number >= 1 && number <= 14)
        return kRows[formatIndex].values[number - 1];
    if (number == 16)
        return kRows[formatIndex].values[14];
    // Reached, for instance, by field 15 of a format that is not ThreeLine.
    return std::nullopt;
}

QString FactoryLayout::rowMenuItem(int formatIndex)
{
    return BankFormatTable::byIndex(formatIndex) ? QString::fromLatin1(kRows[formatIndex].menuItem) : QString();
}

QString FactoryLayout::text(int formatIndex, LayoutFieldNumber number)
{
    const std::optional<int> v = value(formatIndex, number);
    return v ? QString::number(*v) : QString();
}

// Compares texts, not numbers, so "042" differs from "42", and stops at the first difference. A
// field without a factory value matches only an empty text, and an unknown index gives false
// without calling textOf.
bool FactoryLayout::matches(int formatIndex, const std::function<QString(LayoutFieldNumber)> &textOf)
{
    const BankFormat *format = BankFormatTable::byIndex(formatIndex);
    if (!format)
        return false;
    for (LayoutFieldNumber n : FormatLayout(*format).numbers(FormatLayout::Order::Reset))
        if (textOf(n) != text(formatIndex, n))
            return false;
    return true;
}
