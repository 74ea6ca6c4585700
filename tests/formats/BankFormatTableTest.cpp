/*
 * Pins the table of bank formats against lists written out by hand, and checks the rules that hold
 * between its rows. The expected lists come first, one group of columns each, and the tests walk
 * them and look up the row by index or menu item. Further tests walk the table itself for
 * uniqueness, filled columns and orders, then compare what is derived from it: letter tabs, print
 * dispatch, factory layout and the console's legacy journals. The index of a row carries much of
 * this, as the stored choice and the factory layout both depend on it, so a row that moves breaks
 * several tests at once.
 */
#include "core/formats/BankFormatTable.h"

#include "core/formats/FactoryLayout.h"
#include "core/formats/FormatLayout.h"
#include "core/supervision/SupervisionReports.h"
#include "support/QtPrinters.h"

#include <QSet>

#include <algorithm>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The place in this list is the expected BankFormatIndex, so the order matters as much as the
// names.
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

// The expected texts with accents are UTF-8 in the source; read as Latin-1, each accented letter
// would become two characters and no comparison would hold.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(BankFormatTable, HoldsTheTwentySixFormatsInProgramOrder)
{
    // Fatal, because the loop uses the table's count to index into the list above.
    ASSERT_EQ(BankFormatTable::rows().size(), std::size(kMenuItems));
    for (int i = 0; i < BankFormatTable::Count; ++i) {
        // The row's own index has to agree with its position, since other data refers to the row
        // by that number.
        EXPECT_EQ(BankFormatTable::at(i).BankFormatIndex, i);
        EXPECT_EQ(BankFormatTable::at(i).MenuItem, QLatin1String(kMenuItems[i]));
    }
}

