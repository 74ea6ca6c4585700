#include "formats/BankFormatTable.h"

#include "support/QtPrinters.h"

#include <QSet>

#include <gtest/gtest.h>

namespace {

const char *const kMenuItems[] = {
    "AXA",
    "BanquePopulaire",
    "Kolb",
    "RhoneAlpes",
    "ScalbertDupont",
    "BNP",
    "CaisseEpargne",
    "Caixa",
    "CIC",
    "CreditAgricole",
    "CreditAgricole_",
    "CreditAgricole3L",
    "CreditCooperatif",
    "CreditLyonnais",
    "CreditLyonnais_",
    "CreditMaritime",
    "CreditMutuel",
    "CreditNord",
    "Fortis",
    "HSBC",
    "LaBanquePostale",
    "Lyonnaise",
    "Neuflize",
    "SocieteGenerale",
    "SocieteGenerale_",
    "CESU",
};

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

void expectSameRow(const BankFormat &got, const BankFormat &want)
{
    SCOPED_TRACE(want.MenuItem.toStdString());
    EXPECT_EQ(got.BankFormatIndex, want.BankFormatIndex);
    EXPECT_EQ(got.MenuItem, want.MenuItem);
    EXPECT_EQ(got.DefaultName, want.DefaultName);
    EXPECT_EQ(got.NomsKey, want.NomsKey);
    EXPECT_EQ(got.TabCaption, want.TabCaption);
    EXPECT_EQ(got.TabHint, want.TabHint);
    EXPECT_EQ(got.FormatTab, want.FormatTab);
    EXPECT_EQ(got.LetterTab, want.LetterTab);
    EXPECT_EQ(got.PageControl, want.PageControl);
    EXPECT_EQ(got.SelectionHandler, want.SelectionHandler);
    EXPECT_EQ(got.PrintRoutine, want.PrintRoutine);
    EXPECT_EQ(got.LegacyJournalCode, want.LegacyJournalCode);
    EXPECT_EQ(got.LegacyJournalSuffix, want.LegacyJournalSuffix);
    EXPECT_EQ(got.JournalInfix, want.JournalInfix);
    EXPECT_EQ(got.BanquesPrefix, want.BanquesPrefix);
    EXPECT_EQ(got.SpinSuffix, want.SpinSuffix);
    EXPECT_EQ(got.ResetButton, want.ResetButton);
    EXPECT_EQ(got.ChoixKey, want.ChoixKey);
    EXPECT_EQ(got.SlotPrefix, want.SlotPrefix);
    EXPECT_EQ(got.StubPrefix, want.StubPrefix);
    EXPECT_EQ(got.AccountCount, want.AccountCount);
    EXPECT_EQ(got.Shape, want.Shape);
}

} // namespace

TEST(BankFormatTable, HoldsTheTwentySixFormatsInProgramOrder)
{
    ASSERT_EQ(BankFormatTable::rows().size(), std::size(kMenuItems));
    for (int i = 0; i < BankFormatTable::Count; ++i) {
        EXPECT_EQ(BankFormatTable::at(i).BankFormatIndex, i);
        EXPECT_EQ(BankFormatTable::at(i).MenuItem, QLatin1String(kMenuItems[i]));
    }
}

