/*
 * Holds the fixed description of every layout field in one table, built once and shared by all
 * callers. Each entry goes through field(), which fills in the minimum and the text length that
 * follow from the maximum. find() searches the same table, so its pointers refer to these shared
 * entries.
 */
#include "core/formats/LayoutField.h"

namespace {

using G = LayoutField::Group;

// The two rows differ where the three-line tab needs room for the third line of words: the payee's
// fields 3 and 9 sit on row 3 normally but on row 4 there, and 30 and 31 take row 3.
LayoutField field(LayoutFieldNumber n, int maxValue, bool isLength, G box, int row, int threeLineRow, int column,
                  const char *hint)
{
    // The text length follows the largest value: 170 needs three digits, while 99 and 70 need two.
    // A maximum of 1000 or more would not fit this rule. The hints hold accented letters, hence
    // the decoding from UTF-8.
    return LayoutField{
        n, 0, maxValue, maxValue >= 100 ? 3 : 2, isLength, box, row, threeLineRow, column, QString::fromUtf8(hint)};
}

} // namespace

// Fields 15 and 16 both give row 3, column 1 for the ordinary tabs. They do not collide, because
// the formats using those tabs have no field 15; the same holds for 30 beside 3 and 31 beside 9.
const std::vector<LayoutField> &LayoutField::all()
{
    // clang-format off
    static const std::vector<LayoutField> fields = {
        field(1, 99, false, G::Horizontal, 1, 1, 0,
              "Distance horizontale du début d'écriture de la première ligne de la somme en lettres"),
        field(2, 99, false, G::Horizontal, 2, 2, 0,
              "Distance horizontale du début d'écriture de la deuxième ligne de la somme en lettres"),
        field(3, 99, false, G::Horizontal, 3, 4, 0,
              "Distance horizontale du début d'écriture de la ligne du bénéficiaire"),
        field(4, 170, false, G::Horizontal, 1, 1, 2,
              "Distance horizontale du début d'écriture du champ de saisie de la somme en chiffres"),
        field(5, 170, false, G::Horizontal, 2, 2, 2,
              "Distance horizontale du début d'écriture de la ligne du lieu"),
        field(6, 170, false, G::Horizontal, 3, 3, 2,
              "Distance horizontale du début d'écriture de la ligne de la date"),
        field(7, 70, false, G::Vertical, 1, 1, 0,
              "Distance verticale du début d'écriture de la première ligne de la somme en lettres"),
        field(8, 70, false, G::Vertical, 2, 2, 0,
              "Distance verticale du début d'écriture de la deuxième ligne de la somme en lettres"),
        field(9, 70, false, G::Vertical, 3, 4, 0,
              "Distance verticale du début d'écriture de la ligne du bénéficiaire"),
        field(10, 70, false, G::Vertical, 1, 1, 1,
              "Distance verticale du début d'écriture du champ de saisie de la somme en chiffres"),
        field(11, 70, false, G::Vertical, 2, 2, 1,
              "Distance verticale du début d'écriture de la ligne du lieu"),
        field(12, 70, false, G::Vertical, 3, 3, 1,
              "Distance verticale du début d'écriture de la ligne de la date"),
        field(13, 170, true, G::Horizontal, 1, 1, 1,
              "Longueur totale de la première ligne de la somme en lettres"),
        field(14, 170, true, G::Horizontal, 2, 2, 1,
              "Longueur totale de la deuxième ligne de la somme en lettres"),
        field(15, 170, true, G::Horizontal, 3, 3, 1,
              "Longueur totale de la troisième ligne de la somme en lettres"),
        field(16, 170, true, G::Horizontal, 3, 4, 1,
              "Longueur totale de la ligne du bénéficiaire"),
        field(30, 99, false, G::Horizontal, 3, 3, 0,
              "Distance horizontale du début d'écriture de la troisième ligne de la somme en lettres"),
        field(31, 70, false, G::Vertical, 3, 3, 0,
              "Distance verticale du début d'écriture de la troisième ligne de la somme en lettres"),
    };
    // clang-format on
    return fields;
}

// The pointer stays valid while the program runs, since the table is static and never changed.
// Callers must test for null: 17 to 29, for example, are not in the table.
const LayoutField *LayoutField::find(LayoutFieldNumber number)
{
    for (const LayoutField &f : all())
        if (f.Number == number)
            return &f;
    return nullptr;
}
