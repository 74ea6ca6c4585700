/*
 * Keeps the fixed bank cheque formats as literals and answers lookups, choice values, orderings
 * and letter tabs from them. buildRows turns kRows into BankFormat values once, when rows() is
 * first called; the finders scan that table, and the three ordered views hold pointers into it. A
 * row's position is its BankFormatIndex, and the stored choice value is derived from it, so moving
 * a row changes what stored choices select. letterTabsOf groups whatever rows it is given, while
 * letterTabs keeps its result for the full table.
 */
#include "core/formats/BankFormatTable.h"

#include <QtGlobal>

#include <algorithm>
#include <iterator>

namespace {

// One row of the literal table, filled by position. Many neighbours share a type, so two swapped
// texts or numbers still compile, and a new member has to go in at the same place in each row.
// buildRows copies the members by name into a BankFormat.
struct RowText {
    const char *menuItem, *defaultName, *nomsKey, *tabCaption, *tabHint;
    // formatTab differs in each row, but letterTab and pageControl repeat for the formats of one
    // letter: OngletF has one format, OngletB six. Both are empty for CESU, which keeps it out of
    // the letter tabs.
    const char *formatTab, *letterTab, *pageControl;
    int tabOrder;
    const char *selectionHandler, *printRoutine;
    // Independent of tabOrder and of the row's position: BanquePopulaire is row 1, tab 3 and print
    // place 0. Places 0 to 25 are each used once, so a change here has to be a swap or a shift.
    int printOrder;
    FacePrintCorrection printCorrection;
    // legacyCode alone does not identify a format: the three CreditAgricole rows share CA, and an
    // empty suffix, "_" or "_3L" tells them apart. banquesPrefix and spinSuffix are equal except
    // for Kolb (BK, K) and HSBC (CCF, HSBC), so neither can stand in for the other.
    const char *legacyCode, *legacySuffix, *journalInfix, *banquesPrefix, *spinSuffix;
    // settingsOrder uses 0 to 25 once each. loadSplashValue rises with it, though not by a fixed
    // step: places 0 to 3 give 3 to 6, place 23 gives 46, 24 gives 50 and 25 gives 54.
    int settingsOrder, loadSplashValue;
    int emptyFiguresTop;
    const char *resetButton;
    int resetLeft, resetWidth;
    const char *resetHint; // nullptr: the common hint
    // choixKey equals menuItem except for HSBC (CCF) and LaBanquePostale (BanquePostale), so the
    // two are not interchangeable. slotPrefix and stubPrefix differ for RhoneAlpes (BRAl, BRAlp)
    // and Caixa (Caixa, CAIXA).
    const char *choixKey, *slotPrefix, *stubPrefix;
    // The highest account number, counted from 1: 9 in the two SocieteGenerale rows, 3 in the
    // others. AccountNumberKeys asserts against it.
    int accountCount;
    const char *renameEdit;
    const char *renameEditText; // nullptr: DefaultName
    const char *shortcutItem;
    LayoutShape shape;
    // Not a dense numbering: the rows use 0 to 24 and CESU has 27, so 25 and 26 belong to no row
    // and the value cannot index an array of Count entries.
    int legacyListPlace;
    const char *legacyListCode; // nullptr: legacyCode
    const char *legacyListLabel, *legacyListSuffix;
};

constexpr LayoutShape Std = LayoutShape::Standard;

// Each row: names and captions; tabs and handlers with their places in the tab order and the print
// dispatch; print corrections, journal naming, layout keys with their place in the settings load, the
// splash value after it and what an emptied top of the figures shows; the reset button and the per-account keys; the
// renaming edit and the shortcut list's caption; last, the place, name part, label and suffix of the
// format's journals in the console's list of legacy journals.
// clang-format off
const RowText kRows[] = {
    {"AXA", "AXA Banque", "Axa", "Axa Banque", "Format Axa Banque",
     "OngletAXA", "OngletA", "PageControlA", 0, "InterfaceAXAbq", "PrintChqAXA", 17,
     {-2, -3, -3, -2, -2, 0, 0, 0, 0}, "AXABA", "", "", "Ax", "Ax", 18, 36, 0,
     "BtnAxParDefaut", 408, 11, nullptr, "AXA", "AXA", "AXA", 3,
     "edtAXA", nullptr, "format AXA", Std,
     0, nullptr, "AXA", ""},
    {"BanquePopulaire", "Banque Populaire", "BP", "Banque Populaire", "Format Banque Populaire",
     "OngletBP", "OngletB", "PageControlB", 3, "InterfaceBanquePopulaire", "PrintChqBanquePopulaire", 0,
     {-3, -4, -4, -3, -3, 0, 0, 0, 0}, "BPOPU", "", "", "BP", "BP", 0, 3, 0,
     "BtnBPParDefaut", 0, 0, nullptr, "BanquePopulaire", "BP", "BP", 3,
     "edtBanquePopulaire", nullptr, "format Banque Populaire", Std,
     1, nullptr, "Banque Populaire", ""},
    {"Kolb", "Banque Kolb", "BK", "Banque Kolb", "Format Banque Kolb",
     "OngletBK", "OngletB", "PageControlB", 1, "InterfaceKolb", "PrintChqKolb", 16,
     {-2, -3, -3, -2, -2, 0, 0, 0, 0}, "BKOLB", "", "", "BK", "K", 1, 4, 0,
     "BtnKParDefaut", 0, 0, nullptr, "Kolb", "Kolb", "Kolb", 3,
     "edtKolb", nullptr, "format Banque Kolb", Std,
     2, nullptr, "Banque Kolb", ""},
    {"RhoneAlpes", "Banque Rhône-Alpes", "BRA", "Banque Rhône-Alpes", "Format Banque Rhône Alpes",
     "OngletBRA", "OngletB", "PageControlB", 4, "InterfaceRhoneAlpes", "PrintChqRhoneAlpes", 22,
     {-3, -3, -3, -2, -2, 0, 0, 0, 0}, "RHONA", "", "", "BRA", "BRA", 24, 50, 0,
     "BtnBRAParDefaut", 0, 0, nullptr, "RhoneAlpes", "BRAl", "BRAlp", 3,
     "edtRhoneAlpes", nullptr, "format Banque Rhône-Alpes", Std,
     3, nullptr, "Banque Rhône-Alpes", ""},
    {"ScalbertDupont", "Banque Scalbert Dupont", "SD", "Banque Scalbert Dupont", "Format Banque Scalbert Dupont",
     "OngletBSD", "OngletB", "PageControlB", 5, "InterfaceScalbertDupont", "PrintChqScalbertDupont", 1,
     {-2, -3, -4, -2, -2, 0, 0, 0, 0}, "SCALB", "", "", "SD", "SD", 2, 5, 0,
     "BtnSDParDefaut", 0, 0, nullptr, "ScalbertDupont", "BScaDu", "BScaDu", 3,
     "edtScalbert", nullptr, "format Scalbert Dupont", Std,
     4, nullptr, "Banque Scalbert Dupont", ""},
    {"BNP", "BNP PARIBAS", "BNP", "BNP Paribas ", "Format BNP Paribas",
     "OngletBNP", "OngletB", "PageControlB", 2, "InterfaceBNP", "PrintChqBNP", 2,
     {-2, -3, -3, -2, -2, 0, 1, 1, 1}, "BABNP", "", "", "BNP", "BNP", 4, 8, 0,
     "BtnBNPParDefaut", 0, 0, nullptr, "BNP", "BNP", "BNP", 3,
     "edtBNP", nullptr, "format BNP PARIBAS", Std,
     9, nullptr, "Banque BNP", ""},
    {"CaisseEpargne", "Caisse d'Épargne Écureuil", "CEE", "Caisse d'Epargne E....",
     "Format Caisse d'Épargne Écureuil",
     "OngletCEE", "OngletC", "PageControlC", 7, "InterfaceCaisseEpargne", "PrintChqCaisseEpargne", 3,
     {-3, -4, -5, -3, -3, 0, 1, 1, 1}, "CEPAR", "", "", "CEE", "CEE", 3, 6, 0,
     "BtnCEEParDefaut", 0, 0, nullptr, "CaisseEpargne", "CaisEpEc", "CaisEpEc", 3,
     "edtEcureuil", nullptr, "format Caisse d'Épargne Écureuil", Std,
     10, nullptr, "Caisse d'Épargne Écureuil", ""},
    {"Caixa", "CaixaBank", "CX", "CaixaBank", "Format CaixaBank",
     "OngletCB", "OngletC", "PageControlC", 11, "InterfaceCaixa", "PrintChqCaixa", 11,
     {-3, -3, -3, -2, -2, 0, 0, 0, 0}, "CAIXA", "", "", "CX", "CX", 12, 24, 0,
     "BtnCXParDefaut", 0, 0, nullptr, "Caixa", "Caixa", "CAIXA", 3,
     "edtCaixa", nullptr, "format CaixaBank", Std,
     20, nullptr, "CaixaBank", ""},
    {"CIC", "Crédit Industriel et Commercial", "CIC", "CIC", "Format CIC",
     "OngletCIC", "OngletC", "PageControlC", 13, "InterfaceCIC", "PrintChqCIC", 24,
     {-2, -3, -3, -3, -3, 0, 0, 0, 0}, "CIC", "", "", "CIC", "CIC", 17, 34, 0,
     "BtnCICParDefaut", 0, 0, nullptr, "CIC", "CIC", "CIC", 3,
     "edtCIC", nullptr, "format CIC", Std,
     5, nullptr, "Banque CIC", ""},
    {"CreditAgricole", "Crédit Agricole [=]", "CA", "Crédit Agricole [ = ]",
     "Format Crédit Agricole [Lieu et Date disposition verticale]",
     "OngletCA", "OngletC", "PageControlC", 8, "InterfaceCreditAgricole", "PrintChqCreditAgricole", 5,
     {-3, -3, -3, -2, -2, 0, 1, 1, 1}, "CA", "", "", "CA", "CA", 6, 12, 0,
     "BtnCAParDefaut", 0, 0, "Remise aux valeurs par défaut à ce format de chèques", "CreditAgricole", "CredAgric",
     "CredAgric", 3,
     "edtCA", nullptr, "format Crédit Agricole [=]", Std,
     6, nullptr, "Banque Crédit Agricole", " (=)"},
    {"CreditAgricole_", "Crédit Agricole [--]", "CA_", "Crédit Agricole [--  --]",
     "Format Crédit Agricole [Lieu et Date disposition horizontale]",
     "OngletCA_", "OngletC", "PageControlC", 9, "InterfaceCreditAgricole_", "PrintChqCreditAgricole_", 6,
     {-3, -3, -3, -2, -2, 0, 1, 1, 1}, "CA", "_", "_", "CA_", "CA_", 7, 14, 0,
     "BtnCAParDefaut_", 0, 0, nullptr, "CreditAgricole_", "CredAgric_", "CredAgric_", 3,
     "edtCA_", nullptr, "format Crédit Agricole [-- --]", Std,
     7, nullptr, "Banque Crédit Agricole", " (--)"},
    {"CreditAgricole3L", "CA [3 lignes en lettres]", "CA3L", "CA [3lignes]", "Format Crédit Agricole [3 lignes]",
     "OngletCA3L", "OngletC", "PageControlC", 10, "InterfaceCreditAgricole3L", "PrintChqCreditAgricole3L", 7,
     {-2, -3, -3, -2, -2, 0, 1, 1, 1}, "CA", "_3L", "3L-", "CA3L", "CA3L", 8, 16, 0,
     "BtnCA3ParDefaut", 0, 0, nullptr, "CreditAgricole3L", "CredAgric3L", "CredAgric3L", 3,
     "edtCA3L", nullptr, "format CA [3 lignes en lettres]", LayoutShape::ThreeLine,
     8, "3LCA", "Banque Crédit Agricole", " (3 lignes)"},
    {"CreditCooperatif", "Crédit Coopératif", "CCo", "Crédit Coopératif", "Format Crédit Coopératif",
     "OngletCC", "OngletC", "PageControlC", 12, "InterfaceCreditCooperatif", "PrintChqCreditCooperatif", 19,
     {-3, -3, -3, -2, -2, 0, 0, 0, 0}, "CCOOP", "", "", "CCo", "CCo", 20, 40, 0,
     "BtnCCoParDefaut", 0, 0, nullptr, "CreditCooperatif", "CredCoop", "CredCoop", 3,
     "edtCreditCoop", nullptr, "format Crédit Coopératif", Std,
     12, nullptr, "Crédit Coopératif", ""},
    {"CreditLyonnais", "Crédit Lyonnais LCL [=]", "LCL", "LCL [ = ]",
     "Format LCL [Lieu et Date disposition verticale]",
     "OngletLCL", "OngletL", "PageControlL", 20, "InterfaceCreditLyonnais", "PrintChqCreditLyonnais", 8,
     {-3, -4, -4, -3, -3, 0, 1, 1, 1}, "LCL", "", "", "LCL", "LCL", 9, 18, 0,
     "BtnLCLParDefaut", 0, 0, nullptr, "CreditLyonnais", "CredLyon", "CredLyon", 3,
     "edtCreditLyon", nullptr, "format Crédit Lyonnais LCL [=]", Std,
     13, nullptr, "Crédit Lyonnais LCL", " (=)"},
    {"CreditLyonnais_", "Crédit Lyonnais LCL [--]", "LCL_", "LCL [-- --]",
     "Format LCL [Lieu et Date disposition horizontale]",
     "OngletLCL_", "OngletL", "PageControlL", 21, "InterfaceCreditLyonnais_", "PrintChqCreditLyonnais_", 9,
     {-3, -4, -4, -3, -3, 0, 1, 1, 1}, "LCL", "_", "_", "LCL_", "LCL_", 10, 20, 10,
     "BtnLCL_ParDefaut", 0, 13, nullptr, "CreditLyonnais_", "CredLyon_", "CredLyon_", 3,
     "edtCreditLyon_", nullptr, "format Crédit Lyonnais LCL [-- --]", Std,
     14, nullptr, "Crédit Lyonnais LCL", " (--)"},
    {"CreditMaritime", "Crédit Maritime", "CMa", "Crédit Maritime", "Format Crédit Maritime",
     "OngletCMa", "OngletC", "PageControlC", 14, "InterfaceCreditMaritime", "PrintChqCreditMaritime", 20,
     {-3, -3, -3, -2, -2, 0, 0, 0, 0}, "CMARI", "", "", "CMa", "CMa", 21, 42, 0,
     "BtnCMaParDefaut", 0, 0, nullptr, "CreditMaritime", "CredMari", "CredMari", 3,
     "edtCreditMarit", nullptr, "format Crédit Maritime", Std,
     15, nullptr, "Crédit Maritime", ""},
    {"CreditMutuel", "Crédit Mutuel", "CMu", "Crédit Mutuel", "Formar Crédit Mutuel",
     "OngletCMu", "OngletC", "PageControlC", 15, "InterfaceCreditMutuel", "PrintChqCreditMutuel", 10,
     {-3, -3, -4, -2, -2, 1, 1, 0, 1}, "CMUTU", "", "", "CM", "CM", 11, 22, 0,
     "BtnCMParDefaut", 0, 0, nullptr, "CreditMutuel", "CredMutu", "CredMutu", 3,
     "edtCreditMut", nullptr, "format Crédit Mutuel", Std,
     16, nullptr, "Crédit Mutuel", ""},
    {"CreditNord", "Crédit du Nord", "CNo", "Crédit du Nord", "Format Crédit du Nord",
     "OngletCN", "OngletC", "PageControlC", 16, "InterfaceCreditNord", "PrintChqCreditNord", 21,
     {-3, -3, -3, -2, -2, 0, 0, 0, 0}, "CNORD", "", "", "CNo", "CNo", 22, 44, 0,
     "BtnCNoParDefaut", 0, 0, nullptr, "CreditNord", "CredNord", "CredNord", 3,
     "edtCreditNord", nullptr, "format Crédit du Nord", Std,
     17, nullptr, "Crédit du Nord", ""},
    {"Fortis", "Fortis Banque", "For", "Fortis Banque", "Format Fortis Banque",
     "OngletFB", "OngletF", "PageControlF", 17, "InterfaceFortis", "PrintChqFortis", 18,
     {-2, -3, -3, -2, -2, 0, 0, 0, 0}, "FORTI", "", "", "Fo", "Fo", 19, 38, 0,
     "BtnFoParDefaut", 0, 0, nullptr, "Fortis", "Fortis", "Fortis", 3,
     "edtFortis", nullptr, "format Fortis Banque", Std,
     18, nullptr, "Fortis Banque", ""},
    {"HSBC", "HSBC", "HSBC", "HSBC", "Format HSBC",
     "OngletHSBC", "OngletH", "PageControlH", 18, "InterfaceHSBC", "PrintChqHSBC", 4,
     {-2, -3, -3, -2, -2, 0, 1, 1, 1}, "CCF", "", "", "CCF", "HSBC", 5, 10, 0,
     "BtnHSBCParDefaut", 0, 0, nullptr, "CCF", "CCFHSBC", "CCFHSBC", 3,
     "edtHSBC", nullptr, "format HSBC", Std,
     11, nullptr, "HSBC", ""},
    {"LaBanquePostale", "La Banque Postale", "LBP", "La Banque Postale", "Format La Banque Postale",
     "OngletLBP", "OngletL", "PageControlL", 19, "InterfaceLaBanquePostale", "PrintChqBanquePostale", 23,
     {-3, -3, -3, -2, -2, 0, 0, 0, 0}, "LBPOS", "", "", "LBP", "LBP", 23, 46, 0,
     "BtnLBPParDefaut", 0, 0, nullptr, "BanquePostale", "LaBanPost", "LaBanPost", 3,
     "edtLBP", nullptr, "format La Banque Postale", Std,
     19, nullptr, "La Banque Postale", ""},
    {"Lyonnaise", "Lyonnaise de Banque", "LB", "Lyonnaise de Banque", "Format Lyonnaise de banque",
     "OngletLB", "OngletL", "PageControlL", 22, "InterfaceLyonnaise", "PrintChqLyonnaise", 12,
     {-2, -3, -4, -2, -2, 0, 1, 1, 1}, "LYONN", "", "", "LB", "LB", 13, 26, 0,
     "BtnLBParDefaut", 0, 0, nullptr, "Lyonnaise", "LyonDeBan", "LyonDeBan", 3,
     "edtLyonnaise", nullptr, "format Lyonnaise de Banque", Std,
     21, nullptr, "Lyonnaise de Banque", ""},
    {"Neuflize", "Neuflize OBC", "NS", "Banque de Neuflize OBC", "Format Banque de Neuflize OBC",
     "OngletBNOBC", "OngletB", "PageControlB", 6, "InterfaceNeuflize", "PrintChqNeuflize", 13,
     {-2, -3, -4, -2, -2, 0, 1, 1, 1}, "NEUFL", "", "", "NS", "NS", 14, 28, 0,
     "BtnNSParDefaut", 0, 0, nullptr, "Neuflize", "Neuflize", "Neuflize", 3,
     "edtNeuflize", nullptr, "format Neuflize OBC", Std,
     22, nullptr, "Neuflize OBC", ""},
    // Its renaming edit was drawn without the blank before the bracket.
    {"SocieteGenerale", "Société Générale [=]", "SG", "Société Générale [ = ]",
     "Format Société Générale [Lieu et Date disposition verticale]",
     "OngletSG", "OngletS", "PageControlS", 23, "InterfaceSocieteGenerale", "PrintChqSocieteGenerale", 14,
     {-2, -3, -3, -2, -2, 0, 1, 1, 1}, "SG", "", "", "SoGe", "SoGe", 15, 30, 0,
     "BtnSGParDefaut", 0, 0, nullptr, "SocieteGenerale", "SocGener", "SocGener", 9,
     "edtSocieteGale", "Société Générale[=]", "format Société Générale [=]", Std,
     23, nullptr, "Société Générale", " (=)"},
    {"SocieteGenerale_", "Société Générale [--]", "SG_", "Société Générale [-- --]",
     "Format Société Générale [Lieu et Date disposition horizontale]",
     "OngletSG_", "OngletS", "PageControlS", 24, "InterfaceSocieteGenerale_", "PrintChqSocieteGenerale_", 15,
     {-2, -3, -3, -2, -2, 0, 1, 1, 1}, "SG", "_", "_", "SoGe_", "SoGe_", 16, 32, 0,
     "BtnSG_ParDefaut", 0, 0, nullptr, "SocieteGenerale_", "SocGener_", "SocGener_", 9,
     "edtSocieteGale_", nullptr, "format Société Générale [-- --]", Std,
     24, nullptr, "Société Générale", " (--)"},
    {"CESU", "Chèque Emploi Service Universel", "CESU", "CESU", "Format CESU",
     "OngletCESU", "", "", 25, "InterfaceCESU", "PrintChqCESU", 25,
     {-3, -3, -3, -2, -2, 0, 0, 0, 0}, "CESU", "", "", "CESU", "CESU", 25, 54, 0,
     "BtnCESUParDefaut", 0, 0, nullptr, "CESU", "CESU", "CESU", 3,
     "edtCESU", nullptr, "format Chèque Emploi Service Universel", LayoutShape::Cesu,
     27, nullptr, "CESU", ""},
};
// clang-format on
static_assert(std::size(kRows) == BankFormatTable::Count);

// The literals hold accented letters, as in "Banque Rhône-Alpes", so they are decoded as UTF-8;
// read as Latin-1, each accented letter would show as two characters.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// Works from kRows alone. It must not call rows() or anything that does, because it runs while the
// static in rows() is still being initialised, and re-entering that is undefined.
std::array<BankFormat, BankFormatTable::Count> buildRows()
{
    std::array<BankFormat, BankFormatTable::Count> rows;
    for (int i = 0; i < BankFormatTable::Count; ++i) {
        // kRows and the result share the index i, which also becomes BankFormatIndex; that is what
        // lets at() and byIndex() subscript the table directly.
        const RowText &r = kRows[i];
        // Designated initialisers have to follow the declaration order of BankFormat, not that of
        // RowText. Null pointers are resolved here: legacyListCode falls back to legacyCode
        // (CreditAgricole3L alone has its own, 3LCA), renameEditText to defaultName
        // (SocieteGenerale alone differs), and resetHint becomes an empty QString.
        rows[i] = BankFormat{.BankFormatIndex = i,
                             .MenuItem = u(r.menuItem),
                             .DefaultName = u(r.defaultName),
                             .NomsKey = u(r.nomsKey),
                             .TabCaption = u(r.tabCaption),
                             .TabHint = u(r.tabHint),
                             .FormatTab = u(r.formatTab),
                             .LetterTab = u(r.letterTab),
                             .PageControl = u(r.pageControl),
                             .TabOrder = r.tabOrder,
                             .SelectionHandler = u(r.selectionHandler),
                             .PrintRoutine = u(r.printRoutine),
                             .PrintOrder = r.printOrder,
                             .PrintCorrection = r.printCorrection,
                             .LegacyJournalCode = u(r.legacyCode),
                             .LegacyJournalSuffix = u(r.legacySuffix),
                             .LegacyListPlace = r.legacyListPlace,
                             .LegacyListCode = u(r.legacyListCode ? r.legacyListCode : r.legacyCode),
                             .LegacyListLabel = u(r.legacyListLabel),
                             .LegacyListSuffix = u(r.legacyListSuffix),
                             .JournalInfix = u(r.journalInfix),
                             .BanquesPrefix = u(r.banquesPrefix),
                             .SpinSuffix = u(r.spinSuffix),
                             .SettingsOrder = r.settingsOrder,
                             .LoadSplashValue = r.loadSplashValue,
                             .EmptyFiguresTop = r.emptyFiguresTop,
                             .ResetButton = u(r.resetButton),
                             .ResetButtonLeft = r.resetLeft,
                             .ResetButtonWidth = r.resetWidth,
                             .ResetButtonHint = r.resetHint ? u(r.resetHint) : QString(),
                             .ChoixKey = u(r.choixKey),
                             .SlotPrefix = u(r.slotPrefix),
                             .StubPrefix = u(r.stubPrefix),
                             .AccountCount = r.accountCount,
                             .RenameEdit = u(r.renameEdit),
                             .RenameEditText = u(r.renameEditText ? r.renameEditText : r.defaultName),
                             .ShortcutItem = u(r.shortcutItem),
                             .Shape = r.shape};
    }
    return rows;
}

// The rows sorted by one of their order columns, each of which gives every row a place of its own.
std::array<const BankFormat *, BankFormatTable::Count> sortedBy(int BankFormat::*place)
{
    // Pointers rather than copies, so a format has the same address in each view and in rows(),
    // and stays valid as long as that table.
    std::array<const BankFormat *, BankFormatTable::Count> sorted{};
    for (int i = 0; i < BankFormatTable::Count; ++i)
        sorted[i] = &BankFormatTable::rows()[i];
    // Stability matters only if two rows ever share a place: they then stay in BankFormatIndex
    // order. Sorting by TabOrder puts AXA first and CESU last.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [place](const BankFormat *a, const BankFormat *b) { return a->*place < b->*place; });
    return sorted;
}

// Linear search by one text member, chosen by pointer to member. The comparison is exact,
// including case, and the first match wins, so a searched member must stay unique among the rows.
// No match gives nullptr, as does an empty text, since no row leaves a searched member empty.
template <typename Field> const BankFormat *find(QAnyStringView text, Field field)
{
    for (const BankFormat &f : BankFormatTable::rows())
        if (QAnyStringView::equal(f.*field, text))
            return &f;
    return nullptr;
}

} // namespace