TEST(BankFormatTable, SpecialRowsHoldTheirExactNamesAndKeys)
{
    using S = LayoutShape;
    const BankFormat expected[] = {
        {3,
         "RhoneAlpes",
         u("Banque Rhône-Alpes"),
         "BRA",
         u("Banque Rhône-Alpes"),
         "Format Banque Rhône Alpes",
         "OngletBRA",
         "OngletB",
         "PageControlB",
         "InterfaceRhoneAlpes",
         "PrintChqRhoneAlpes",
         "RHONA",
         "",
         "",
         "BRA",
         "BRA",
         "BtnBRAParDefaut",
         "RhoneAlpes",
         "BRAl",
         "BRAlp",
         3,
         S::Standard},
        {5,
         "BNP",
         "BNP PARIBAS",
         "BNP",
         "BNP Paribas ",
         "Format BNP Paribas",
         "OngletBNP",
         "OngletB",
         "PageControlB",
         "InterfaceBNP",
         "PrintChqBNP",
         "BABNP",
         "",
         "",
         "BNP",
         "BNP",
         "BtnBNPParDefaut",
         "BNP",
         "BNP",
         "BNP",
         3,
         S::Standard},
        {7,
         "Caixa",
         "CaixaBank",
         "CX",
         "CaixaBank",
         "Format CaixaBank",
         "OngletCB",
         "OngletC",
         "PageControlC",
         "InterfaceCaixa",
         "PrintChqCaixa",
         "CAIXA",
         "",
         "",
         "CX",
         "CX",
         "BtnCXParDefaut",
         "Caixa",
         "Caixa",
         "CAIXA",
         3,
         S::Standard},
        {11,
         "CreditAgricole3L",
         "CA [3 lignes en lettres]",
         "CA3L",
         "CA [3lignes]",
         u("Format Crédit Agricole [3 lignes]"),
         "OngletCA3L",
         "OngletC",
         "PageControlC",
         "InterfaceCreditAgricole3L",
         "PrintChqCreditAgricole3L",
         "CA",
         "_3L",
         "3L-",
         "CA3L",
         "CA3L",
         "BtnCA3ParDefaut",
         "CreditAgricole3L",
         "CredAgric3L",
         "CredAgric3L",
         3,
         S::ThreeLine},
        {19,
         "HSBC",
         "HSBC",
         "HSBC",
         "HSBC",
         "Format HSBC",
         "OngletHSBC",
         "OngletH",
         "PageControlH",
         "InterfaceHSBC",
         "PrintChqHSBC",
         "CCF",
         "",
         "",
         "CCF",
         "HSBC",
         "BtnHSBCParDefaut",
         "CCF",
         "CCFHSBC",
         "CCFHSBC",
         3,
         S::Standard},
        {20,
         "LaBanquePostale",
         "La Banque Postale",
         "LBP",
         "La Banque Postale",
         "Format La Banque Postale",
         "OngletLBP",
         "OngletL",
         "PageControlL",
         "InterfaceLaBanquePostale",
         "PrintChqBanquePostale",
         "LBPOS",
         "",
         "",
         "LBP",
         "LBP",
         "BtnLBPParDefaut",
         "BanquePostale",
         "LaBanPost",
         "LaBanPost",
         3,
         S::Standard},
        {23,
         "SocieteGenerale",
         u("Société Générale [=]"),
         "SG",
         u("Société Générale [ = ]"),
         u("Format Société Générale [Lieu et Date disposition verticale]"),
         "OngletSG",
         "OngletS",
         "PageControlS",
         "InterfaceSocieteGenerale",
         "PrintChqSocieteGenerale",
         "SG",
         "",
         "",
         "SoGe",
         "SoGe",
         "BtnSGParDefaut",
         "SocieteGenerale",
         "SocGener",
         "SocGener",
         9,
         S::Standard},
        {24,
         "SocieteGenerale_",
         u("Société Générale [--]"),
         "SG_",
         u("Société Générale [-- --]"),
         u("Format Société Générale [Lieu et Date disposition horizontale]"),
         "OngletSG_",
         "OngletS",
         "PageControlS",
         "InterfaceSocieteGenerale_",
         "PrintChqSocieteGenerale_",
         "SG",
         "_",
         "_",
         "SoGe_",
         "SoGe_",
         "BtnSG_ParDefaut",
         "SocieteGenerale_",
         "SocGener_",
         "SocGener_",
         9,
         S::Standard},
        {25,
         "CESU",
         u("Chèque Emploi Service Universel"),
         "CESU",
         "CESU",
         "Format CESU",
         "OngletCESU",
         "",
         "",
         "InterfaceCESU",
         "PrintChqCESU",
         "CESU",
         "",
         "",
         "CESU",
         "CESU",
         "BtnCESUParDefaut",
         "CESU",
         "CESU",
         "CESU",
         3,
         S::Cesu},
    };
    for (const BankFormat &want : expected)
        expectSameRow(BankFormatTable::at(want.BankFormatIndex), want);

    EXPECT_EQ(BankFormatTable::at(0).SelectionHandler, QLatin1String("InterfaceAXAbq"));
    EXPECT_EQ(BankFormatTable::at(6).DefaultName, u("Caisse d'Épargne Écureuil"));
    EXPECT_EQ(BankFormatTable::at(6).TabCaption, QLatin1String("Caisse d'Epargne E...."));
    EXPECT_EQ(BankFormatTable::at(16).TabHint, u("Formar Crédit Mutuel"));
    EXPECT_EQ(BankFormatTable::at(16).NomsKey, QLatin1String("CMu"));
    EXPECT_EQ(BankFormatTable::at(16).BanquesPrefix, QLatin1String("CM"));
    EXPECT_EQ(BankFormatTable::at(2).SpinSuffix, QLatin1String("K"));
    EXPECT_EQ(BankFormatTable::at(10).ResetButton, QLatin1String("BtnCAParDefaut_"));
    EXPECT_EQ(BankFormatTable::at(10).resetHandler(), QLatin1String("BtnCAParDefaut_Click"));
    EXPECT_EQ(BankFormatTable::at(0).resetHandler(), QLatin1String("BtnAxParDefautClick"));
    EXPECT_EQ(BankFormatTable::at(25).drawItemHandler(), QLatin1String("CESUDrawItem"));
}

