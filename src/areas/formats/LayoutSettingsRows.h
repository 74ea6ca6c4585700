#pragma once

#include "frame/SettingsRow.h"

#include <vector>

// The settings rows of the keys that the formats' layout tabs's controls hold.
std::vector<SettingsRow> layoutSettingsRows();
