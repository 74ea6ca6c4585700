#pragma once

class QAction;

// OnClick of the main window's NoSound, connected to its triggered signal (never to toggled:
// loading the setting into the item shows no notice). Qt has already flipped the check mark, as
// the menu item's own click would: unchecked now means the sounds were just put back
// (MsgOKResSonores), checked that they were just silenced (MsgNOResSonores). The settings file is
// not written here; it follows the switch at the next close.
void NoSoundClick(QAction *NoSound);

// The two notices of the switch: JoueSon000, then a fixed-pace notice.
void MsgOKResSonores();
void MsgNOResSonores();
