/*
 * Checks the numbering, names and limits of the layout fields against BankFormatTable. A
 * FormatLayout is built from one row of that table and answers by field number: which fields the
 * format has and in which order, the edit and settings key of each, its default and the text an
 * emptied edit takes. LayoutField holds what does not depend on the format's row, such as ranges,
 * lengths and hints. Expected values are mostly literals; the defaults test also compares with
 * FactoryLayout.
 */
#include "core/formats/FormatLayout.h"

#include "core/formats/BankFormatTable.h"
#include "core/formats/FactoryLayout.h"
#include "support/QtPrinters.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using Numbers = std::vector<LayoutFieldNumber>;

// Field 15 is left out: it belongs to the three-line shape, so the standard numbers jump from 14
// to 16.
const Numbers kStandard = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

// The name must be a menu item of the table, since the lookup result is dereferenced at once.
FormatLayout layoutOf(const char *menuItem)
{
    return FormatLayout(*BankFormatTable::byMenuItem(QLatin1String(menuItem)));
}

} // namespace

TEST(FormatLayout, StandardFormatsHaveFifteenFieldsAndCa3lEighteenInEachOrder)
{
    using O = FormatLayout::Order;
    for (const BankFormat &f : BankFormatTable::rows()) {
        // The three-line shape has its own numbers and is checked by name after the loop.
        if (f.Shape == LayoutShape::ThreeLine)
            continue;
        // A standard format gives one and the same sequence in the three orders; they part only
        // where fields 30 and 31 exist.
        for (O order : {O::Ascending, O::Load, O::Reset})
            EXPECT_EQ(FormatLayout(f).numbers(order), kStandard) << f.MenuItem.toStdString();
        EXPECT_FALSE(FormatLayout(f).has(15));
        EXPECT_FALSE(FormatLayout(f).has(30));
    }
    const FormatLayout ca3l = layoutOf("CreditAgricole3L");
    EXPECT_EQ(ca3l.numbers(O::Ascending), (Numbers{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 30, 31}));
    // Load puts 30 after 6 and 31 after 12, so each closes the horizontal or vertical run it
    // belongs to. Reset puts both right after 3.
    EXPECT_EQ(ca3l.numbers(O::Load), (Numbers{1, 2, 3, 4, 5, 6, 30, 7, 8, 9, 10, 11, 12, 31, 13, 14, 15, 16}));
    EXPECT_EQ(ca3l.numbers(O::Reset), (Numbers{1, 2, 3, 30, 31, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}));
    EXPECT_TRUE(ca3l.has(31));
    EXPECT_FALSE(ca3l.has(17));
}

TEST(FormatLayout, NamesEditsHandlersAndKeysAsGiven)
{
    struct Case {
        const char *menuItem;
        LayoutFieldNumber n;
        const char *edit;
        const char *key;
    };
    // The key cannot be worked out from the edit name, so both are pinned: for HSBC the edit is
    // Edit4BqHSBC and the key CCF4, for Kolb the edit ends in K and the key starts with BK.
    const Case cases[] = {
        {"AXA", 1, "Edit1BqAx", "Ax1"},
        {"AXA", 16, "Edit16BqAx", "Ax16"},
        {"CreditCooperatif", 16, "Edit16BqCCo", "CCo16"},
        {"CreditAgricole3L", 30, "Edit30BqCA3L", "CA3L30"},
        {"HSBC", 4, "Edit4BqHSBC", "CCF4"},
        {"SocieteGenerale_", 12, "Edit12BqSoGe_", "SoGe_12"},
        {"Kolb", 14, "Edit14BqK", "BK14"},
        {"CreditMutuel", 1, "Edit1BqCM", "CM1"},
        {"Fortis", 9, "Edit9BqFo", "Fo9"},
    };
    for (const Case &c : cases) {
        const FormatLayout layout = layoutOf(c.menuItem);
        EXPECT_EQ(layout.editName(c.n), QLatin1String(c.edit));
        EXPECT_EQ(layout.changeHandlerName(c.n), QLatin1String(c.edit) + QLatin1String("Change"));
        EXPECT_EQ(layout.settingsKey(c.n), QLatin1String(c.key));
    }
    EXPECT_EQ(FormatLayout::section(), QLatin1String("BANQUES"));
}

TEST(FormatLayout, The393EditNamesAndKeysAreUnique)
{
    // A set drops repeats, so a name shared by two fields would leave it smaller than the field
    // count.
    QSet<QString> edits, keys;
    int fields = 0;
    for (const BankFormat &f : BankFormatTable::rows()) {
        const FormatLayout layout(f);
        for (LayoutFieldNumber n : layout.numbers()) {
            ++fields;
            edits.insert(layout.editName(n));
            keys.insert(layout.settingsKey(n).toLower()); // the settings file ignores case
        }
    }
    // One three-line format with 18 fields and 25 standard ones with 15 give 18 + 25 * 15 = 393.
    EXPECT_EQ(fields, 393);
    EXPECT_EQ(edits.size(), 393);
    EXPECT_EQ(keys.size(), 393);
}

