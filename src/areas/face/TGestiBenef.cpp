/*
 * Fits the list editor with the payee texts and control names, and re-sorts the main list from the
 * base class's change hook.
 */
#include "areas/face/TGestiBenef.h"

#include "core/face/AmountListText.h"

#include <QComboBox>

TGestiBenef::TGestiBenef(QWidget &owner, QComboBox *payees, const Painter &paintInFaceColour)
    : ListEditor(owner, paintInFaceColour, QStringLiteral("GestiBenef"),
                 QStringLiteral("Gestion liste de bénéficiaires"), payees, QStringLiteral("ComboBoxGB"),
                 QStringLiteral("EditNXBenef"),
                 QStringLiteral(" Saisir un nom de bénéficiaire à ajouter et ensuite validez ==>"))
{
}

void TGestiBenef::mainListChanged()
{
    QStringList items;
    for (int i = 0; i < m_main->count(); ++i)
        items << m_main->itemText(i);
    // The items were copied out first because clear() empties the box they come from.
    m_main->clear();
    m_main->addItems(AmountListText::inFrenchOrder(items));
}
