#pragma once

#include "frame/SettingsRow.h"

#include <vector>

// The settings rows of the keys that the formats and accounts's controls hold.
std::vector<SettingsRow> formatsSettingsRows();
