/*
 * Contributes no settings rows: the returned vector is always empty.
 */
#include "app/SettingsRows.h"

std::vector<SettingsRow> formatsSettingsRows()
{
    return {};
}
