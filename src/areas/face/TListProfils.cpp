/*
 * Supplies the three-column list window with the texts and settings for endorsement profiles, and
 * defines what choosing one does. ppmListProfEncaisClick builds the window and runs it; the base
 * class works from kProfils, and choose writes the picked holder and account to the back of the
 * cheque. The back's widgets are reached through the pointers in Back, which stay owned elsewhere.
 */
#include "areas/face/TListProfils.h"

#include "platform/SoundCues.h"

#include "core/stub_back/StubPrinting.h"

#include <QCheckBox>
#include <QDate>
#include <QLineEdit>

namespace {

// The values are matched to the fields of Variant by position. Neighbouring fields are mostly
// plain strings, so two swapped texts would still compile and simply appear in the wrong place.
// Tabs separate the three column titles.
const ThreeColumnList::Variant kProfils{
    "ListProfils",
    "Liste des profils d'encaissement",
    "GESTILISTDOS",
    "PE",
    "cbb1_Profil_Dos",
    "cbb2_Titulaire_Dos",
    "cbb3_Compte_Dos",
    0,
    false,
    "Ajouter ce profil",
    "Quillane et sa liste de profils d'encaissement...",
    "Quillane et la liste des profils d'encaissement...",
    "Profil\tTitulaire\tCompte",
    "Cette liste comporte une seule ligne de profil d'encaissement",
    "Cette liste comporte une seule ligne de profils d'encaissement",
    " lignes de profils d'encaissement",
    " lignes de profil d'encaissement",
    "La liste des profils d'encaissement est vide.",
    "Liste des profils d'encaissement...",
    "Indice cbb1_Profil_Dos hors-limite : ",
    "Indice cbb2_Titulaire_Dos hors-limite : ",
    "Indice cbb3_Compte_Dos hors-limite : ",
    {{"Confirmez-vous le remplacement du nom du profil ?\r\n\r\n", "       par le nouveau nom :"},
     {"Confirmez-vous le remplacement du libellé titulaire ?\r\n\r\n", "       par le nouveau libellé :"},
     {"Confirmez-vous le remplacement du libellé du compte ?\r\n\r\n", "       par le nouveau libelle :"}},
    "   PRINCIPE DE FONCTIONNEMENT DE L'ONGLET AJOUTER\r\n\r\n-  Remplir correctement les trois champs :\r\n    1.  "
    "Le premier champ doit comporter le nom de ce profil.\r\n    2.  Le deuxième champ doit comporter le nom du "
    "titulaire.\r\n    3.  Le troisième champ doit comporter le numéro de compte.\r\n\r\n-  Le bouton \"Ajouter ce "
    "profil\" deviendra alors visible.\r\n\r\n-  Un clic sur ce dernier enregistrera directement ce profil.",
    "PRINCIPE DE FONCTIONNEMENT DE L'ONGLET CHOISIR\r\n\r\nDouble-cliquez tout simplement sur la ligne à choisir.",
    "PRINCIPE DE FONCTIONNEMENT DE L'ONGLET MODIFIER\r\n\r\n    1.  Cliquez dans le premier champ de saisie nommé "
    "\"Profil\".\r\n    2.  Cliquez sur la ligne à modifier.\r\n    3.  Placez votre curseur dans le champ à "
    "modifier.\r\n    4.  Effectuez la modification souhaitée.\r\n\r\n-  Le bouton \"Modifier\" lié à ce champ "
    "deviendra visible.\r\n\r\n-  Un clic sur ce bouton modifiera cet enregistrement.\r\n\r\n\r\nNOTA :\r\nIl vous "
    "en sera demandé confirmation.",
    "PRINCIPE DE FONCTIONNEMENT DE L'ONGLET SUPPRIMER\r\n\r\nDouble-cliquez tout simplement sur la ligne à "
    "supprimer.\r\n\r\n\r\nNOTA :\r\nIl vous en sera demandé confirmation.",
};

} // namespace

// Back is copied, but it holds bare pointers: the check box and the four line edits must outlive
// the window.
TListProfils::TListProfils(WindowFrame &w, const Face &face, const Back &back)
    : ThreeColumnList(w, face, kProfils), m_back(back)
{
}

// Static, so the texts can be had without building a window; the reference stays valid because
// kProfils lasts as long as the program.
const ThreeColumnList::Variant &TListProfils::variant()
{
    return kProfils;
}

// Record is the index shared by the parallel columns, so the holder and account read here belong
// to the same profile. With the face shown nothing is written and the window just closes as
// accepted.
void TListProfils::choose(int record)
{
    if (!faceShown()) {
        SoundCues::JoueSon011();
        const QString holder = records().col2[record];
        const QString account = records().col3[record];
        const QString date = StubPrinting::ShortDate(QDate::currentDate());
        // Checked means the back's own font, where padding would not align anything, so single
        // spaces are used. Otherwise each label is padded to 13 characters, the length of "N° de
        // compte ", which puts the colon in the 14th place on the four lines.
        const bool custom = m_back.fontBox->isChecked();
        // In the fixed-pitch font the colons line up.
        const QStringList lines =
            custom
                ? QStringList{QStringLiteral("Nom : ") + holder, QStringLiteral("N° de compte : ") + account,
                              QStringLiteral("Date : ") + date, QStringLiteral("Signature :")}
                : QStringList{QStringLiteral("Nom          : ") + holder, QStringLiteral("N° de compte : ") + account,
                              QStringLiteral("Date         : ") + date, QStringLiteral("Signature    :")};
        // n counts the cheque's lines from 1 while both containers start at 0. Both versions of
        // the list must keep four entries in this order: holder, account, date, signature.
        for (int n = 1; n <= 4; ++n)
            m_back.lines[std::size_t(n - 1)]->setText(lines[n - 1]);
    }
    accept();
}

void TListProfils::ppmListProfEncaisClick(WindowFrame &w, const Face &face, const Back &back)
{
    // A local object: the window and its copy of Back are gone when this returns, so execAsOwn
    // must not come back before the choice has been handled.
    TListProfils window(w, face, back);
    window.execAsOwn();
}