const std::array<BankFormat, BankFormatTable::Count> &BankFormatTable::rows()
{
    // Built on the first call and kept until the program ends, so the references and pointers
    // handed out stay valid. Initialisation of a local static is thread-safe, and later calls skip
    // it.
    static const std::array<BankFormat, Count> table = buildRows();
    return table;
}

// For indices already known to be in range. Q_ASSERT vanishes in builds with QT_NO_DEBUG, after
// which nothing checks the subscript; byIndex is the variant that answers nullptr for a bad index.
const BankFormat &BankFormatTable::at(int index)
{
    Q_ASSERT(index >= 0 && index < Count);
    return rows()[index];
}

const BankFormat *BankFormatTable::byIndex(int index)
{
    return index >= 0 && index < Count ? &rows()[index] : nullptr;
}

const BankFormat *BankFormatTable::byMenuItem(QAnyStringView menuItem)
{
    return find(menuItem, &BankFormat::MenuItem);
}

// Takes the name of a format's own tab, such as "OngletBK" for Kolb; a letter tab such as
// "OngletB" finds nothing.
const BankFormat *BankFormatTable::byFormatTab(QAnyStringView formatTab)
{
    return find(formatTab, &BankFormat::FormatTab);
}

const BankFormat *BankFormatTable::byNomsKey(QAnyStringView nomsKey)
{
    return find(nomsKey, &BankFormat::NomsKey);
}

