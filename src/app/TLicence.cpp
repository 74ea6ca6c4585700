/*
 * Shows the licence wording in a read-only text box with a permanent vertical scroll bar. The
 * constructor lays out the panel and the box, loads the text and finally calls FormCreate, which
 * plays a sound if the window has finished starting. That makes the sound a matter of creating the
 * dialog, not of showing it. The window frame is held by reference, so it must live at least as
 * long as the dialog.
 */
#include "app/TLicence.h"

#include "frame/WindowFrame.h"
#include "platform/ColorPanel.h"
#include "platform/Controls.h"
#include "platform/HandlerGuard.h"
#include "platform/SoundCues.h"

#include <QPlainTextEdit>

TLicence::TLicence(QWidget *parent, const WindowFrame &w) : QDialog(parent), m_w(w)
{
    setObjectName(QStringLiteral("Licence"));
    setWindowTitle(QStringLiteral("Licence"));
    setFixedSize(460, 360);
    auto *outer = Controls::make<ColorPanel>(this, QStringLiteral("PanelOuter"), 0, 0, 460, 360);
    outer->setColor(0xFFE1FE);
    // The box leaves 8 pixels of the outer panel visible all round: 460 - 16 = 444 wide and 360 -
    // 16 = 344 high. A change of the dialog size has to be carried into the panel and the box.
    auto *memo = Controls::make<QPlainTextEdit>(outer, QStringLiteral("Memo1"), 8, 8, 444, 344);
    memo->setReadOnly(true);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo->setPlainText(text());
    HandlerGuard::run([this] { FormCreate(); });
}

void TLicence::FormCreate()
{
    // Creation during start-up makes no sound.
    if (m_w.startupDone())
        SoundCues::JoueRing06();
}

// The adjacent literals join into one string, so a line end in the source is not one on screen.
// Only the \n\n pairs separate paragraphs; the text box wraps the rest to its width.
QString TLicence::text()
{
    // The French wording of the project's MIT licence (LICENSE at the root of the sources).
    return QStringLiteral(
        "LICENCE MIT\n\n"
        "Copyright (c) 2026 Les développeurs de Quillane\n\n"
        "La permission est accordée, gratuitement, à toute personne obtenant une copie de ce logiciel et des "
        "fichiers de documentation associés (le « Logiciel »), de traiter le Logiciel sans restriction, notamment "
        "sans limitation des droits d'utiliser, de copier, de modifier, de fusionner, de publier, de distribuer, de "
        "sous-licencier et/ou de vendre des copies du Logiciel, et de permettre aux personnes à qui le Logiciel est "
        "fourni de le faire, sous réserve des conditions suivantes :\n\n"
        "L'avis de droit d'auteur ci-dessus et le présent avis de permission doivent être inclus dans toutes les "
        "copies ou parties substantielles du Logiciel.\n\n"
        "LE LOGICIEL EST FOURNI « EN L'ÉTAT », SANS GARANTIE D'AUCUNE SORTE, EXPRESSE OU IMPLICITE, NOTAMMENT SANS "
        "GARANTIE DE QUALITÉ MARCHANDE, D'ADÉQUATION À UN USAGE PARTICULIER ET D'ABSENCE DE CONTREFAÇON. EN AUCUN "
        "CAS LES AUTEURS OU TITULAIRES DU DROIT D'AUTEUR NE SERONT RESPONSABLES DE TOUTE RÉCLAMATION, DE TOUT "
        "DOMMAGE OU DE TOUTE AUTRE RESPONSABILITÉ, QUE CE SOIT DANS LE CADRE D'UN CONTRAT, D'UN DÉLIT OU AUTRE, "
        "DÉCOULANT DU LOGICIEL, DE SON UTILISATION OU DE TOUTE AUTRE OPÉRATION LIÉE AU LOGICIEL.\n\n"
        "Seul le texte anglais de cette licence, livré avec les sources dans le fichier LICENSE, fait foi.");
}
