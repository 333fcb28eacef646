// Viewer: the records of one view as a program keeps them: the Scene it
// draws, the settings block it saves and the lighting dialog's memory.
#pragma once

#include <string>

#include "app/lighting_dialog_logic.h"
#include "scene/scene.h"
#include "scene/up_axis.h"
#include "session/settings.h"

namespace prismet {

// The viewer's own choices beyond the settings block (whose layout is
// fixed); the front end keeps them in its preferences file.
struct ViewerPreferences {
    // A left drag zooms and a right drag pans, each applied on release.
    bool classicMouse = false;
    // A model opened in centre framing keeps the current angles instead of
    // showing the Izo view.
    bool openInLastView = false;
    // The model axis that points up in the standard views, the first view
    // of an opened model and the turntable (View > Up Axis).
    UpAxis upAxis = UpAxis::z;
};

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
    // Main thread: read at start-up, changed by the options dialog.
    ViewerPreferences preferences;
    // Main thread: View > Mesh Problems, off at every start (a look at a
    // model's faults, not a way of drawing it).
    bool markProblems = false;
};

// scene.options = renderOptionsFrom(settings) with markProblems, under the scene's lock. Every
// change of the block's painting fields ends with this call.
void publishOptions(Viewer& viewer);

}  // namespace prismet
