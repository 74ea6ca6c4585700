/*
 * Holds the fixed description of the 26 cheque formats and finds a format by index or by one of
 * its names. The literal rows are turned once, on first use, into BankFormat records, and the
 * lookups hand out references or pointers into that single table. A format's position in the table
 * is its identity: the index, the stored choice values and the letter tab groups are all numbers
 * of rows. Inserting or moving a row therefore changes what those numbers mean.
 */
#include "formats/BankFormatTable.h"

#include <QtGlobal>

namespace {

// One row as plain UTF-8 literals, in the same field order as BankFormat after its index. The rows
// below are filled by position, so a field added or moved here must be moved in each row and in
// buildRows too; two swapped strings would still compile. An extra row beyond Count is a compile
// error, but a missing one leaves a zeroed row at the end.
struct RowText {
    const char *menuItem, *defaultName, *nomsKey, *tabCaption, *tabHint;
    // letterTab and pageControl are empty together, in the CESU row alone, whose tab has no letter
    // tab above it.
    const char *formatTab, *letterTab, *pageControl, *selectionHandler, *printRoutine;
    // Formats of the same bank may share legacyCode and differ by legacySuffix: for account 1 the
    // three CA rows give J_CA1.TXT, J_CA1_.TXT and J_CA1_3L.TXT.
    const char *legacyCode, *legacySuffix, *journalInfix;
    // These names follow no common rule, so each is spelled out. Kolb uses BK for its layout keys
    // but K for its edits, and the HSBC row uses CCF and HSBC. Deriving one from another would
    // miss existing keys or controls.
    const char *banquesPrefix, *spinSuffix, *resetButton, *choixKey, *slotPrefix, *stubPrefix;
    // The account count bounds the account number used in per-account names, 9 for the two SG rows
    // and 3 for the rest.
    int accountCount;
    LayoutShape shape;
};

// Short alias that keeps the rows narrow; the CA3L and CESU rows name their own shape.
constexpr LayoutShape Std = LayoutShape::Standard;

// clang-format off
const RowText kRows[BankFormatTable::Count] = {
    {"AXA", "AXA Banque", "Axa", "Axa Banque", "Format Axa Banque",
     "OngletAXA", "OngletA", "PageControlA", "InterfaceAXAbq", "PrintChqAXA", "AXABA", "", "",
     "Ax", "Ax", "BtnAxParDefaut", "AXA", "AXA", "AXA", 3, Std},
    {"BanquePopulaire", "Banque Populaire", "BP", "Banque Populaire", "Format Banque Populaire",
     "OngletBP", "OngletB", "PageControlB", "InterfaceBanquePopulaire", "PrintChqBanquePopulaire", "BPOPU", "", "",
     "BP", "BP", "BtnBPParDefaut", "BanquePopulaire", "BP", "BP", 3, Std},
    {"Kolb", "Banque Kolb", "BK", "Banque Kolb", "Format Banque Kolb",
     "OngletBK", "OngletB", "PageControlB", "InterfaceKolb", "PrintChqKolb", "BKOLB", "", "",
     "BK", "K", "BtnKParDefaut", "Kolb", "Kolb", "Kolb", 3, Std},
    {"RhoneAlpes", "Banque Rhône-Alpes", "BRA", "Banque Rhône-Alpes", "Format Banque Rhône Alpes",
     "OngletBRA", "OngletB", "PageControlB", "InterfaceRhoneAlpes", "PrintChqRhoneAlpes", "RHONA", "", "",
     "BRA", "BRA", "BtnBRAParDefaut", "RhoneAlpes", "BRAl", "BRAlp", 3, Std},
    {"ScalbertDupont", "Banque Scalbert Dupont", "SD", "Banque Scalbert Dupont", "Format Banque Scalbert Dupont",
     "OngletBSD", "OngletB", "PageControlB", "InterfaceScalbertDupont", "PrintChqScalbertDupont", "SCALB", "", "",
     "SD", "SD", "BtnSDParDefaut", "ScalbertDupont", "BScaDu", "BScaDu", 3, Std},
    {"BNP", "BNP PARIBAS", "BNP", "BNP Paribas ", "Format BNP Paribas",
     "OngletBNP", "OngletB", "PageControlB", "InterfaceBNP", "PrintChqBNP", "BABNP", "", "",
     "BNP", "BNP", "BtnBNPParDefaut", "BNP", "BNP", "BNP", 3, Std},
    {"CaisseEpargne", "Caisse d'Épargne Écureuil", "CEE", "Caisse d'Epargne E....", "Format Caisse d'Épargne Écureuil",
     "OngletCEE", "OngletC", "PageControlC", "InterfaceCaisseEpargne", "PrintChqCaisseEpargne", "CEPAR", "", "",
     "CEE", "CEE", "BtnCEEParDefaut", "CaisseEpargne", "CaisEpEc", "CaisEpEc", 3, Std},
    {"Caixa", "CaixaBank", "CX", "CaixaBank", "Format CaixaBank",
     "OngletCB", "OngletC", "PageControlC", "InterfaceCaixa", "PrintChqCaixa", "CAIXA", "", "",
     "CX", "CX", "BtnCXParDefaut", "Caixa", "Caixa", "CAIXA", 3, Std},
    {"CIC", "Crédit Industriel et Commercial", "CIC", "CIC", "Format CIC",
     "OngletCIC", "OngletC", "PageControlC", "InterfaceCIC", "PrintChqCIC", "CIC", "", "",
     "CIC", "CIC", "BtnCICParDefaut", "CIC", "CIC", "CIC", 3, Std},
    {"CreditAgricole", "Crédit Agricole [=]", "CA", "Crédit Agricole [ = ]",
     "Format Crédit Agricole [Lieu et Date disposition verticale]",
     "OngletCA", "OngletC", "PageControlC", "InterfaceCreditAgricole", "PrintChqCreditAgricole", "CA", "", "",
     "CA", "CA", "BtnCAParDefaut", "CreditAgricole", "CredAgric", "CredAgric", 3, Std},
    {"CreditAgricole_", "Crédit Agricole [--]", "CA_", "Crédit Agricole [--  --]",
     "Format Crédit Agricole [Lieu et Date disposition horizontale]",
     "OngletCA_", "OngletC", "PageControlC", "InterfaceCreditAgricole_", "PrintChqCreditAgricole_", "CA", "_", "_",
     "CA_", "CA_", "BtnCAParDefaut_", "CreditAgricole_", "CredAgric_", "CredAgric_", 3, Std},
    {"CreditAgricole3L", "CA [3 lignes en lettres]", "CA3L", "CA [3lignes]", "Format Crédit Agricole [3 lignes]",
     "OngletCA3L", "OngletC", "PageControlC", "InterfaceCreditAgricole3L", "PrintChqCreditAgricole3L", "CA", "_3L", "3L-",
     "CA3L", "CA3L", "BtnCA3ParDefaut", "CreditAgricole3L", "CredAgric3L", "CredAgric3L", 3, LayoutShape::ThreeLine},
    {"CreditCooperatif", "Crédit Coopératif", "CCo", "Crédit Coopératif", "Format Crédit Coopératif",
     "OngletCC", "OngletC", "PageControlC", "InterfaceCreditCooperatif", "PrintChqCreditCooperatif", "CCOOP", "", "",
     "CCo", "CCo", "BtnCCoParDefaut", "CreditCooperatif", "CredCoop", "CredCoop", 3, Std},
    {"CreditLyonnais", "Crédit Lyonnais LCL [=]", "LCL", "LCL [ = ]", "Format LCL [Lieu et Date disposition verticale]",
     "OngletLCL", "OngletL", "PageControlL", "InterfaceCreditLyonnais", "PrintChqCreditLyonnais", "LCL", "", "",
     "LCL", "LCL", "BtnLCLParDefaut", "CreditLyonnais", "CredLyon", "CredLyon", 3, Std},
    {"CreditLyonnais_", "Crédit Lyonnais LCL [--]", "LCL_", "LCL [-- --]",
     "Format LCL [Lieu et Date disposition horizontale]",
     "OngletLCL_", "OngletL", "PageControlL", "InterfaceCreditLyonnais_", "PrintChqCreditLyonnais_", "LCL", "_", "_",
     "LCL_", "LCL_", "BtnLCL_ParDefaut", "CreditLyonnais_", "CredLyon_", "CredLyon_", 3, Std},
    {"CreditMaritime", "Crédit Maritime", "CMa", "Crédit Maritime", "Format Crédit Maritime",
     "OngletCMa", "OngletC", "PageControlC", "InterfaceCreditMaritime", "PrintChqCreditMaritime", "CMARI", "", "",
     "CMa", "CMa", "BtnCMaParDefaut", "CreditMaritime", "CredMari", "CredMari", 3, Std},
    {"CreditMutuel", "Crédit Mutuel", "CMu", "Crédit Mutuel", "Formar Crédit Mutuel",
     "OngletCMu", "OngletC", "PageControlC", "InterfaceCreditMutuel", "PrintChqCreditMutuel", "CMUTU", "", "",
     "CM", "CM", "BtnCMParDefaut", "CreditMutuel", "CredMutu", "CredMutu", 3, Std},
    {"CreditNord", "Crédit du Nord", "CNo", "Crédit du Nord", "Format Crédit du Nord",
     "OngletCN", "OngletC", "PageControlC", "InterfaceCreditNord", "PrintChqCreditNord", "CNORD", "", "",
     "CNo", "CNo", "BtnCNoParDefaut", "CreditNord", "CredNord", "CredNord", 3, Std},
    {"Fortis", "Fortis Banque", "For", "Fortis Banque", "Format Fortis Banque",
     "OngletFB", "OngletF", "PageControlF", "InterfaceFortis", "PrintChqFortis", "FORTI", "", "",
     "Fo", "Fo", "BtnFoParDefaut", "Fortis", "Fortis", "Fortis", 3, Std},
    {"HSBC", "HSBC", "HSBC", "HSBC", "Format HSBC",
     "OngletHSBC", "OngletH", "PageControlH", "InterfaceHSBC", "PrintChqHSBC", "CCF", "", "",
     "CCF", "HSBC", "BtnHSBCParDefaut", "CCF", "CCFHSBC", "CCFHSBC", 3, Std},
    {"LaBanquePostale", "La Banque Postale", "LBP", "La Banque Postale", "Format La Banque Postale",
     "OngletLBP", "OngletL", "PageControlL", "InterfaceLaBanquePostale", "PrintChqBanquePostale", "LBPOS", "", "",
     "LBP", "LBP", "BtnLBPParDefaut", "BanquePostale", "LaBanPost", "LaBanPost", 3, Std},
    {"Lyonnaise", "Lyonnaise de Banque", "LB", "Lyonnaise de Banque", "Format Lyonnaise de banque",
     "OngletLB", "OngletL", "PageControlL", "InterfaceLyonnaise", "PrintChqLyonnaise", "LYONN", "", "",
     "LB", "LB", "BtnLBParDefaut", "Lyonnaise", "LyonDeBan", "LyonDeBan", 3, Std},
    {"Neuflize", "Neuflize OBC", "NS", "Banque de Neuflize OBC", "Format Banque de Neuflize OBC",
     "OngletBNOBC", "OngletB", "PageControlB", "InterfaceNeuflize", "PrintChqNeuflize", "NEUFL", "", "",
     "NS", "NS", "BtnNSParDefaut", "Neuflize", "Neuflize", "Neuflize", 3, Std},
    {"SocieteGenerale", "Société Générale [=]", "SG", "Société Générale [ = ]",
     "Format Société Générale [Lieu et Date disposition verticale]",
     "OngletSG", "OngletS", "PageControlS", "InterfaceSocieteGenerale", "PrintChqSocieteGenerale", "SG", "", "",
     "SoGe", "SoGe", "BtnSGParDefaut", "SocieteGenerale", "SocGener", "SocGener", 9, Std},
    {"SocieteGenerale_", "Société Générale [--]", "SG_", "Société Générale [-- --]",
     "Format Société Générale [Lieu et Date disposition horizontale]",
     "OngletSG_", "OngletS", "PageControlS", "InterfaceSocieteGenerale_", "PrintChqSocieteGenerale_", "SG", "_", "_",
     "SoGe_", "SoGe_", "BtnSG_ParDefaut", "SocieteGenerale_", "SocGener_", "SocGener_", 9, Std},
    {"CESU", "Chèque Emploi Service Universel", "CESU", "CESU", "Format CESU",
     "OngletCESU", "", "", "InterfaceCESU", "PrintChqCESU", "CESU", "", "",
     "CESU", "CESU", "BtnCESUParDefaut", "CESU", "CESU", "CESU", 3, LayoutShape::Cesu},
};
// clang-format on

QString u(const char *text)
{
    // The literals hold accented letters such as "Rhône", which take several bytes in UTF-8 and
    // would be garbled by a Latin-1 conversion.
    return QString::fromUtf8(text);
}

// Converts the literal rows to BankFormat and numbers them by position, so an index cannot
// disagree with its row.
std::array<BankFormat, BankFormatTable::Count> buildRows()
{
    std::array<BankFormat, BankFormatTable::Count> rows;
    for (int i = 0; i < BankFormatTable::Count; ++i) {
        const RowText &r = kRows[i];
        // Positional initialisation: the order must match the declaration of BankFormat exactly.
        // Most neighbours are QString, so the compiler would not notice two of them exchanged.
        rows[i] = BankFormat{i,
                             u(r.menuItem),
                             u(r.defaultName),
                             u(r.nomsKey),
                             u(r.tabCaption),
                             u(r.tabHint),
                             u(r.formatTab),
                             u(r.letterTab),
                             u(r.pageControl),
                             u(r.selectionHandler),
                             u(r.printRoutine),
                             u(r.legacyCode),
                             u(r.legacySuffix),
                             u(r.journalInfix),
                             u(r.banquesPrefix),
                             u(r.spinSuffix),
                             u(r.resetButton),
                             u(r.choixKey),
                             u(r.slotPrefix),
                             u(r.stubPrefix),
                             r.accountCount,
                             r.shape};
    }
    return rows;
}

// Linear search on one member, given as a pointer to member. The comparison is exact and
// case-sensitive, so "CA" does not match "CA_" or "CA3L". The first match wins; the four members
// searched below have no duplicates in the table. Returns null for an unknown text, which callers
// must test.
template <typename Field> const BankFormat *find(QAnyStringView text, Field field)
{
    for (const BankFormat &f : BankFormatTable::rows())
        if (QAnyStringView::equal(f.*field, text))
            return &f;
    return nullptr;
}

} // namespace

