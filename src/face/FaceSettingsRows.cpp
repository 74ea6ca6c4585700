/*
 * Supplies an empty list, so the face adds no settings rows.
 */
#include "app/SettingsRows.h"

std::vector<SettingsRow> faceSettingsRows()
{
    return {};
}