TEST(FormatLayout, LoadDefaultsAreTheFactoryValues)
{
    // Kolb 14 and 16 and CaisseEpargne 14 included: a fresh install shows every format unchanged.
    EXPECT_EQ(layoutOf("Kolb").loadDefault(14), QLatin1String("113"));
    EXPECT_EQ(layoutOf("Kolb").loadDefault(16), QLatin1String("100"));
    EXPECT_EQ(layoutOf("CaisseEpargne").loadDefault(14), QLatin1String("122"));
    for (const BankFormat &f : BankFormatTable::rows()) {
        const FormatLayout layout(f);
        for (LayoutFieldNumber n : layout.numbers())
            EXPECT_EQ(layout.loadDefault(n), FactoryLayout::text(f.BankFormatIndex, n));
        // The defaults must also pass as a whole: matches() is handed loadDefault as its source of
        // texts and has to find the factory layout in them.
        EXPECT_TRUE(FactoryLayout::matches(f.BankFormatIndex, [&](LayoutFieldNumber n) {
            return layout.loadDefault(n);
        })) << f.MenuItem.toStdString();
    }
}

TEST(FormatLayout, AnEmptiedEditBecomesZeroButEdit10BqLCL_BecomesTen)
{
    // Format and field decide together: CreditLyonnais_ gives 10 for field 10 but 0 for field 11,
    // and CreditLyonnais without the underscore gives 0 for field 10 too.
    EXPECT_EQ(layoutOf("CreditLyonnais_").emptyEditText(10), QLatin1String("10"));
    EXPECT_EQ(layoutOf("CreditLyonnais_").emptyEditText(11), QLatin1String("0"));
    EXPECT_EQ(layoutOf("CreditLyonnais").emptyEditText(10), QLatin1String("0"));
    EXPECT_EQ(layoutOf("AXA").emptyEditText(4), QLatin1String("0"));
}

TEST(LayoutField, RangesLengthsAndHintsAsGiven)
{
    struct Case {
        LayoutFieldNumber n;
        int max, maxLength;
        bool isLength;
        LayoutField::Group box;
    };
    using G = LayoutField::Group;
    // MaxLength is the digit count of the maximum: 170 needs 3, 99 and 70 need 2. Fields 13, 15
    // and 16 share the limit of 4 and 6, and only IsLength tells them apart.
    const Case cases[] = {
        {1, 99, 2, false, G::Horizontal},  {3, 99, 2, false, G::Horizontal},  {4, 170, 3, false, G::Horizontal},
        {6, 170, 3, false, G::Horizontal}, {7, 70, 2, false, G::Vertical},    {12, 70, 2, false, G::Vertical},
        {13, 170, 3, true, G::Horizontal}, {15, 170, 3, true, G::Horizontal}, {16, 170, 3, true, G::Horizontal},
        {30, 99, 2, false, G::Horizontal}, {31, 70, 2, false, G::Vertical},
    };
    for (const Case &c : cases) {
        const LayoutField *f = LayoutField::find(c.n);
        // An ASSERT, since the lines below dereference the pointer.
        ASSERT_NE(f, nullptr) << c.n;
        EXPECT_EQ(f->MinValue, 0);
        EXPECT_EQ(f->MaxValue, c.max) << c.n;
        EXPECT_EQ(f->MaxLength, c.maxLength) << c.n;
        EXPECT_EQ(f->IsLength, c.isLength) << c.n;
        EXPECT_EQ(f->Box, c.box) << c.n;
    }
    // A number without a field gives null: 17 lies in the gap between 16 and 30, and 0 comes
    // before the first field.
    EXPECT_EQ(LayoutField::find(17), nullptr);
    EXPECT_EQ(LayoutField::find(0), nullptr);
    EXPECT_EQ(LayoutField::find(9)->Hint,
              QString::fromUtf8("Distance verticale du début d'écriture de la ligne du bénéficiaire"));
    EXPECT_EQ(LayoutField::find(15)->Hint,
              QString::fromUtf8("Longueur totale de la troisième ligne de la somme en lettres"));
    // The payee row moves down to make room for words line 3.
    EXPECT_EQ(LayoutField::find(16)->Row, 3);
    EXPECT_EQ(LayoutField::find(16)->ThreeLineRow, 4);
    EXPECT_EQ(LayoutField::find(30)->ThreeLineRow, 3);
}
