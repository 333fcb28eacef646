// Lighting dialog: brightness texts to limited settings values.
#include "app/lighting_dialog_logic.h"

#include <mutex>

#include "app/dialog_text.h"

namespace prismet {

LightingMemory lightingMemory;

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
    s.lampBrightness = limitBrightness(memory.lamp);
    s.backgroundBrightness = limitBrightness(memory.background);
}

LightingFields liveLightingFields() {
    const std::scoped_lock lock(viewStateMutex);
    return lightingFieldsFrom(settings);
}

void acceptLighting(const LightingFields& fields) {
    const std::scoped_lock lock(viewStateMutex);
    applyLighting(fields, lightingMemory, settings);
}

}  // namespace prismet
