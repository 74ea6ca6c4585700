/*
 * Configures the shared ListEditor for payees through constructor arguments alone: the names, the
 * title and the input prompt.
 */
#include "face/TGestiBenef.h"

TGestiBenef::TGestiBenef(TMainFormQL &w)
    : ListEditor(w, QStringLiteral("GestiBenef"), QStringLiteral("Gestion liste de bénéficiaires"),
                 QStringLiteral("cbbListBenef"), QStringLiteral("ComboBoxGB"), QStringLiteral("EditNXBenef"),
                 QStringLiteral(" Saisir un nom de bénéficiaire à ajouter et ensuite validez ==>"))
{
}
