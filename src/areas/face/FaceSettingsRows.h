#pragma once

#include "frame/SettingsRow.h"

#include <vector>

// The settings rows of the keys that the face's controls hold.
std::vector<SettingsRow> faceSettingsRows();
