#include "app/TipOfDay.h"

#include "app/TMainFormQL.h"

void TipOfDayExecute(TMainFormQL &w)
{
    if (!w.FormShowDone)
        return;
    // The tip window comes with its own work; until then there is no tip to show.
}