// HSBC is found as "CCF" and LaBanquePostale as "BanquePostale"; their menu item names give
// nullptr.
const BankFormat *BankFormatTable::byChoixKey(QAnyStringView choixKey)
{
    return find(choixKey, &BankFormat::ChoixKey);
}

// The offset of 2 leaves 1 for no format, so AXA (index 0) is stored as 2 and CESU (25) as 27. An
// index outside the table counts as no format rather than yielding a value that
// formatFromChoiceValue would not map back.
int BankFormatTable::choiceValue(std::optional<int> formatIndex)
{
    return formatIndex && byIndex(*formatIndex) ? *formatIndex + 2 : NoFormatChoice;
}

std::optional<int> BankFormatTable::formatFromChoiceValue(int stored)
{
    // 258 is 0x102, whose low byte is 2, so it selects index 0 just as 2 does; -1 becomes 255 and
    // selects nothing.
    const int low = stored & 0xFF;
    // Inverse of the offset in choiceValue. Count + 2 is 28, so 27 is the last value taken, while
    // 0 and 1 fall through to no format.
    if (low >= 2 && low < Count + 2)
        return low - 2;
    return std::nullopt;
}

const std::array<const BankFormat *, BankFormatTable::Count> &BankFormatTable::inTabOrder()
{
    static const auto sorted = sortedBy(&BankFormat::TabOrder);
    return sorted;
}

