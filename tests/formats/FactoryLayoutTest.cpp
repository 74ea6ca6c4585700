/*
 * Checks the factory layout values of the cheque formats against a literal table, against the
 * limits of their input fields, and against the comparison that tells whether a set of texts still
 * equals the factory one. Values are looked up by format index and field number, and each format's
 * own list of field numbers comes from FormatLayout. The literal table is written out
 * independently of that list, while the other tests walk the list, so they follow a format that
 * has additional fields.
 */
#include "core/formats/FactoryLayout.h"

#include "core/formats/BankFormatTable.h"
#include "core/formats/FormatLayout.h"
#include "support/QtPrinters.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

// Field numbers in the order of the values in a FactoryRow: position 13 is N=14, but position 14
// is N=16, because 15 is skipped. Both arrays must keep the same length and order.
const LayoutFieldNumber kColumns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

// Builds the unedited state of a format, holding one text for each field number its layout lists.
QHash<LayoutFieldNumber, QString> factoryTexts(int format)
{
    QHash<LayoutFieldNumber, QString> texts;
    for (LayoutFieldNumber n : FormatLayout(BankFormatTable::at(format)).numbers())
        texts.insert(n, FactoryLayout::text(format, n));
    return texts;
}

// Feeds the map to FactoryLayout::matches through a callback. QHash::value returns an empty string
// for an absent number, so a missing field is compared as empty text and adds no entry.
bool matches(int format, const QHash<LayoutFieldNumber, QString> &texts)
{
    return FactoryLayout::matches(format, [&](LayoutFieldNumber n) { return texts.value(n); });
}

} // namespace

TEST(FactoryLayout, EveryRowHoldsItsGivenValues)
{
    struct FactoryRow {
        int format;
        const char *menuItem;
        int values[15];
    };
    // Index, format, then N = 1 to 14 and 16.
    const FactoryRow kFactory[] = {
        {0, "AXA", {42, 4, 7, 132, 85, 131, 23, 28, 33, 32, 40, 40, 75, 110, 104}},
        {1, "BanquePopulaire", {31, 4, 7, 133, 95, 134, 22, 28, 34, 32, 42, 42, 90, 115, 110}},
        {2, "Kolb", {8, 8, 10, 131, 135, 135, 21, 27, 33, 32, 40, 46, 115, 113, 100}},
        {3, "RhoneAlpes", {45, 10, 10, 131, 133, 133, 21, 27, 33, 32, 40, 46, 75, 116, 113}},
        {4, "ScalbertDupont", {40, 5, 8, 132, 132, 132, 20, 27, 32, 32, 40, 45, 75, 105, 110}},
        {5, "BNP", {47, 5, 5, 132, 87, 130, 22, 28, 34, 32, 45, 45, 72, 115, 114}},
        {6, "CaisseEpargne", {43, 4, 5, 132, 132, 132, 20, 27, 34, 32, 40, 45, 78, 122, 115}},
        {7, "Caixa", {5, 5, 7, 134, 131, 131, 25, 30, 34, 34, 43, 47, 117, 117, 115}},
        {8, "CIC", {27, 5, 8, 132, 131, 131, 19, 26, 32, 31, 40, 45, 86, 110, 105}},
        {9, "CreditAgricole", {30, 6, 10, 129, 135, 135, 22, 28, 34, 32, 42, 48, 88, 115, 110}},
        {10, "CreditAgricole_", {40, 10, 10, 135, 73, 137, 22, 28, 33, 25, 43, 43, 75, 111, 108}},
        {11, "CreditAgricole3L", {71, 46, 8, 135, 138, 134, 22, 27, 39, 33, 42, 47, 50, 73, 110}},
        {12, "CreditCooperatif", {5, 5, 5, 132, 80, 132, 21, 27, 34, 29, 37, 37, 116, 115, 114}},
        {13, "CreditLyonnais", {10, 10, 10, 133, 133, 133, 22, 28, 34, 32, 43, 49, 110, 112, 114}},
        {14, "CreditLyonnais_", {8, 8, 8, 130, 85, 134, 22, 29, 35, 34, 43, 43, 115, 114, 112}},
        {15, "CreditMaritime", {92, 6, 9, 133, 133, 133, 21, 27, 33, 32, 41, 45, 30, 115, 112}},
        {16, "CreditMutuel", {45, 10, 10, 131, 133, 133, 21, 27, 33, 34, 42, 46, 75, 122, 107}},
        {17, "CreditNord", {3, 3, 3, 132, 132, 132, 17, 25, 32, 30, 40, 45, 120, 120, 119}},
        {18, "Fortis", {3, 3, 6, 130, 90, 132, 23, 29, 35, 32, 43, 43, 120, 120, 117}},
        {19, "HSBC", {5, 5, 8, 133, 81, 133, 24, 29, 34, 32, 42, 42, 117, 117, 114}},
        {20, "LaBanquePostale", {45, 5, 10, 132, 133, 133, 23, 28, 34, 33, 41, 47, 75, 110, 105}},
        {21, "Lyonnaise", {47, 5, 8, 130, 130, 130, 20, 28, 34, 34, 42, 48, 75, 110, 117}},
        {22, "Neuflize", {54, 5, 8, 130, 68, 120, 17, 23, 32, 32, 41, 41, 67, 115, 110}},
        {23, "SocieteGenerale", {24, 5, 10, 130, 135, 135, 21, 27, 33, 29, 39, 45, 99, 107, 115}},
        {24, "SocieteGenerale_", {25, 5, 10, 135, 75, 134, 21, 27, 33, 28, 39, 39, 95, 117, 115}},
        {25, "CESU", {40, 3, 5, 133, 132, 132, 23, 29, 34, 32, 41, 46, 80, 105, 97}},
    };
    for (const FactoryRow &r : kFactory) {
        // Ties the index to the expected row before its numbers are compared. The assertion is
        // fatal because, with shifted rows, every later comparison would be against the wrong
        // format.
        ASSERT_EQ(BankFormatTable::at(r.format).MenuItem, QLatin1String(r.menuItem));
        for (int c = 0; c < 15; ++c) {
            EXPECT_EQ(FactoryLayout::value(r.format, kColumns[c]), r.values[c]) << r.menuItem << " N=" << kColumns[c];
            EXPECT_EQ(FactoryLayout::text(r.format, kColumns[c]), QString::number(r.values[c]));
        }
    }

    // Fields 15, 30 and 31 lie outside the shared columns. Format 11 has values for them, whereas
    // format 0 yields nullopt for 15 and 30.
    EXPECT_EQ(FactoryLayout::value(11, 15), 73);
    EXPECT_EQ(FactoryLayout::value(11, 30), 46);
    EXPECT_EQ(FactoryLayout::value(11, 31), 32);
    EXPECT_EQ(FactoryLayout::text(11, 31), QLatin1String("32"));
    EXPECT_EQ(FactoryLayout::value(0, 15), std::nullopt);
    EXPECT_EQ(FactoryLayout::value(0, 30), std::nullopt);
    EXPECT_EQ(FactoryLayout::value(0, 17), std::nullopt);
    // Index 26 is one past the last row, 25, and must give nullopt even for field 1, which each
    // row has.
    EXPECT_EQ(FactoryLayout::value(26, 1), std::nullopt);
    // Where value has nothing to return, text gives an empty string.
    EXPECT_TRUE(FactoryLayout::text(0, 15).isEmpty());
}