namespace {

// The only one of the three expected rows that carries the index: its test fetches the row by
// position and so checks the position along with the names.
struct NamesRow {
    int index;
    const char *menuItem, *defaultName, *nomsKey, *tabCaption, *tabHint;
};
// Found by menu item. The last three columns may be empty or nearly so: legacySuffix and
// journalInfix are for formats that share a legacy code, such as the three with CA.
struct TabsRow {
    const char *menuItem, *formatTab, *letterTab, *pageControl, *selectionHandler, *printRoutine, *legacyCode,
        *legacySuffix, *journalInfix;
};
// The prefixes and keys of one format often differ from each other, so each has its own column and
// none can be worked out from another. HSBC has HSBC, CCF and CCFHSBC side by side.
struct KeysRow {
    const char *menuItem, *banquesPrefix, *spinSuffix, *resetButton, *choixKey, *slotPrefix, *stubPrefix;
    int accountCount;
};

// Names and captions: index, menu item, default name, names key, tab caption, tab hint.
const NamesRow kNames[] = {
    {0, "AXA", "AXA Banque", "Axa", "Axa Banque", "Format Axa Banque"},
    {1, "BanquePopulaire", "Banque Populaire", "BP", "Banque Populaire", "Format Banque Populaire"},
    {2, "Kolb", "Banque Kolb", "BK", "Banque Kolb", "Format Banque Kolb"},
    {3, "RhoneAlpes", "Banque Rhône-Alpes", "BRA", "Banque Rhône-Alpes", "Format Banque Rhône Alpes"},
    {4, "ScalbertDupont", "Banque Scalbert Dupont", "SD", "Banque Scalbert Dupont", "Format Banque Scalbert Dupont"},
    {5, "BNP", "BNP PARIBAS", "BNP", "BNP Paribas ", "Format BNP Paribas"},
    {6, "CaisseEpargne", "Caisse d'Épargne Écureuil", "CEE", "Caisse d'Epargne E....",
     "Format Caisse d'Épargne Écureuil"},
    {7, "Caixa", "CaixaBank", "CX", "CaixaBank", "Format CaixaBank"},
    {8, "CIC", "Crédit Industriel et Commercial", "CIC", "CIC", "Format CIC"},
    {9, "CreditAgricole", "Crédit Agricole [=]", "CA", "Crédit Agricole [ = ]",
     "Format Crédit Agricole [Lieu et Date disposition verticale]"},
    {10, "CreditAgricole_", "Crédit Agricole [--]", "CA_", "Crédit Agricole [--  --]",
     "Format Crédit Agricole [Lieu et Date disposition horizontale]"},
    {11, "CreditAgricole3L", "CA [3 lignes en lettres]", "CA3L", "CA [3lignes]", "Format Crédit Agricole [3 lignes]"},
    {12, "CreditCooperatif", "Crédit Coopératif", "CCo", "Crédit Coopératif", "Format Crédit Coopératif"},
    {13, "CreditLyonnais", "Crédit Lyonnais LCL [=]", "LCL", "LCL [ = ]",
     "Format LCL [Lieu et Date disposition verticale]"},
    {14, "CreditLyonnais_", "Crédit Lyonnais LCL [--]", "LCL_", "LCL [-- --]",
     "Format LCL [Lieu et Date disposition horizontale]"},
    {15, "CreditMaritime", "Crédit Maritime", "CMa", "Crédit Maritime", "Format Crédit Maritime"},
    {16, "CreditMutuel", "Crédit Mutuel", "CMu", "Crédit Mutuel", "Formar Crédit Mutuel"},
    {17, "CreditNord", "Crédit du Nord", "CNo", "Crédit du Nord", "Format Crédit du Nord"},
    {18, "Fortis", "Fortis Banque", "For", "Fortis Banque", "Format Fortis Banque"},
    {19, "HSBC", "HSBC", "HSBC", "HSBC", "Format HSBC"},
    {20, "LaBanquePostale", "La Banque Postale", "LBP", "La Banque Postale", "Format La Banque Postale"},
    {21, "Lyonnaise", "Lyonnaise de Banque", "LB", "Lyonnaise de Banque", "Format Lyonnaise de banque"},
    {22, "Neuflize", "Neuflize OBC", "NS", "Banque de Neuflize OBC", "Format Banque de Neuflize OBC"},
    {23, "SocieteGenerale", "Société Générale [=]", "SG", "Société Générale [ = ]",
     "Format Société Générale [Lieu et Date disposition verticale]"},
    {24, "SocieteGenerale_", "Société Générale [--]", "SG_", "Société Générale [-- --]",
     "Format Société Générale [Lieu et Date disposition horizontale]"},
    {25, "CESU", "Chèque Emploi Service Universel", "CESU", "CESU", "Format CESU"},
};
// Tabs, handlers and journal naming: menu item, format tab, letter tab, page control, selection
// handler, print routine, legacy journal code and suffix, journal infix.
const TabsRow kTabs[] = {
    {"AXA", "OngletAXA", "OngletA", "PageControlA", "InterfaceAXAbq", "PrintChqAXA", "AXABA", "", ""},
    {"BanquePopulaire", "OngletBP", "OngletB", "PageControlB", "InterfaceBanquePopulaire", "PrintChqBanquePopulaire",
     "BPOPU", "", ""},
    {"Kolb", "OngletBK", "OngletB", "PageControlB", "InterfaceKolb", "PrintChqKolb", "BKOLB", "", ""},
    {"RhoneAlpes", "OngletBRA", "OngletB", "PageControlB", "InterfaceRhoneAlpes", "PrintChqRhoneAlpes", "RHONA", "",
     ""},
    {"ScalbertDupont", "OngletBSD", "OngletB", "PageControlB", "InterfaceScalbertDupont", "PrintChqScalbertDupont",
     "SCALB", "", ""},
    {"BNP", "OngletBNP", "OngletB", "PageControlB", "InterfaceBNP", "PrintChqBNP", "BABNP", "", ""},
    {"CaisseEpargne", "OngletCEE", "OngletC", "PageControlC", "InterfaceCaisseEpargne", "PrintChqCaisseEpargne",
     "CEPAR", "", ""},
    {"Caixa", "OngletCB", "OngletC", "PageControlC", "InterfaceCaixa", "PrintChqCaixa", "CAIXA", "", ""},
    {"CIC", "OngletCIC", "OngletC", "PageControlC", "InterfaceCIC", "PrintChqCIC", "CIC", "", ""},
    {"CreditAgricole", "OngletCA", "OngletC", "PageControlC", "InterfaceCreditAgricole", "PrintChqCreditAgricole", "CA",
     "", ""},
    {"CreditAgricole_", "OngletCA_", "OngletC", "PageControlC", "InterfaceCreditAgricole_", "PrintChqCreditAgricole_",
     "CA", "_", "_"},
    {"CreditAgricole3L", "OngletCA3L", "OngletC", "PageControlC", "InterfaceCreditAgricole3L",
     "PrintChqCreditAgricole3L", "CA", "_3L", "3L-"},
    {"CreditCooperatif", "OngletCC", "OngletC", "PageControlC", "InterfaceCreditCooperatif", "PrintChqCreditCooperatif",
     "CCOOP", "", ""},
    {"CreditLyonnais", "OngletLCL", "OngletL", "PageControlL", "InterfaceCreditLyonnais", "PrintChqCreditLyonnais",
     "LCL", "", ""},
    {"CreditLyonnais_", "OngletLCL_", "OngletL", "PageControlL", "InterfaceCreditLyonnais_", "PrintChqCreditLyonnais_",
     "LCL", "_", "_"},
    {"CreditMaritime", "OngletCMa", "OngletC", "PageControlC", "InterfaceCreditMaritime", "PrintChqCreditMaritime",
     "CMARI", "", ""},
    {"CreditMutuel", "OngletCMu", "OngletC", "PageControlC", "InterfaceCreditMutuel", "PrintChqCreditMutuel", "CMUTU",
     "", ""},
    {"CreditNord", "OngletCN", "OngletC", "PageControlC", "InterfaceCreditNord", "PrintChqCreditNord", "CNORD", "", ""},
    {"Fortis", "OngletFB", "OngletF", "PageControlF", "InterfaceFortis", "PrintChqFortis", "FORTI", "", ""},
    {"HSBC", "OngletHSBC", "OngletH", "PageControlH", "InterfaceHSBC", "PrintChqHSBC", "CCF", "", ""},
    {"LaBanquePostale", "OngletLBP", "OngletL", "PageControlL", "InterfaceLaBanquePostale", "PrintChqBanquePostale",
     "LBPOS", "", ""},
    {"Lyonnaise", "OngletLB", "OngletL", "PageControlL", "InterfaceLyonnaise", "PrintChqLyonnaise", "LYONN", "", ""},
    {"Neuflize", "OngletBNOBC", "OngletB", "PageControlB", "InterfaceNeuflize", "PrintChqNeuflize", "NEUFL", "", ""},
    {"SocieteGenerale", "OngletSG", "OngletS", "PageControlS", "InterfaceSocieteGenerale", "PrintChqSocieteGenerale",
     "SG", "", ""},
    {"SocieteGenerale_", "OngletSG_", "OngletS", "PageControlS", "InterfaceSocieteGenerale_",
     "PrintChqSocieteGenerale_", "SG", "_", "_"},
    {"CESU", "OngletCESU", "", "", "InterfaceCESU", "PrintChqCESU", "CESU", "", ""},
};
// Keys and control names: menu item, [BANQUES] prefix, spin suffix, reset button, choice key,
// back and stub key prefixes, number of accounts.
const KeysRow kKeys[] = {
    {"AXA", "Ax", "Ax", "BtnAxParDefaut", "AXA", "AXA", "AXA", 3},
    {"BanquePopulaire", "BP", "BP", "BtnBPParDefaut", "BanquePopulaire", "BP", "BP", 3},
    {"Kolb", "BK", "K", "BtnKParDefaut", "Kolb", "Kolb", "Kolb", 3},
    {"RhoneAlpes", "BRA", "BRA", "BtnBRAParDefaut", "RhoneAlpes", "BRAl", "BRAlp", 3},
    {"ScalbertDupont", "SD", "SD", "BtnSDParDefaut", "ScalbertDupont", "BScaDu", "BScaDu", 3},
    {"BNP", "BNP", "BNP", "BtnBNPParDefaut", "BNP", "BNP", "BNP", 3},
    {"CaisseEpargne", "CEE", "CEE", "BtnCEEParDefaut", "CaisseEpargne", "CaisEpEc", "CaisEpEc", 3},
    {"Caixa", "CX", "CX", "BtnCXParDefaut", "Caixa", "Caixa", "CAIXA", 3},
    {"CIC", "CIC", "CIC", "BtnCICParDefaut", "CIC", "CIC", "CIC", 3},
    {"CreditAgricole", "CA", "CA", "BtnCAParDefaut", "CreditAgricole", "CredAgric", "CredAgric", 3},
    {"CreditAgricole_", "CA_", "CA_", "BtnCAParDefaut_", "CreditAgricole_", "CredAgric_", "CredAgric_", 3},
    {"CreditAgricole3L", "CA3L", "CA3L", "BtnCA3ParDefaut", "CreditAgricole3L", "CredAgric3L", "CredAgric3L", 3},
    {"CreditCooperatif", "CCo", "CCo", "BtnCCoParDefaut", "CreditCooperatif", "CredCoop", "CredCoop", 3},
    {"CreditLyonnais", "LCL", "LCL", "BtnLCLParDefaut", "CreditLyonnais", "CredLyon", "CredLyon", 3},
    {"CreditLyonnais_", "LCL_", "LCL_", "BtnLCL_ParDefaut", "CreditLyonnais_", "CredLyon_", "CredLyon_", 3},
    {"CreditMaritime", "CMa", "CMa", "BtnCMaParDefaut", "CreditMaritime", "CredMari", "CredMari", 3},
    {"CreditMutuel", "CM", "CM", "BtnCMParDefaut", "CreditMutuel", "CredMutu", "CredMutu", 3},
    {"CreditNord", "CNo", "CNo", "BtnCNoParDefaut", "CreditNord", "CredNord", "CredNord", 3},
    {"Fortis", "Fo", "Fo", "BtnFoParDefaut", "Fortis", "Fortis", "Fortis", 3},
    {"HSBC", "CCF", "HSBC", "BtnHSBCParDefaut", "CCF", "CCFHSBC", "CCFHSBC", 3},
    {"LaBanquePostale", "LBP", "LBP", "BtnLBPParDefaut", "BanquePostale", "LaBanPost", "LaBanPost", 3},
    {"Lyonnaise", "LB", "LB", "BtnLBParDefaut", "Lyonnaise", "LyonDeBan", "LyonDeBan", 3},
    {"Neuflize", "NS", "NS", "BtnNSParDefaut", "Neuflize", "Neuflize", "Neuflize", 3},
    {"SocieteGenerale", "SoGe", "SoGe", "BtnSGParDefaut", "SocieteGenerale", "SocGener", "SocGener", 9},
    {"SocieteGenerale_", "SoGe_", "SoGe_", "BtnSG_ParDefaut", "SocieteGenerale_", "SocGener_", "SocGener_", 9},
    {"CESU", "CESU", "CESU", "BtnCESUParDefaut", "CESU", "CESU", "CESU", 3},
};

// Finds a row by its exact menu item. An unknown name throws, which gtest reports as a failure
// carrying that name, where using the null pointer would end the whole run.
const BankFormat &row(const char *menuItem)
{
    const BankFormat *f = BankFormatTable::byMenuItem(QLatin1String(menuItem));
    if (!f)
        throw std::runtime_error(menuItem);
    return *f;
}

} // namespace

