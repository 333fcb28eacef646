// Lighting dialog: brightness texts to limited settings values.
#include "app/lighting_dialog_logic.h"

#include <mutex>

#include "app/dialog_text.h"
#include "app/viewer.h"

namespace prismet {

// Turns the two brightness settings into texts and edited texts back into settings. On acceptance
// each text goes through the viewer's LightingMemory, is limited on its way into the settings, and
// the drawing options are published last.
LightingFields lightingFieldsFrom(const Settings& s) {
    return {formatInteger(s.lampBrightness), formatInteger(s.backgroundBrightness)};
}

int limitBrightness(int value) {
    if (value <= kMinBrightness) return kMinBrightness;
    if (value > kMaxBrightness) return kMaxBrightness;
    return value;
}

void applyLighting(const LightingFields& fields, LightingMemory& memory, Settings& s) {
    parseIntegerField(fields.lamp, memory.lamp);
    parseIntegerField(fields.background, memory.background);
    // Only the settings get the limited value: a text of "300" leaves 300 in memory.lamp and
    // stores 255.
    s.lampBrightness = limitBrightness(memory.lamp);
    s.backgroundBrightness = limitBrightness(memory.background);
}

LightingFields liveLightingFields(const Viewer& viewer) { return lightingFieldsFrom(viewer.settings); }

void acceptLighting(Viewer& viewer, const LightingFields& fields) {
    applyLighting(fields, viewer.lighting, viewer.settings);
    publishOptions(viewer);
}

}  // namespace prismet
