/*
 * Checks the slots that pair a bank format with one of its accounts, and the settings key names
 * built from them. The tests cover which pairs exist, how a key is put together for the stub and
 * back sections, and that keys within a section never clash. Key names come from a prefix held in
 * the bank format table, so several tests compare slots against its rows. A pair that does not
 * exist is an empty optional, which key naming must accept.
 */
#include "core/stub_back/AccountSlot.h"

#include "core/formats/BankFormatTable.h"
#include "support/QtPrinters.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

using Section = AccountSlot::Section;

// The menu item must name a row of the table, since the lookup result is dereferenced at once; the
// account may be out of range, which shows as an empty optional.
std::optional<AccountSlot> slotOf(const char *menuItem, int account)
{
    return AccountSlot::make(BankFormatTable::byMenuItem(QLatin1String(menuItem))->BankFormatIndex, account);
}

} // namespace

TEST(AccountSlot, NinetySlotsOneFormatAndAccountEach)
{
    const auto &slots = AccountSlot::all();
    ASSERT_EQ(slots.size(), size_t(AccountSlot::Count));
    // Duplicate pairs collapse in the set, so a size equal to the slot count proves that each pair
    // occurs once.
    QSet<QPair<int, int>> seen;
    for (const AccountSlot &s : slots) {
        EXPECT_GE(s.account(), 1);
        EXPECT_LE(s.account(), s.format().AccountCount);
        seen.insert({s.formatIndex(), s.account()});
    }
    EXPECT_EQ(seen.size(), AccountSlot::Count);
    // The ends pin the order of the list: it starts at format 0, account 1 and finishes at format
    // 25, account 3.
    EXPECT_EQ(slots.front(), *AccountSlot::make(0, 1));
    EXPECT_EQ(slots.back(), *AccountSlot::make(25, 3));
}