// The table is built on the first call and stays in place until the program ends, so references
// and pointers to its rows can be kept.
const std::array<BankFormat, BankFormatTable::Count> &BankFormatTable::rows()
{
    static const std::array<BankFormat, Count> table = buildRows();
    return table;
}

// For an index already known to be valid. The assertion disappears in release builds, where a
// wrong index would read outside the array; a number from a file or a user goes through byIndex or
// a range test first.
const BankFormat &BankFormatTable::at(int index)
{
    Q_ASSERT(index >= 0 && index < Count);
    return rows()[index];
}

// The tolerant counterpart of at(): a negative index or one from 26 up gives null.
const BankFormat *BankFormatTable::byIndex(int index)
{
    return index >= 0 && index < Count ? &rows()[index] : nullptr;
}

// Accepts any object name, so a menu entry that is no format, such as the home item, gives null.
const BankFormat *BankFormatTable::byMenuItem(QAnyStringView menuItem)
{
    return find(menuItem, &BankFormat::MenuItem);
}

// Leads from a tab sheet's object name back to its format, which is how a shown tab becomes a
// selection.
const BankFormat *BankFormatTable::byFormatTab(QAnyStringView formatTab)
{
    return find(formatTab, &BankFormat::FormatTab);
}

// NomsKey is neither the menu item nor the display name: Fortis is stored under "For".
const BankFormat *BankFormatTable::byNomsKey(QAnyStringView nomsKey)
{
    return find(nomsKey, &BankFormat::NomsKey);
}