TEST(BankFormatTable, EveryRowHoldsItsNamesAndCaptions)
{
    // Walks the expected rows, so a row of the table that is missing from this list is not noticed
    // here; the test of the 26 formats checks the count.
    for (const NamesRow &want : kNames) {
        SCOPED_TRACE(want.menuItem);
        const BankFormat &f = BankFormatTable::at(want.index);
        EXPECT_EQ(f.MenuItem, u(want.menuItem));
        EXPECT_EQ(f.DefaultName, u(want.defaultName));
        EXPECT_EQ(f.NomsKey, u(want.nomsKey));
        EXPECT_EQ(f.TabCaption, u(want.tabCaption));
        EXPECT_EQ(f.TabHint, u(want.tabHint));
    }
}

TEST(BankFormatTable, EveryRowHoldsItsTabsHandlersAndJournalNaming)
{
    // The lookup goes by menu item, so this list could stand in any order; the trace names the
    // format in each failure.
    for (const TabsRow &want : kTabs) {
        SCOPED_TRACE(want.menuItem);
        const BankFormat &f = row(want.menuItem);
        EXPECT_EQ(f.FormatTab, u(want.formatTab));
        EXPECT_EQ(f.LetterTab, u(want.letterTab));
        EXPECT_EQ(f.PageControl, u(want.pageControl));
        EXPECT_EQ(f.SelectionHandler, u(want.selectionHandler));
        EXPECT_EQ(f.PrintRoutine, u(want.printRoutine));
        EXPECT_EQ(f.LegacyJournalCode, u(want.legacyCode));
        EXPECT_EQ(f.LegacyJournalSuffix, u(want.legacySuffix));
        EXPECT_EQ(f.JournalInfix, u(want.journalInfix));
    }
}

