#pragma once

#include <QString>

class TMainFormQL;

// Checks the format's menu item as the format menu leaves it, with its display name shown and
// its layout edits at their factory values where the format tabs have not made them.
void chooseFormat(TMainFormQL *w, const QString &menuItem);
