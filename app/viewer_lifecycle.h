// The shared data of one viewer run: what start-up prepares before the
// windows exist and what shutdown frees once no worker thread runs.
#pragma once

#include <string>

#include "session/settings.h"

namespace prismet {

struct Viewer;

// Loads the viewer's settings from `settingsPath` and publishes their drawing
// options. Returns the settings load for its message.
SettingsLoad prepareSharedData(Viewer& viewer, const std::string& settingsPath);

// Frees every Solid of the viewer.
// Only while neither the DrawThread nor a LoadThread runs.
void releaseSharedData(Viewer& viewer);

}  // namespace prismet
