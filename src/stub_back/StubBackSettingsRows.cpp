/*
 * Supplies an empty list: this area contributes no settings rows.
 */
#include "app/SettingsRows.h"

std::vector<SettingsRow> stubBackSettingsRows()
{
    return {};
}
