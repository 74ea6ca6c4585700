/*
 * Supplies the three-column list window with the texts and settings for recurring payments, and
 * carries a chosen one to the cheque face. ListPaieRecurClick builds and runs the window; choose
 * then offers the amount and the payee to the two callbacks of Payment and closes the window only
 * when both agree.
 */
#include "areas/face/TListRecur.h"

#include "platform/SoundCues.h"

#include <QLineEdit>

namespace {

// Filled by position, like any aggregate: a text added or moved in Variant has to be added or
// moved here at the same place, and the compiler cannot notice two strings exchanged.
const ThreeColumnList::Variant kRecur{
    "ListRecur",
    "Liste de paiements récurrents",
    "GESTILISTREC",
    "PR",
    "cbb1_Titre",
    "cbb2_Benef",
    "cbb3_Somme",
    9,
    true,
    "Ajouter cette ligne",
    "Quillane et sa liste de paiements récurrents...",
    "Quillane et la liste de paiements récurrents...",
    "Titre\tLibellé\tSomme",
    "Cette liste comporte une seule ligne de paiement récurrent",
    "Cette liste comporte une seule ligne de paiement récurrent",
    " lignes de paiements récurrents",
    " lignes de paiements récurrents",
    "La liste de paiements récurrents est vide.",
    "Liste de paiments récurrents...",
    "Indice cbb1_Benef hors-limite : ",
    "Indice cbb2_Benef hors-limite : ",
    "Indice cbb3_Benef hors-limite : ",
    {{"Confirmez-vous le remplacement du titre ?\r\n\r\n", "       par le nouveau titre :"},
     {"Confirmez-vous le remplacement du libellé bénéficiaire ?\r\n\r\n", "       par le nouveau libellé :"},
     {"Confirmez-vous le remplacement de la somme en chiffres ?\r\n\r\n", "       par la nouvelle somme :"}},
    "PRINCIPE DE FONCTIONNEMENT DE L'ONGLET AJOUTER\r\n\r\n-  Remplir correctement les trois champs de saisie :\r\n"
    "    1.  Le premier champ doit comporter le titre de cette ligne.\r\n    2.  Le deuxième champ doit comporter le "
    "libellé du bénéficiaire.\r\n    3.  Le troisième champ doit comporter la somme correspondante.\r\n\r\n-  Le "
    "bouton \"Ajouter cet enregistrement\" deviendra visible.\r\n\r\n-  Un clic sur ce dernier ajoutera directement "
    "cet enregistrement.",
    "PRINCIPE DE FONCTIONNEMENT DE L'ONGLET CHOISIR\r\n\r\nDouble-cliquez tout simplement sur la ligne à choisir.",
    "PRINCIPE DE FONCTIONNEMENT DE L'ONGLET MODIFIER\r\n\r\n    1.  Cliquez dans le premier champ de saisie nommé "
    "\"Titre\".\r\n    2.  Cliquez sur la ligne à modifier.\r\n    3.  Placez votre curseur dans le champ à "
    "modifier.\r\n    4.  Effectuez la modification souhaitée.\r\n\r\n-  Le bouton \"Modifier\" lié à ce champ "
    "deviendra visible.\r\n\r\n-  Un clic sur ce bouton modifiera cet enregistrement.\r\n\r\n\r\nNOTA :\r\nIl vous "
    "en sera demandé confirmation.",
    "PRINCIPE DE FONCTIONNEMENT DE L'ONGLET SUPPRIMER\r\n\r\nDouble-cliquez tout simplement sur la ligne à "
    "supprimer.\r\n\r\n\r\nNOTA :\r\nIl vous en sera demandé confirmation.",
};

} // namespace

// The copy of Payment keeps the callbacks themselves, but anything they refer to, and the amount
// field, must stay alive as long as the window.
TListRecur::TListRecur(WindowFrame &w, const Face &face, const Payment &payment)
    : ThreeColumnList(w, face, kRecur), m_payment(payment)
{
}

// Gives access to the settings without a window; kRecur has static storage, so the reference does
// not dangle.
const ThreeColumnList::Variant &TListRecur::variant()
{
    return kRecur;
}

// The amount (third column) is tested first, and || stops there on a refusal, so takeListPayee is
// never called for an amount that was turned down. On either refusal the amount field is untouched
// and the window stays open for another choice. The sound comes before the tests, so it is heard
// in both cases.
void TListRecur::choose(int record)
{
    SoundCues::JoueSon011();
    // The payment is taken whole or not at all.
    if (!m_payment.takesPickedAmount(records().col3[record]) || !m_payment.takeListPayee(records().col2[record]))
        return;
    // Written only after both callbacks have agreed.
    m_payment.amountEdit->setText(records().col3[record]);
    accept();
}

void TListRecur::ListPaieRecurClick(WindowFrame &w, const Face &face, const Payment &payment)
{
    // Built on the stack, so each call starts with a new window and nothing is left over from the
    // previous one.
    TListRecur window(w, face, payment);
    window.execAsOwn();
}