TEST(AccountSlot, ExistsOnlyForAnAccountOfTheFormat)
{
    struct Case {
        std::optional<int> format;
        int account;
        bool exists;
    };
    // Accounts count from 1 up to the format's own number: format 0 takes 3 but not 4 or 0, and
    // format 24 takes 9 but not 10. Format 26 lies just past that of the last slot, and both a
    // missing and a negative format give no slot.
    const Case cases[] = {
        {std::nullopt, 1, false},
        {0, 1, true},
        {0, 3, true},
        {0, 4, false},
        {0, 0, false},
        {23, 9, true},
        {24, 9, true},
        {24, 10, false},
        {22, 4, false},
        {26, 1, false},
        {-1, 1, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(AccountSlot::fromSelection(c.format, c.account).has_value(), c.exists)
            << c.format.value_or(-99) << "/" << c.account;
}

TEST(AccountSlot, KeyNamesUseTheSectionsPrefix)
{
    struct Case {
        const char *menuItem;
        int account;
        Section section;
        const char *suffix, *key;
    };
    // A key is the section's prefix, then Cpt and the account number, then the suffix unchanged,
    // dot included: BRAlp + Cpt2 + SoucheL1Text for the stub, but BRAl + Cpt2 + DosChqL1 for the
    // back. The HSBC row shows that the prefix need not match the menu item.
    const Case cases[] = {
        {"RhoneAlpes", 2, Section::Stub, "SoucheL1Text", "BRAlpCpt2SoucheL1Text"},
        {"RhoneAlpes", 2, Section::Back, "DosChqL1", "BRAlCpt2DosChqL1"},
        {"Caixa", 3, Section::Stub, "SoucheH.Text", "CAIXACpt3SoucheH.Text"},
        {"Caixa", 3, Section::Back, "LogoH", "CaixaCpt3LogoH"},
        {"HSBC", 1, Section::Stub, "SoucheVDat", "CCFHSBCCpt1SoucheVDat"},
        {"SocieteGenerale_", 9, Section::Stub, "SoucheHSom", "SocGener_Cpt9SoucheHSom"},
        {"SocieteGenerale_", 9, Section::Back, "DosChqL4", "SocGener_Cpt9DosChqL4"},
        {"AXA", 1, Section::Stub, "SoucheL1Text", "AXACpt1SoucheL1Text"},
        {"ScalbertDupont", 2, Section::Back, "LogoAmpYB", "BScaDuCpt2LogoAmpYB"},
    };
    for (const Case &c : cases) {
        const std::optional<AccountSlot> slot = slotOf(c.menuItem, c.account);
        // Stops here with the menu item's name, because a missing slot would otherwise appear as
        // an empty key further down.
        ASSERT_TRUE(slot.has_value()) << c.menuItem;
        EXPECT_EQ(AccountSlot::SlotKeyName(slot, c.section, QLatin1String(c.suffix)), QLatin1String(c.key));
    }
    EXPECT_EQ(AccountSlot::sectionName(Section::Stub), QLatin1String("SOUCHESUP"));
    EXPECT_EQ(AccountSlot::sectionName(Section::Back), QLatin1String("DOS CHEQUE"));
}

TEST(AccountSlot, NoSlotGivesEmptyKeyNames)
{
    for (Section section : {Section::Stub, Section::Back})
        for (const QString &suffix : AccountSlot::itemSuffixes(section)) {
            EXPECT_TRUE(AccountSlot::SlotKeyName(std::nullopt, section, suffix).isEmpty());
            // Format 0 has no account 9, so a refused selection must behave just like no
            // selection.
            EXPECT_TRUE(AccountSlot::SlotKeyName(AccountSlot::fromSelection(0, 9), section, suffix).isEmpty());
        }
}

TEST(AccountSlot, PrefixesDifferOnlyForRhoneAlpesAndCaixa)
{
    for (const BankFormat &f : BankFormatTable::rows()) {
        // Caixa's two prefixes, CAIXA and Caixa, differ in case alone, so it counts here but not
        // in the comparison below that ignores case.
        const bool differs = f.MenuItem == QLatin1String("RhoneAlpes") || f.MenuItem == QLatin1String("Caixa");
        EXPECT_EQ(f.StubPrefix != f.SlotPrefix, differs) << f.MenuItem.toStdString();
        // Only Rhône-Alpes gives keys that differ for the settings file, which ignores case.
        EXPECT_EQ(f.StubPrefix.compare(f.SlotPrefix, Qt::CaseInsensitive) != 0,
                  f.MenuItem == QLatin1String("RhoneAlpes"));
    }
}

TEST(AccountSlot, EveryPerSlotKeyOfASectionIsDistinct)
{
    // List equality covers order as well as content, so adding, renaming or moving a suffix means
    // updating these lists.
    EXPECT_EQ(AccountSlot::itemSuffixes(Section::Stub),
              (QStringList{"SoucheL1Text", "SoucheL2Text", "SoucheL3Text", "SoucheH.Text", "SoucheL1V", "SoucheL2V",
                           "SoucheL3V", "SoucheL1H", "SoucheL2H", "SoucheL3H", "SoucheCheckedDate", "SoucheCheckedBen",
                           "SoucheCheckedSom", "SoucheVDat", "SoucheHDat", "SoucheVBen", "SoucheHBen", "SoucheVSom",
                           "SoucheHSom"}));
    EXPECT_EQ(AccountSlot::itemSuffixes(Section::Back),
              (QStringList{"DosChqL1", "DosChqL2", "DosChqL3", "DosChqL4", "LogoH", "LogoB", "LogoXH", "LogoYH",
                           "LogoXB", "LogoYB", "LogoAmpXH", "LogoAmpYH", "LogoAmpXB", "LogoAmpYB"}));

    // Compared without case, as the settings file does, and apart from the stub's shared keys.
    const QStringList shared = {"souchehaute", "libel1", "libel2", "libel3", "libel4", "libel5"};
    for (Section section : {Section::Stub, Section::Back}) {
        // The set starts afresh for each section, so the same key in both sections would not count
        // as a clash.
        QSet<QString> keys(shared.begin(), shared.end());
        for (const AccountSlot &slot : AccountSlot::all())
            for (const QString &suffix : AccountSlot::itemSuffixes(section))
                keys.insert(slot.keyName(section, suffix).toLower());
        // Any clash makes the set smaller than this sum. With 90 slots, the 19 stub suffixes give
        // 6 + 90 × 19 = 1716 keys and the 14 back suffixes give 6 + 90 × 14 = 1266.
        EXPECT_EQ(keys.size(), shared.size() + AccountSlot::Count * AccountSlot::itemSuffixes(section).size());
    }
}
