#include "supervision/UpdateCheck.h"

#include "app/TMainFormQL.h"

void VerifMisesAJourClick(TMainFormQL &)
{
    // The check itself comes with the online services.
}