const std::array<const BankFormat *, BankFormatTable::Count> &BankFormatTable::inPrintOrder()
{
    static const auto sorted = sortedBy(&BankFormat::PrintOrder);
    return sorted;
}

const std::array<const BankFormat *, BankFormatTable::Count> &BankFormatTable::inSettingsOrder()
{
    static const auto sorted = sortedBy(&BankFormat::SettingsOrder);
    return sorted;
}

const std::vector<LetterTabGroup> &BankFormatTable::letterTabs()
{
    // Computed once for the full table, giving seven groups. OngletB, for instance, holds the
    // indices 2, 5, 1, 3, 4, 22, which are the rows with TabOrder 1 to 6.
    static const std::vector<LetterTabGroup> tabs = letterTabsOf(rows());
    return tabs;
}

// Depends only on the rows passed in, so a subset or a changed set can be grouped without touching
// the shared table. It sorts first, then makes one pass that opens a group at the first format of
// each letter; an empty span gives an empty result.
std::vector<LetterTabGroup> BankFormatTable::letterTabsOf(std::span<const BankFormat> rows)
{
    std::vector<const BankFormat *> inTabOrder;
    for (const BankFormat &f : rows)
        inTabOrder.push_back(&f);
    // The groups and the formats inside them inherit this order, so the sort must come before the
    // grouping. Equal places keep the order of the span.
    std::stable_sort(inTabOrder.begin(), inTabOrder.end(),
                     [](const BankFormat *a, const BankFormat *b) { return a->TabOrder < b->TabOrder; });
    static const QString prefix = QStringLiteral("Onglet");
    std::vector<LetterTabGroup> groups;
    for (const BankFormat *f : inTabOrder) {
        if (f->LetterTab.isEmpty())
            continue;
        // Searches the whole list of groups, not just the last one, so a letter whose formats are
        // not adjacent in tab order still gets a single group.
        auto g = std::find_if(groups.begin(), groups.end(),
                              [f](const LetterTabGroup &group) { return group.LetterTab == f->LetterTab; });
        if (g == groups.end()) {
            // The prefix has 6 letters, so "OngletL" gives the caption "L"; a name without the
            // prefix is kept whole.
            const QString caption = f->LetterTab.startsWith(prefix) ? f->LetterTab.mid(prefix.size()) : f->LetterTab;
            // The page control comes from the first format of the letter; those of later rows are
            // not compared. The iterator insert returns must replace g, because growing the vector
            // invalidates the old one.
            g = groups.insert(groups.end(), {f->LetterTab, caption, f->PageControl, {}});
        }
        // Stores the row's own index, not its position in the span, so the value still fits at()
        // when the span is a subset.
        g->Formats.push_back(f->BankFormatIndex);
    }
    return groups;
}