TEST(BankFormatTable, EveryRowHoldsItsKeysAndControlNames)
{
    // The account number column decides how many keys and journals a format has, so a change here
    // also moves the totals of 90 accounts and 180 keys.
    for (const KeysRow &want : kKeys) {
        SCOPED_TRACE(want.menuItem);
        const BankFormat &f = row(want.menuItem);
        EXPECT_EQ(f.BanquesPrefix, u(want.banquesPrefix));
        EXPECT_EQ(f.SpinSuffix, u(want.spinSuffix));
        EXPECT_EQ(f.ResetButton, u(want.resetButton));
        EXPECT_EQ(f.ChoixKey, u(want.choixKey));
        EXPECT_EQ(f.SlotPrefix, u(want.slotPrefix));
        EXPECT_EQ(f.StubPrefix, u(want.stubPrefix));
        EXPECT_EQ(f.AccountCount, want.accountCount);
    }
}

TEST(BankFormatTable, HandlerNamesFollowTheirItemsAndButtons)
{
    // The handler is the button's name followed by Click. The underscore comes from the button
    // itself, BtnCAParDefaut_, while the next line's BtnAxParDefaut has none.
    EXPECT_EQ(BankFormatTable::at(10).resetHandler(), QLatin1String("BtnCAParDefaut_Click"));
    EXPECT_EQ(BankFormatTable::at(0).resetHandler(), QLatin1String("BtnAxParDefautClick"));
    EXPECT_EQ(BankFormatTable::at(25).drawItemHandler(), QLatin1String("CESUDrawItem"));
}

// Walks the table and not a list, so a new row with an unusual shape or number of accounts has to
// be entered here on purpose.
TEST(BankFormatTable, OnlyTheTwoSocieteGeneraleFormatsHaveNineAccountsAndOnlyCa3lThreeLines)
{
    for (const BankFormat &f : BankFormatTable::rows()) {
        SCOPED_TRACE(f.MenuItem.toStdString());
        const bool sg =
            f.MenuItem == QLatin1String("SocieteGenerale") || f.MenuItem == QLatin1String("SocieteGenerale_");
        EXPECT_EQ(f.AccountCount, sg ? 9 : 3);
        // Comparing two truth values checks both directions: CreditAgricole3L has this shape, and
        // no other row has it. The next two lines work the same way.
        EXPECT_EQ(f.Shape == LayoutShape::ThreeLine, f.MenuItem == QLatin1String("CreditAgricole3L"));
        EXPECT_EQ(f.Shape == LayoutShape::Cesu, f.MenuItem == QLatin1String("CESU"));
        EXPECT_EQ(f.LetterTab.isEmpty(), f.Shape == LayoutShape::Cesu);
    }
}

TEST(BankFormatTable, NamesAndKeysAreUnique)
{
    // Settings keys and file names are compared without regard to case.
    struct Column {
        // A column to check, as its name for the message and a way to read it. The function
        // pointer lets plain fields and computed names such as resetHandler go through the same
        // loop.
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
        {"RenameEdit", [](const BankFormat &f) { return f.RenameEdit; }},
        {"ShortcutItem", [](const BankFormat &f) { return f.ShortcutItem; }},
        {"drawItemHandler", [](const BankFormat &f) { return f.drawItemHandler(); }},
        {"resetHandler", [](const BankFormat &f) { return f.resetHandler(); }},
    };
    for (const Column &c : columns) {
        QSet<QString> seen;
        for (const BankFormat &f : BankFormatTable::rows()) {
            // In lower case, so that two values differing only by case count as a repeat. Names
            // such as CreditAgricole and CreditAgricole_ stay apart by the underscore alone.
            const QString value = c.get(f).toLower();
            // Checked before the insertion, as the set would take a repeated value without a sign.
            EXPECT_FALSE(seen.contains(value)) << c.name << " repeats " << value.toStdString();
            seen.insert(value);
        }
    }

    // The codes alone are not unique: CA, LCL and SG each serve several formats. The suffix after
    // the account number keeps the files apart, as in J_CA1.TXT, J_CA1_.TXT and J_CA1_3L.TXT.
    QSet<QString> journals;
    for (const BankFormat &f : BankFormatTable::rows())
        for (int n = 1; n <= f.AccountCount; ++n)
            journals.insert(f.legacyJournalFileName(n).toLower());
    // 24 formats with 3 accounts and 2 with 9 give 90 names; two equal ones would leave fewer in
    // the set.
    EXPECT_EQ(journals.size(), 90);
}

