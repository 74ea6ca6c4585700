/*
 * Supplies an empty list, so no settings rows come from here.
 */
#include "app/SettingsRows.h"

std::vector<SettingsRow> layoutSettingsRows()
{
    return {};
}
