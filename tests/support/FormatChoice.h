#pragma once

#include <QString>

class TMainFormQL;

// Chooses the format as the user does: the format menu opened by the no-format prompt's button
// while the prompt is up (which is then closed with Esc), by the toolbar's bank button
// otherwise, and the format's item clicked in it. A failure names what the user could not do.
void chooseFormat(TMainFormQL *w, const QString &menuItem);