TEST(BankFormatTable, LegacyJournalNamesJoinCodeAccountAndSuffix)
{
    EXPECT_EQ(BankFormatTable::at(0).legacyJournalFileName(1), QLatin1String("J_AXABA1.TXT"));
    // J_, then the code CA, the account 2, the suffix _3L and the extension. The account number
    // stands between code and suffix, not at the end.
    EXPECT_EQ(BankFormatTable::at(11).legacyJournalFileName(2), QLatin1String("J_CA2_3L.TXT"));
    EXPECT_EQ(BankFormatTable::at(24).legacyJournalFileName(9), QLatin1String("J_SG9_.TXT"));
    // HSBC's journals go by the code CCF, so the name cannot be built from the menu item.
    EXPECT_EQ(BankFormatTable::at(19).legacyJournalFileName(3), QLatin1String("J_CCF3.TXT"));
}

// Each lookup searches one column and answers with null when nothing matches, so a caller has to
// test the result before using it.
TEST(BankFormatTable, FindsRowsByNameTabAndKey)
{
    ASSERT_NE(BankFormatTable::byMenuItem(u"HSBC"), nullptr);
    EXPECT_EQ(BankFormatTable::byMenuItem(u"HSBC")->BankFormatIndex, 19);
    EXPECT_EQ(BankFormatTable::byMenuItem(u"CreditAgricole_")->BankFormatIndex, 10);
    EXPECT_EQ(BankFormatTable::byFormatTab(u"OngletCB")->BankFormatIndex, 7);
    EXPECT_EQ(BankFormatTable::byFormatTab(u"OngletBNOBC")->BankFormatIndex, 22);
    // The choice key of HSBC is CCF, and the menu item HSBC is not a choice key, as the null
    // further down shows.
    EXPECT_EQ(BankFormatTable::byChoixKey(u"CCF")->BankFormatIndex, 19);
    EXPECT_EQ(BankFormatTable::byChoixKey(u"BanquePostale")->BankFormatIndex, 20);
    EXPECT_EQ(BankFormatTable::byNomsKey(u"SG_")->BankFormatIndex, 24);

    // A menu item name that belongs to no format of the table.
    EXPECT_EQ(BankFormatTable::byMenuItem(u"BqDefaut"), nullptr);
    // The lookup minds the case, although the uniqueness test compares without it.
    EXPECT_EQ(BankFormatTable::byMenuItem(u"hsbc"), nullptr);
    // OngletB is a letter tab that holds formats, not the tab of a format.
    EXPECT_EQ(BankFormatTable::byFormatTab(u"OngletB"), nullptr);
    EXPECT_EQ(BankFormatTable::byChoixKey(u"HSBC"), nullptr);
    // The first index on either side of the valid range 0 to 25 gives null.
    EXPECT_EQ(BankFormatTable::byIndex(-1), nullptr);
    EXPECT_EQ(BankFormatTable::byIndex(26), nullptr);
}

TEST(BankFormatTable, StoredChoiceMapsToTheFormatOrToNone)
{
    // A number as read from the settings, with the format index it stands for, or none.
    struct Case {
        int stored;
        std::optional<int> format;
    };
    // The format is the stored number minus 2, so 2 is index 0 and 27 is index 25, while 0, 1 and
    // 28 give none. Larger numbers count by their low byte: 256 + 27 is read as 27, and 258 as 2.
    // By the same rule -1 acts like 255 and gives none.
    const Case cases[] = {
        {0, std::nullopt},  {1, std::nullopt}, {2, 0},   {13, 11},           {27, 25},
        {28, std::nullopt}, {256 + 27, 25},    {258, 0}, {-1, std::nullopt}, {255, std::nullopt},
    };
    for (const Case &c : cases)
        EXPECT_EQ(BankFormatTable::formatFromChoiceValue(c.stored), c.format) << c.stored;

    // Both 0 and 1 are read as no format, but 1 is the one written.
    EXPECT_EQ(BankFormatTable::choiceValue(std::nullopt), 1);
    EXPECT_EQ(BankFormatTable::choiceValue(0), 2);
    EXPECT_EQ(BankFormatTable::choiceValue(25), 27);
    // Writing an index and reading it back has to give the same index, which would show an offset
    // changed on one side only.
    for (int i = 0; i < BankFormatTable::Count; ++i)
        EXPECT_EQ(BankFormatTable::formatFromChoiceValue(BankFormatTable::choiceValue(i)), i);
}