TEST(BankFormatTable, OnlyTheTwoSocieteGeneraleFormatsHaveNineAccountsAndOnlyCa3lThreeLines)
{
    for (const BankFormat &f : BankFormatTable::rows()) {
        SCOPED_TRACE(f.MenuItem.toStdString());
        const bool sg =
            f.MenuItem == QLatin1String("SocieteGenerale") || f.MenuItem == QLatin1String("SocieteGenerale_");
        EXPECT_EQ(f.AccountCount, sg ? 9 : 3);
        EXPECT_EQ(f.Shape == LayoutShape::ThreeLine, f.MenuItem == QLatin1String("CreditAgricole3L"));
        EXPECT_EQ(f.Shape == LayoutShape::Cesu, f.MenuItem == QLatin1String("CESU"));
        EXPECT_EQ(f.LetterTab.isEmpty(), f.Shape == LayoutShape::Cesu);
    }
}

TEST(BankFormatTable, NamesAndKeysAreUnique)
{
    // Settings keys and file names are compared without regard to case.
    struct Column {
        const char *name;
        QString (*get)(const BankFormat &);
    };
    const Column columns[] = {
        {"MenuItem", [](const BankFormat &f) { return f.MenuItem; }},
        {"DefaultName", [](const BankFormat &f) { return f.DefaultName; }},
        {"NomsKey", [](const BankFormat &f) { return f.NomsKey; }},
        {"FormatTab", [](const BankFormat &f) { return f.FormatTab; }},
        {"SelectionHandler", [](const BankFormat &f) { return f.SelectionHandler; }},
        {"PrintRoutine", [](const BankFormat &f) { return f.PrintRoutine; }},
        {"BanquesPrefix", [](const BankFormat &f) { return f.BanquesPrefix; }},
        {"SpinSuffix", [](const BankFormat &f) { return f.SpinSuffix; }},
        {"ResetButton", [](const BankFormat &f) { return f.ResetButton; }},
        {"ChoixKey", [](const BankFormat &f) { return f.ChoixKey; }},
        {"SlotPrefix", [](const BankFormat &f) { return f.SlotPrefix; }},
        {"StubPrefix", [](const BankFormat &f) { return f.StubPrefix; }},
        {"drawItemHandler", [](const BankFormat &f) { return f.drawItemHandler(); }},
        {"resetHandler", [](const BankFormat &f) { return f.resetHandler(); }},
    };
    for (const Column &c : columns) {
        QSet<QString> seen;
        for (const BankFormat &f : BankFormatTable::rows()) {
            const QString value = c.get(f).toLower();
            EXPECT_FALSE(seen.contains(value)) << c.name << " repeats " << value.toStdString();
            seen.insert(value);
        }
    }

    QSet<QString> journals;
    for (const BankFormat &f : BankFormatTable::rows())
        for (int n = 1; n <= f.AccountCount; ++n)
            journals.insert(f.legacyJournalFileName(n).toLower());
    EXPECT_EQ(journals.size(), 90);
}

TEST(BankFormatTable, LegacyJournalNamesJoinCodeAccountAndSuffix)
{
    EXPECT_EQ(BankFormatTable::at(0).legacyJournalFileName(1), QLatin1String("J_AXABA1.TXT"));
    EXPECT_EQ(BankFormatTable::at(11).legacyJournalFileName(2), QLatin1String("J_CA2_3L.TXT"));
    EXPECT_EQ(BankFormatTable::at(24).legacyJournalFileName(9), QLatin1String("J_SG9_.TXT"));
    EXPECT_EQ(BankFormatTable::at(19).legacyJournalFileName(3), QLatin1String("J_CCF3.TXT"));
}

