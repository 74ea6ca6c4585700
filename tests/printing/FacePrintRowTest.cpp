/*
 * Checks the per-format print corrections against a hand-written table of expected offsets. Each
 * table row ties a menu item to a spin suffix: the test first confirms that pairing in
 * BankFormatTable, then uses the suffix to fetch the FacePrintRow and compares its X and Y
 * corrections element by element.
 */
#include "core/printing/FacePrintRow.h"

#include "core/formats/BankFormatTable.h"

#include <gtest/gtest.h>

namespace {

struct CorrectionRow {
    const char *menuItem, *spinSuffix;
    // Rows are initialised by position and these are all ints, so reordering fields compiles but
    // silently changes what every row means.
    int wordsY, payeeY, figuresY, placeY, dateY;
    int payeeX, figuresX, placeX, dateX;
};

// Format item, key; then words, payee, figures, place, date Y; payee, figures, place, date X.
const CorrectionRow kCorrections[] = {
    {"BanquePopulaire", "BP", -3, -4, -4, -3, -3, 0, 0, 0, 0},
    {"BNP", "BNP", -2, -3, -3, -2, -2, 0, 1, 1, 1},
    {"CaisseEpargne", "CEE", -3, -4, -5, -3, -3, 0, 1, 1, 1},
    {"HSBC", "HSBC", -2, -3, -3, -2, -2, 0, 1, 1, 1},
    {"CIC", "CIC", -2, -3, -3, -3, -3, 0, 0, 0, 0},
    {"CreditMutuel", "CM", -3, -3, -4, -2, -2, 1, 1, 0, 1},
    {"CreditLyonnais", "LCL", -3, -4, -4, -3, -3, 0, 1, 1, 1},
    {"CreditLyonnais_", "LCL_", -3, -4, -4, -3, -3, 0, 1, 1, 1},
    {"CreditAgricole", "CA", -3, -3, -3, -2, -2, 0, 1, 1, 1},
    {"CreditAgricole_", "CA_", -3, -3, -3, -2, -2, 0, 1, 1, 1},
    {"CreditAgricole3L", "CA3L", -2, -3, -3, -2, -2, 0, 1, 1, 1},
    {"Caixa", "CX", -3, -3, -3, -2, -2, 0, 0, 0, 0},
    {"CreditNord", "CNo", -3, -3, -3, -2, -2, 0, 0, 0, 0},
    {"LaBanquePostale", "LBP", -3, -3, -3, -2, -2, 0, 0, 0, 0},
    {"Lyonnaise", "LB", -2, -3, -4, -2, -2, 0, 1, 1, 1},
    {"ScalbertDupont", "SD", -2, -3, -4, -2, -2, 0, 0, 0, 0},
    {"Neuflize", "NS", -2, -3, -4, -2, -2, 0, 1, 1, 1},
    {"SocieteGenerale", "SoGe", -2, -3, -3, -2, -2, 0, 1, 1, 1},
    {"SocieteGenerale_", "SoGe_", -2, -3, -3, -2, -2, 0, 1, 1, 1},
    {"Kolb", "K", -2, -3, -3, -2, -2, 0, 0, 0, 0},
    {"Fortis", "Fo", -2, -3, -3, -2, -2, 0, 0, 0, 0},
    {"AXA", "Ax", -2, -3, -3, -2, -2, 0, 0, 0, 0},
    {"CreditCooperatif", "CCo", -3, -3, -3, -2, -2, 0, 0, 0, 0},
    {"CreditMaritime", "CMa", -3, -3, -3, -2, -2, 0, 0, 0, 0},
    {"RhoneAlpes", "BRA", -3, -3, -3, -2, -2, 0, 0, 0, 0},
    {"CESU", "CESU", -3, -3, -3, -2, -2, 0, 0, 0, 0},
};

} // namespace

TEST(FacePrintRow, EveryFormatCorrectsEachElementByItsGivenMillimetres)
{
    using E = FacePrintRow::Element;
    // A format added to BankFormatTable without a row here fails at once instead of going
    // unchecked.
    ASSERT_EQ(std::size(kCorrections), std::size_t(BankFormatTable::Count));
    for (const CorrectionRow &want : kCorrections) {
        SCOPED_TRACE(want.menuItem);
        ASSERT_EQ(BankFormatTable::byMenuItem(QLatin1String(want.menuItem))->SpinSuffix,
                  QLatin1String(want.spinSuffix));
        const FacePrintRow *row = FacePrintRow::bySuffix(QLatin1String(want.spinSuffix));
        // The row is dereferenced below, so a missing one ends the whole test, including the
        // formats still to come.
        ASSERT_NE(row, nullptr);
        // The three words lines share one Y and expect X 0, which is why the table has no words X.
        // CreditMutuel, for example, expects (0, -3) for each words line and (1, -3) for the
        // payee.
        const std::pair<E, std::pair<int, int>> elements[] = {
            {E::Words1, {0, want.wordsY}},
            {E::Words2, {0, want.wordsY}},
            {E::Words3, {0, want.wordsY}},
            {E::Payee, {want.payeeX, want.payeeY}},
            {E::Figures, {want.figuresX, want.figuresY}},
            {E::Place, {want.placeX, want.placeY}},
            {E::Date, {want.dateX, want.dateY}},
        };
        for (const auto &[element, xy] : elements) {
            // EXPECT lets the remaining elements run after a mismatch; the trace names the format
            // and the streamed number the element.
            EXPECT_EQ(row->correctionX(element), xy.first) << int(element);
            EXPECT_EQ(row->correctionY(element), xy.second) << int(element);
        }
    }
}
