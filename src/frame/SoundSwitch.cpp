/*
 * Plays a cue and shows a notice telling the user whether the sounds were just put back or
 * silenced, going by the check mark the item has after the click.
 */
#include "frame/SoundSwitch.h"

#include <QAction>

#include "platform/SoundCues.h"
#include "platform/TransientNotice.h"

namespace {
const QString kCaption = QStringLiteral("Gestion des ressources sonores...");
}

void NoSoundClick(QAction *NoSound)
{
    if (!NoSound->isChecked())
        MsgOKResSonores();
    else
        MsgNOResSonores();
}

void MsgOKResSonores()
{
    SoundCues::JoueSon000();
    TransientNotice::showFixedPace(QStringLiteral("\r\nLes ressources sonores sont replacées."), kCaption);
}

void MsgNOResSonores()
{
    SoundCues::JoueSon000();
    TransientNotice::showFixedPace(QStringLiteral("\r\nLes ressources sonores sont neutralisées."), kCaption);
}
