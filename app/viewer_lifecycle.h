// The shared data of one viewer run: what start-up prepares before the
// windows exist and what shutdown frees once no worker thread runs.
#pragma once

#include <string>

#include "app/settings.h"

namespace prismet {

// Loads the settings from `settingsPath`, turns the light to upper right and
// builds the normal table. Returns the settings load for its message.
SettingsLoad prepareSharedData(const std::string& settingsPath);

// Frees the frame buffers, the normal table and every Solid. Only while
// neither the DrawThread nor a LoadThread runs.
void releaseSharedData();

}  // namespace prismet