// The letter tabs are derived from the rows, so this pins both which formats a letter holds and in
// which order they stand.
TEST(BankFormatTable, LetterTabsHoldEveryFormatButCesuOnceInTabOrder)
{
    struct Expected {
        const char *letterTab;
        QStringList formatTabs;
    };
    // The order inside a letter is not the order of the indexes: on the B tab Kolb with index 2
    // comes first, BanquePopulaire with index 1 third, and Neuflize with index 22 last.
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
    // Fatal, because the loop indexes both lists with the same counter.
    ASSERT_EQ(groups.size(), std::size(expected));
    QSet<int> seen;
    for (size_t g = 0; g < groups.size(); ++g) {
        const LetterTabGroup &group = groups[g];
        EXPECT_EQ(group.LetterTab, QLatin1String(expected[g].letterTab));
        // The caption is what follows the six letters of "Onglet": OngletA gives A.
        EXPECT_EQ(group.Caption, group.LetterTab.mid(6));
        QStringList tabs;
        for (int index : group.Formats) {
            const BankFormat &f = BankFormatTable::at(index);
            tabs << f.FormatTab;
            // The group and the row name the same letter tab and page control, so it makes no
            // difference from which of the two a caller takes them.
            EXPECT_EQ(f.LetterTab, group.LetterTab);
            EXPECT_EQ(f.PageControl, group.PageControl);
            // A format may stand in one group only, once.
            EXPECT_FALSE(seen.contains(index));
            seen.insert(index);
        }
        EXPECT_EQ(tabs, expected[g].formatTabs);
    }
    // 25 of the 26 formats were seen. The one left out is CESU with index 25, which has no letter
    // tab.
    EXPECT_EQ(seen.size(), BankFormatTable::Count - 1);
    EXPECT_FALSE(seen.contains(25));
}

// What a new row must fill in: the test names the row and the column that is missing or wrong.
TEST(BankFormatTable, EveryRowFillsEveryColumnAndHasItsFactoryLayout)
{
    for (const BankFormat &f : BankFormatTable::rows()) {
        SCOPED_TRACE(f.MenuItem.toStdString());
        const bool cesu = f.Shape == LayoutShape::Cesu;
        // The columns that no row may leave empty. LegacyJournalSuffix and JournalInfix are not
        // among them, as most formats have neither; the two tab columns have a rule of their own
        // below.
        const std::pair<const char *, QString> needed[] = {
            {"MenuItem", f.MenuItem},
            {"DefaultName", f.DefaultName},
            {"NomsKey", f.NomsKey},
            {"TabCaption", f.TabCaption},
            {"TabHint", f.TabHint},
            {"FormatTab", f.FormatTab},
            {"SelectionHandler", f.SelectionHandler},
            {"PrintRoutine", f.PrintRoutine},
            {"LegacyJournalCode", f.LegacyJournalCode},
            {"LegacyListCode", f.LegacyListCode},
            {"LegacyListLabel", f.LegacyListLabel},
            {"BanquesPrefix", f.BanquesPrefix},
            {"SpinSuffix", f.SpinSuffix},
            {"ResetButton", f.ResetButton},
            {"ChoixKey", f.ChoixKey},
            {"SlotPrefix", f.SlotPrefix},
            {"StubPrefix", f.StubPrefix},
            {"RenameEdit", f.RenameEdit},
            {"RenameEditText", f.RenameEditText},
            {"ShortcutItem", f.ShortcutItem},
        };
        for (const auto &[column, value] : needed)
            EXPECT_FALSE(value.isEmpty()) << column;
        // Only CESU's tab lies directly in PageCtrlBase.
        EXPECT_EQ(f.LetterTab.isEmpty(), cesu);
        // LetterTab and PageControl go together: both are filled or, for CESU, both are empty. A
        // row with only one of them would have a group without a control or the reverse.
        EXPECT_EQ(f.PageControl.isEmpty(), cesu);
        // The account dialog knows formats with three accounts and formats with nine, so no other
        // number is allowed.
        EXPECT_TRUE(f.AccountCount == 3 || f.AccountCount == 9) << f.AccountCount;
        EXPECT_TRUE(f.ShortcutItem.startsWith(QLatin1String("format "))) << f.ShortcutItem.toStdString();
        EXPECT_TRUE(f.RenameEdit.startsWith(QLatin1String("edt"))) << f.RenameEdit.toStdString();

        // Vertical corrections are zero or negative, horizontal ones zero or one.
        const FacePrintCorrection &c = f.PrintCorrection;
        // Only the sign is checked, so a correction may be tuned without touching this test as
        // long as it stays at zero or below.
        for (int y : {c.wordsY, c.payeeY, c.figuresY, c.placeY, c.dateY})
            EXPECT_LE(y, 0);
        for (int x : {c.payeeX, c.figuresX, c.placeX, c.dateX})
            EXPECT_TRUE(x == 0 || x == 1) << x;

        // The factory layout row that follows the table's row, with a value for every field.
        EXPECT_EQ(FactoryLayout::rowMenuItem(f.BankFormatIndex), f.MenuItem);
        // The factory layout is kept apart from the table and matched to it by index, so the name
        // has to agree first. The fields asked for are those the format's own layout has, so a
        // shape with more fields needs more values.
        for (LayoutFieldNumber n : FormatLayout(f).numbers())
            EXPECT_TRUE(FactoryLayout::value(f.BankFormatIndex, n).has_value()) << "N=" << n;
    }

    // Each format's journals have a place of their own in the console's list of legacy journals.
    QSet<int> listPlaces;
    // Only repeats are refused here, with no upper limit, unlike for the three order columns
    // below.
    for (const BankFormat &f : BankFormatTable::rows()) {
        EXPECT_FALSE(listPlaces.contains(f.LegacyListPlace)) << f.MenuItem.toStdString();
        listPlaces.insert(f.LegacyListPlace);
    }

    // Each order column gives every row a place of its own among the places 0..Count-1.
    const std::pair<const char *, int BankFormat::*> orders[] = {{"TabOrder", &BankFormat::TabOrder},
                                                                 {"PrintOrder", &BankFormat::PrintOrder},
                                                                 {"SettingsOrder", &BankFormat::SettingsOrder}};
    // The member pointer lets the three columns share one loop.
    for (const auto &[column, place] : orders) {
        QSet<int> places;
        for (const BankFormat &f : BankFormatTable::rows()) {
            const int at = f.*place;
            // 26 rows with places from 0 to 25 and no repeat fill every place exactly once, so an
            // order built from the column has no gap. A repeat and a place out of range are
            // reported alike, with the column and the number.
            EXPECT_TRUE(at >= 0 && at < BankFormatTable::Count && !places.contains(at))
                << f.MenuItem.toStdString() << ": " << column << " " << at;
            places.insert(at);
        }
    }
}

