// The options dialog's state: which surface and edge painting the check boxes
// and radio buttons show, read from and written into the settings' bits.
#pragma once

#include "app/settings.h"

namespace prismet {

struct Viewer;

struct OptionsState {
    bool surfaceOn = false;        // "Turn on" in "Surface painting": surfacePainting bit 0
    bool surfaceEnhanced = false;  // "Lambert Enhanced" rather than "Lambert": bit 1
    bool edgeOn = false;           // "Turn on" in "Edges painting": edgePainting bit 0
    bool edgeLambert = false;      // "Lambert" rather than "Constant": edgePainting bit 1
    bool systemPalette = false;    // "System palette "
    // The viewer's preferences (not in the settings block).
    bool classicMouse = false;    // "Classic mouse"
    bool openInLastView = false;  // "Open models in the last view"
};

// The controls as the dialog opens; systemPalette counts by its low 16 bits.
OptionsState optionsFromSettings(const Settings& s);

// OK: bits 0 and 1 of both painting fields from the state, their other bits
// kept; systemPalette becomes 0 or 1.
void applyOptions(const OptionsState& state, Settings& s);

// The same on a viewer's settings and preferences, then its drawing options
// published. Main thread only.
OptionsState liveOptions(const Viewer& viewer);
void acceptOptions(Viewer& viewer, const OptionsState& state);

}  // namespace prismet