TEST(BankFormatTable, FindsRowsByNameTabAndKey)
{
    ASSERT_NE(BankFormatTable::byMenuItem(u"HSBC"), nullptr);
    EXPECT_EQ(BankFormatTable::byMenuItem(u"HSBC")->BankFormatIndex, 19);
    EXPECT_EQ(BankFormatTable::byMenuItem(u"CreditAgricole_")->BankFormatIndex, 10);
    EXPECT_EQ(BankFormatTable::byFormatTab(u"OngletCB")->BankFormatIndex, 7);
    EXPECT_EQ(BankFormatTable::byFormatTab(u"OngletBNOBC")->BankFormatIndex, 22);
    EXPECT_EQ(BankFormatTable::byChoixKey(u"CCF")->BankFormatIndex, 19);
    EXPECT_EQ(BankFormatTable::byChoixKey(u"BanquePostale")->BankFormatIndex, 20);
    EXPECT_EQ(BankFormatTable::byNomsKey(u"SG_")->BankFormatIndex, 24);

    EXPECT_EQ(BankFormatTable::byMenuItem(u"BqDefaut"), nullptr);
    EXPECT_EQ(BankFormatTable::byMenuItem(u"hsbc"), nullptr);
    EXPECT_EQ(BankFormatTable::byFormatTab(u"OngletB"), nullptr);
    EXPECT_EQ(BankFormatTable::byChoixKey(u"HSBC"), nullptr);
    EXPECT_EQ(BankFormatTable::byIndex(-1), nullptr);
    EXPECT_EQ(BankFormatTable::byIndex(26), nullptr);
}

TEST(BankFormatTable, StoredChoiceMapsToTheFormatOrToNone)
{
    struct Case {
        int stored;
        std::optional<int> format;
    };
    const Case cases[] = {
        {0, std::nullopt},  {1, std::nullopt}, {2, 0},   {13, 11},           {27, 25},
        {28, std::nullopt}, {256 + 27, 25},    {258, 0}, {-1, std::nullopt}, {255, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BankFormatTable::formatFromChoiceValue(c.stored), c.format) << c.stored;

    EXPECT_EQ(BankFormatTable::choiceValue(std::nullopt), 1);
    EXPECT_EQ(BankFormatTable::choiceValue(0), 2);
    EXPECT_EQ(BankFormatTable::choiceValue(25), 27);
    for (int i = 0; i < BankFormatTable::Count; ++i)
        EXPECT_EQ(BankFormatTable::formatFromChoiceValue(BankFormatTable::choiceValue(i)), i);
}

TEST(BankFormatTable, LetterTabsHoldEveryFormatButCesuOnceInTabOrder)
{
    struct Expected {
        const char *letterTab;
        QStringList formatTabs;
    };
    const Expected expected[] = {
        {"OngletA", {"OngletAXA"}},
        {"OngletB", {"OngletBK", "OngletBNP", "OngletBP", "OngletBRA", "OngletBSD", "OngletBNOBC"}},
        {"OngletC",
         {"OngletCEE", "OngletCA", "OngletCA_", "OngletCA3L", "OngletCB", "OngletCC", "OngletCIC", "OngletCMa",
          "OngletCMu", "OngletCN"}},
        {"OngletF", {"OngletFB"}},
        {"OngletH", {"OngletHSBC"}},
        {"OngletL", {"OngletLBP", "OngletLCL", "OngletLCL_", "OngletLB"}},
        {"OngletS", {"OngletSG", "OngletSG_"}},
    };
    const auto &groups = BankFormatTable::letterTabs();
    ASSERT_EQ(groups.size(), std::size(expected));
    QSet<int> seen;
    for (size_t g = 0; g < groups.size(); ++g) {
        const LetterTabGroup &group = groups[g];
        EXPECT_EQ(group.LetterTab, QLatin1String(expected[g].letterTab));
        EXPECT_EQ(group.Caption, group.LetterTab.mid(6));
        QStringList tabs;
        for (int index : group.Formats) {
            const BankFormat &f = BankFormatTable::at(index);
            tabs << f.FormatTab;
            EXPECT_EQ(f.LetterTab, group.LetterTab);
            EXPECT_EQ(f.PageControl, group.PageControl);
            EXPECT_FALSE(seen.contains(index));
            seen.insert(index);
        }
        EXPECT_EQ(tabs, expected[g].formatTabs);
    }
    EXPECT_EQ(seen.size(), BankFormatTable::Count - 1);
    EXPECT_FALSE(seen.contains(25));
}