TEST(BankFormatTable, TabsAndPrintDispatchTakeTheFormatsInTheirGivenOrders)
{
    // Turns the rows into names, so a failure shows two readable lists. A place that no row fills
    // appears as "(none)" and is not followed as a null pointer.
    auto menuItems = [](const std::array<const BankFormat *, BankFormatTable::Count> &rows) {
        QStringList items;
        for (const BankFormat *f : rows)
            items << (f ? f->MenuItem : QStringLiteral("(none)"));
        return items;
    };
    // Letter tab by letter tab, each in its page control's order, then CESU.
    const QStringList tabs = {"AXA",
                              "Kolb",
                              "BNP",
                              "BanquePopulaire",
                              "RhoneAlpes",
                              "ScalbertDupont",
                              "Neuflize",
                              "CaisseEpargne",
                              "CreditAgricole",
                              "CreditAgricole_",
                              "CreditAgricole3L",
                              "Caixa",
                              "CreditCooperatif",
                              "CIC",
                              "CreditMaritime",
                              "CreditMutuel",
                              "CreditNord",
                              "Fortis",
                              "HSBC",
                              "LaBanquePostale",
                              "CreditLyonnais",
                              "CreditLyonnais_",
                              "Lyonnaise",
                              "SocieteGenerale",
                              "SocieteGenerale_",
                              "CESU"};
    EXPECT_EQ(menuItems(BankFormatTable::inTabOrder()), tabs);
    // Follows PrintOrder, a column of its own: it agrees neither with the index nor with the tabs,
    // so AXA is first there and eighteenth here.
    const QStringList dispatch = {"BanquePopulaire",
                                  "ScalbertDupont",
                                  "BNP",
                                  "CaisseEpargne",
                                  "HSBC",
                                  "CreditAgricole",
                                  "CreditAgricole_",
                                  "CreditAgricole3L",
                                  "CreditLyonnais",
                                  "CreditLyonnais_",
                                  "CreditMutuel",
                                  "Caixa",
                                  "Lyonnaise",
                                  "Neuflize",
                                  "SocieteGenerale",
                                  "SocieteGenerale_",
                                  "Kolb",
                                  "AXA",
                                  "Fortis",
                                  "CreditCooperatif",
                                  "CreditMaritime",
                                  "CreditNord",
                                  "RhoneAlpes",
                                  "LaBanquePostale",
                                  "CIC",
                                  "CESU"};
    EXPECT_EQ(menuItems(BankFormatTable::inPrintOrder()), dispatch);

    // A row's place in the tab order follows its letter tab: the letters one after the other.
    const auto &groups = BankFormatTable::letterTabs();
    // The number of the letter tab reached so far; it may stay or grow from one row to the next
    // but not fall.
    int lastGroup = 0;
    for (const BankFormat *f : BankFormatTable::inTabOrder()) {
        SCOPED_TRACE(f->MenuItem.toStdString());
        const auto g = std::find_if(groups.begin(), groups.end(),
                                    [&](const LetterTabGroup &group) { return group.LetterTab == f->LetterTab; });
        // CESU has no letter tab and counts as one past the last group, 7 after the groups 0 to 6,
        // which forces it to the end of the order.
        const int at = f->LetterTab.isEmpty() ? int(groups.size()) : int(g - groups.begin());
        ASSERT_TRUE(f->LetterTab.isEmpty() || g != groups.end()) << "no letter tab " << f->LetterTab.toStdString();
        // Equal is allowed because several formats share a letter, as the seven... rows of one
        // letter follow each other.
        EXPECT_GE(at, lastGroup);
        lastGroup = at;
    }
}