TEST(FactoryLayout, EveryValueFitsItsSpinEdit)
{
    for (const BankFormat &f : BankFormatTable::rows()) {
        for (LayoutFieldNumber n : FormatLayout(f).numbers()) {
            const LayoutField *field = LayoutField::find(n);
            // Looks up by the row's own BankFormatIndex, not by its position in the loop.
            const std::optional<int> v = FactoryLayout::value(f.BankFormatIndex, n);
            // Must stay fatal: the lines below dereference the optional, which is undefined when
            // it is empty.
            ASSERT_TRUE(v.has_value()) << f.MenuItem.toStdString() << " N=" << n;
            EXPECT_GE(*v, field->MinValue);
            EXPECT_LE(*v, field->MaxValue) << f.MenuItem.toStdString() << " N=" << n;
            // The length limit counts characters and is separate from the numeric range: 132 needs
            // three.
            EXPECT_LE(FactoryLayout::text(f.BankFormatIndex, n).size(), field->MaxLength);
        }
    }
}

TEST(FactoryLayout, MatchesComparesTextsExactly)
{
    for (int format = 0; format < BankFormatTable::Count; ++format)
        EXPECT_TRUE(matches(format, factoryTexts(format))) << format;

    struct Case {
        int format;
        LayoutFieldNumber n;
        const char *text;
    };
    // Each entry changes one field. For format 0, field 1 is 42, so "042", " 42" and "+42" denote
    // the same number yet must not match, which rules out comparing parsed integers. Others change
    // the number itself, such as 104 to "105", or clear the field.
    const Case differing[] = {
        {0, 1, "042"},  {0, 1, " 42"},  {0, 1, "42 "},  {0, 1, "+42"}, {0, 16, "105"},
        {2, 14, "125"}, {6, 14, "120"}, {11, 30, "47"}, {11, 31, ""},  {25, 16, "0"},
    };
    for (const Case &c : differing) {
        // A fresh set for each case keeps earlier changes from piling up, so a mismatch can come
        // only from the field under test.
        QHash<LayoutFieldNumber, QString> texts = factoryTexts(c.format);
        texts[c.n] = QLatin1String(c.text);
        EXPECT_FALSE(matches(c.format, texts)) << c.format << " N=" << c.n << " '" << c.text << "'";
    }
    // An unknown format must not match merely because there are no fields to compare.
    EXPECT_FALSE(matches(26, {}));
}
