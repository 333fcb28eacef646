// The lighting dialog's two brightness fields: "%i" text in, limited values
// out, with the last number read from each field remembered for the run.
#pragma once

#include <string>

#include "session/settings.h"

namespace prismet {

struct Viewer;

inline constexpr int kMinBrightness = 1;
inline constexpr int kMaxBrightness = 255;

// The last value read from each field, used when a field holds no number.
// One per viewer (Viewer::lighting); only the main thread touches it.
struct LightingMemory {
    int lamp = 10;
    int background = 4;
};
struct LightingFields {
    std::string lamp;        // "Lamp brightness": lampBrightness
    std::string background;  // "Background brightness": backgroundBrightness
};

// The texts the dialog opens with ("%i").
LightingFields lightingFieldsFrom(const Settings& s);

// 1 or less gives 1, above 255 gives 255.
int limitBrightness(int value);

// OK: each field is read into its remembered value (kept when the text holds
// no number), limited, and stored in the settings.
void applyLighting(const LightingFields& fields, LightingMemory& memory, Settings& s);

// The same on a viewer's records, then its drawing options published. Main
// thread only.
LightingFields liveLightingFields(const Viewer& viewer);
void acceptLighting(Viewer& viewer, const LightingFields& fields);

}  // namespace prismet
