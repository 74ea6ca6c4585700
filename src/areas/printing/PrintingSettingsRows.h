#pragma once

#include "frame/SettingsRow.h"

#include <vector>

// The settings rows of the keys that the printing area's controls hold.
std::vector<SettingsRow> printingSettingsRows();
