// The options dialog's state: which surface and edge painting the check boxes
// and radio buttons show, read from and written into the settings' bits.
#pragma once

#include "session/settings.h"

namespace prismet {

struct Viewer;

struct OptionsState {
    bool surfaceOn = false;        // "Turn on" in "Surface painting": surfacePainting bit 0
    bool surfaceEnhanced = false;  // "Lambert Enhanced" rather than "Lambert": bit 1
    bool edgeOn = false;           // "Turn on" in "Edges painting": edgePainting bit 0
    bool edgeLambert = false;      // "Lambert" rather than "Constant": edgePainting bit 1
    bool systemPalette = false;    // "System palette "
    bool surfaceGouraud = false;   // "Gouraud": surfacePainting bit 2
    bool surfacePhong = false;     // "Phong": surfacePainting bit 3
    // The viewer's preferences (not in the settings block).
    bool classicMouse = false;    // "Classic mouse"
    bool openInLastView = false;  // "Open models in the last view"
};

// The controls as the dialog opens; systemPalette counts by its low 16 bits.
// Gouraud and Phong show only for the values that choose them (4, 5, 8, 9).
OptionsState optionsFromSettings(const Settings& s);

// OK: bits 0 and 1 of both painting fields from the state, their other bits
// kept; systemPalette becomes 0 or 1. Bits 2 and 3 of surfacePainting are the
// Gouraud and Phong choices: written when one of them is chosen or when the
// field held one of its own values, else (a value the dialog never writes)
// kept too. At most one of bits 1..3 is chosen.
void applyOptions(const OptionsState& state, Settings& s);

// The same on a viewer's settings and preferences, then its drawing options
// published. Main thread only.
OptionsState liveOptions(const Viewer& viewer);
void acceptOptions(Viewer& viewer, const OptionsState& state);

}  // namespace prismet
