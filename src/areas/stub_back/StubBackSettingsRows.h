#pragma once

#include "frame/SettingsRow.h"

#include <vector>

// The settings rows of the keys that the upper stub and the back's controls hold.
std::vector<SettingsRow> stubBackSettingsRows();