// The lists of formats the program keeps are drawn from the rows: a row added to the table reaches
// each of them, here a 27th on a letter tab of its own and a 28th on the letter tab B.
TEST(BankFormatTable, ARowAddedReachesEveryListOfFormats)
{
    // Works on a copy, so the table itself and the lists already drawn from it stay as they are
    // for comparison.
    std::vector<BankFormat> rows(BankFormatTable::rows().begin(), BankFormatTable::rows().end());
    // Starting from an existing row fills the columns this test does not care about.
    BankFormat added = BankFormatTable::at(0);
    // The next free index after 25, which is also the row's position once it is appended.
    added.BankFormatIndex = 26;
    added.MenuItem = QStringLiteral("Nouvelle");
    added.FormatTab = QStringLiteral("OngletNB");
    added.LetterTab = QStringLiteral("OngletN");
    added.PageControl = QStringLiteral("PageControlN");
    // The tab order continues after the existing places 0 to 25, so the new tab comes last.
    added.TabOrder = 26;
    added.LegacyListPlace = 28;
    added.LegacyListCode = QStringLiteral("NOUVB");
    // The suffix follows the account number in the file name, so account 1 gives J_NOUVB1_.TXT.
    added.LegacyJournalSuffix = QStringLiteral("_");
    added.LegacyListLabel = QStringLiteral("Nouvelle Banque");
    added.LegacyListSuffix = QStringLiteral(" (=)");
    // Nine accounts here and three in the other new row, so the journal list has to go by each
    // row's own number.
    added.AccountCount = 9;
    // Keeps the letter tab and page control of BanquePopulaire, so it has to join the existing
    // group B and open no new one.
    BankFormat onB = *BankFormatTable::byMenuItem(u"BanquePopulaire");
    onB.BankFormatIndex = 27;
    onB.FormatTab = QStringLiteral("OngletBZ");
    onB.TabOrder = 27;
    onB.LegacyListPlace = 29;
    onB.LegacyListCode = QStringLiteral("BZ");
    onB.LegacyListLabel = QStringLiteral("Banque Z");
    rows.push_back(added);
    rows.push_back(onB);

    // The same derivation as for the program's own tabs, run on rows given by the caller.
    const std::vector<LetterTabGroup> tabs = BankFormatTable::letterTabsOf(rows);
    const std::vector<LetterTabGroup> &known = BankFormatTable::letterTabs();
    // Two rows were added but only one brings a new letter, so there is one more group.
    ASSERT_EQ(tabs.size(), known.size() + 1);
    for (size_t g = 0; g < known.size(); ++g) {
        EXPECT_EQ(tabs[g].LetterTab, known[g].LetterTab);
        EXPECT_EQ(tabs[g].PageControl, known[g].PageControl);
        std::vector<int> formats = known[g].Formats;
        // Index 27 goes to the end of the group because its TabOrder of 27 is higher than that of
        // the others on the B tab. The remaining groups have to stay as they were.
        if (known[g].LetterTab == QLatin1String("OngletB"))
            formats.push_back(27);
        EXPECT_EQ(tabs[g].Formats, formats) << known[g].LetterTab.toStdString();
    }
    EXPECT_EQ(tabs.back().LetterTab, QLatin1String("OngletN"));
    EXPECT_EQ(tabs.back().Caption, QLatin1String("N"));
    EXPECT_EQ(tabs.back().PageControl, QLatin1String("PageControlN"));
    // The group built for a new letter holds the new row alone, under the index it was given.
    EXPECT_EQ(tabs.back().Formats, std::vector<int>{26});

    // The console's list of legacy journals: the 96 names, then the new formats' at their places.
    const QList<SupervisionReports::LegacyJournal> journals = SupervisionReports::legacyJournalsOf(rows);
    // Nine journals for the first new format and three for the second, one for each account.
    ASSERT_EQ(journals.size(), 96 + 9 + 3);
    // The first 96 entries are the same as without the new rows, so an added format does not
    // disturb the existing list.
    EXPECT_EQ(journals.mid(0, 96), SupervisionReports::legacyJournals());
    // Entries 96 to 104 belong to the first new format. The description joins the file name, the
    // label and the account number, with LegacyListSuffix at the very end.
    EXPECT_EQ(journals.at(96).description, QStringLiteral("J_NOUVB1_.TXT journal format Nouvelle Banque compte 1 (=)"));
    // 96 + 8 is the ninth entry of that format, so the file is the one of account 9.
    EXPECT_EQ(journals.at(104).file, QStringLiteral("J_NOUVB9_.TXT"));
    // The second format starts right after, at 96 + 9 = 105. Its copied row has no journal suffix,
    // so nothing stands between the account number and the extension.
    EXPECT_EQ(journals.at(105).description, QStringLiteral("J_BZ1.TXT journal format Banque Z compte 1"));
}

// The console lists under its legacy name every journal a format had before version 6, but
// CreditAgricole3L's, whose list keeps names of its own.
TEST(BankFormatTable, TheLegacyListNamesEachFormatsLegacyJournals)
{
    // Only the file names count here, not the order or the descriptions, so a set is enough.
    QSet<QString> listed;
    for (const SupervisionReports::LegacyJournal &j : SupervisionReports::legacyJournals())
        listed.insert(j.file);
    // The comparison holds both ways: the names of the other 25 formats have to be listed, and
    // those of CreditAgricole3L, such as J_CA2_3L.TXT, must not be.
    for (const BankFormat &f : BankFormatTable::rows())
        for (int n = 1; n <= f.AccountCount; ++n)
            EXPECT_EQ(listed.contains(f.legacyJournalFileName(n)), f.MenuItem != QLatin1String("CreditAgricole3L"))
                << f.legacyJournalFileName(n).toStdString();
}