// ChoixKey often equals MenuItem but not for all rows: HSBC is "CCF" here and LaBanquePostale is
// "BanquePostale". A settings key must be looked up with this method, not byMenuItem.
const BankFormat *BankFormatTable::byChoixKey(QAnyStringView choixKey)
{
    return find(choixKey, &BankFormat::ChoixKey);
}

// Encodes a format for storage as its index plus 2, so 0 becomes 2 and 25 becomes 27. No format,
// or an index outside the table, becomes NoFormatChoice.
int BankFormatTable::choiceValue(std::optional<int> formatIndex)
{
    return formatIndex && byIndex(*formatIndex) ? *formatIndex + 2 : NoFormatChoice;
}

// The inverse of choiceValue, judging the low byte alone. 261 is 0x105, its low byte is 5, and the
// result is format 3. Low bytes 0, 1 and 28 to 255 mean no format; -1 gives 255 and so falls among
// them.
std::optional<int> BankFormatTable::formatFromChoiceValue(int stored)
{
    const int low = stored & 0xFF;
    // Both bounds follow from the offset of 2; changing it here means changing it in choiceValue
    // as well.
    if (low >= 2 && low < Count + 2)
        return low - 2;
    return std::nullopt;
}

// Groups the formats by the letter tab that holds them. The numbers are row indexes in an order of
// their own, not ascending: group B starts with 2, 5, 1, that is Kolb, BNP and BanquePopulaire.
// Each index from 0 to 24 appears in exactly one group, and 25, CESU, in none. The names and
// groupings repeat LetterTab and PageControl of the rows, so a format moved to another letter must
// be changed in both places.
const std::vector<LetterTabGroup> &BankFormatTable::letterTabs()
{
    static const std::vector<LetterTabGroup> tabs = {
        {QStringLiteral("OngletA"), QStringLiteral("A"), QStringLiteral("PageControlA"), {0}},
        {QStringLiteral("OngletB"), QStringLiteral("B"), QStringLiteral("PageControlB"), {2, 5, 1, 3, 4, 22}},
        {QStringLiteral("OngletC"),
         QStringLiteral("C"),
         QStringLiteral("PageControlC"),
         {6, 9, 10, 11, 7, 12, 8, 15, 16, 17}},
        {QStringLiteral("OngletF"), QStringLiteral("F"), QStringLiteral("PageControlF"), {18}},
        {QStringLiteral("OngletH"), QStringLiteral("H"), QStringLiteral("PageControlH"), {19}},
        {QStringLiteral("OngletL"), QStringLiteral("L"), QStringLiteral("PageControlL"), {20, 13, 14, 21}},
        {QStringLiteral("OngletS"), QStringLiteral("S"), QStringLiteral("PageControlS"), {23, 24}},
    };
    return tabs;
}
