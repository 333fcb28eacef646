// Viewer: the records of one view as a program keeps them: the Scene it
// draws, the settings block it saves and the lighting dialog's memory.
#pragma once

#include <string>

#include "app/lighting_dialog_logic.h"
#include "app/settings.h"
#include "scene/scene.h"

namespace prismet {

struct Viewer {
    Scene scene;
    // Main thread only: dialogs and commands change it, the start-up load
    // and the shutdown save read and write it. publishOptions hands its
    // drawing options to the scene.
    Settings settings = kDefaultSettings;
    LightingMemory lighting;
    // Main thread: the file the last Open Model started to load; PageDown and
    // PageUp step from it through its folder.
    std::string modelPath;
};

// scene.options = renderOptionsFrom(settings), under the scene's lock. Every
// change of the block's painting fields ends with this call.
void publishOptions(Viewer& viewer);

}  // namespace prismet
