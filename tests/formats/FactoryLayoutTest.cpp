#include "formats/FactoryLayout.h"

#include "formats/BankFormatTable.h"
#include "formats/FormatLayout.h"
#include "support/QtPrinters.h"

#include <QHash>

#include <gtest/gtest.h>

namespace {

const LayoutFieldNumber kColumns[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 16};

QHash<LayoutFieldNumber, QString> factoryTexts(int format)
{
    QHash<LayoutFieldNumber, QString> texts;
    for (LayoutFieldNumber n : FormatLayout(BankFormatTable::at(format)).numbers())
        texts.insert(n, FactoryLayout::text(format, n));
    return texts;
}

bool matches(int format, const QHash<LayoutFieldNumber, QString> &texts)
{
    return FactoryLayout::matches(format, [&](LayoutFieldNumber n) { return texts.value(n); });
}

} // namespace

TEST(FactoryLayout, SampleRowsHoldTheGivenValues)
{
    struct Row {
        int format;
        int values[15];
    };
    const Row rows[] = {
        {0, {42, 4, 7, 132, 85, 131, 23, 28, 33, 32, 40, 40, 75, 110, 104}},
        {2, {8, 8, 10, 131, 135, 135, 21, 27, 33, 32, 40, 46, 115, 113, 100}},
        {6, {43, 4, 5, 132, 132, 132, 20, 27, 34, 32, 40, 45, 78, 122, 115}},
        {11, {71, 46, 8, 135, 138, 134, 22, 27, 39, 33, 42, 47, 50, 73, 110}},
        {15, {92, 6, 9, 133, 133, 133, 21, 27, 33, 32, 41, 45, 30, 115, 112}},
        {19, {5, 5, 8, 133, 81, 133, 24, 29, 34, 32, 42, 42, 117, 117, 114}},
        {24, {25, 5, 10, 135, 75, 134, 21, 27, 33, 28, 39, 39, 95, 117, 115}},
        {25, {40, 3, 5, 133, 132, 132, 23, 29, 34, 32, 41, 46, 80, 105, 97}},
    };
    for (const Row &r : rows)
        for (int c = 0; c < 15; ++c)
            EXPECT_EQ(FactoryLayout::value(r.format, kColumns[c]), r.values[c])
                << "format " << r.format << " N=" << kColumns[c];

    EXPECT_EQ(FactoryLayout::value(11, 15), 73);
    EXPECT_EQ(FactoryLayout::value(11, 30), 46);
    EXPECT_EQ(FactoryLayout::value(11, 31), 32);
    EXPECT_EQ(FactoryLayout::text(11, 31), QLatin1String("32"));
    EXPECT_EQ(FactoryLayout::value(0, 15), std::nullopt);
    EXPECT_EQ(FactoryLayout::value(0, 30), std::nullopt);
    EXPECT_EQ(FactoryLayout::value(0, 17), std::nullopt);
    EXPECT_EQ(FactoryLayout::value(26, 1), std::nullopt);
    EXPECT_TRUE(FactoryLayout::text(0, 15).isEmpty());
}

TEST(FactoryLayout, EveryValueFitsItsSpinEdit)
{
    for (const BankFormat &f : BankFormatTable::rows()) {
        for (LayoutFieldNumber n : FormatLayout(f).numbers()) {
            const LayoutField *field = LayoutField::find(n);
            const std::optional<int> v = FactoryLayout::value(f.BankFormatIndex, n);
            ASSERT_TRUE(v.has_value()) << f.MenuItem.toStdString() << " N=" << n;
            EXPECT_GE(*v, field->MinValue);
            EXPECT_LE(*v, field->MaxValue) << f.MenuItem.toStdString() << " N=" << n;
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
    const Case differing[] = {
        {0, 1, "042"},  {0, 1, " 42"},  {0, 1, "42 "},  {0, 1, "+42"}, {0, 16, "105"},
        {2, 14, "125"}, {6, 14, "120"}, {11, 30, "47"}, {11, 31, ""},  {25, 16, "0"},
    };
    for (const Case &c : differing) {
        QHash<LayoutFieldNumber, QString> texts = factoryTexts(c.format);
        texts[c.n] = QLatin1String(c.text);
        EXPECT_FALSE(matches(c.format, texts)) << c.format << " N=" << c.n << " '" << c.text << "'";
    }
    EXPECT_FALSE(matches(26, {}));
}
