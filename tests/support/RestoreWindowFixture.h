#pragma once

#include "support/MainWindowFixture.h"

#include <QString>

#include <functional>

class TRestauration;

// The main window's fixture for the cases that restore a settings backup through the restore
// window, as the user does, and print the next cheque on the restored settings.
class RestoreWindowFixture : public MainWindowFixture
{
protected:
    // The user's drag: pressed on the backup's line, moved past the drag distance, released on
    // the yellow zone. The offscreen platform's drag ends as it starts, with no target, so the
    // drag the list really started is carried to the zone as the system's drag would carry it.
    void dragWithTheMouse(TRestauration *d, const QString &name) const;

    // The backup dragged onto the zone and restored with "Validation...", the confirmation
    // answered Oui and then whatever else `then` expects; how many times the program ended.
    int restore(const QString &backup, const std::function<void()> &then);

    // Enter in the amount field ("Valider"), then Ctrl+P, as the user prints.
    void printAsTheUser();
};
