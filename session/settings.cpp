// The settings block's start-up load, its shutdown save and the drawing
// options it asks for.
#include "session/settings.h"

#include <span>

#include "platform/translation.h"
#include "session/config_file.h"
#include "session/settings_check.h"

namespace prismet {

// Moves the settings block between the file and the running program. Loading reads the raw block,
// has correctSettings() repair it, and only then hands the view and angles out, so the caller
// receives corrected values. Saving gathers both back into the block before writing it.
// renderOptionsFrom() translates the stored bits into drawing options, and settingsLoadMessage()
// turns the load's result and corrected field names into one line of text.
SettingsLoad loadSettings(const std::string& path, Settings& settings, ViewState& view, ViewAngles& angles) {
    SettingsLoad load;
    // All eight version bytes, the trailing zeros included, form the prefix the read is given to
    // compare.
    const auto prefix = std::as_bytes(std::span(kDefaultSettings.version));
    load.result = readWriteConfig(path, std::as_writable_bytes(std::span(&settings, 1)), prefix);
    if (load.result == 0) {
        load.correctedFields = correctSettings(settings);
        view = settings.savedViewState;
        // The saved counts describe the Solids of an earlier run, so they restart at 0.
        view.currentSolid = 0;
        view.solidCount = 0;
        angles = view.anglesCopy;
    }
    settings.boxFlag = 0;
    return load;
}

int saveSettings(const std::string& path, Settings& settings, const ViewState& view,
                 const ViewAngles& angles) {
    settings.savedViewState = view;
    // The angles go in after the view, since copying the view overwrites anglesCopy.
    settings.savedViewState.anglesCopy = angles;
    return readWriteConfig(path, std::as_bytes(std::span(&settings, 1)));
}

RenderOptions renderOptionsFrom(const Settings& settings) {
    RenderOptions o;
    // Traced: 5 is valid and gives filled Gouraud. 6 mixes two choices, so the default 1 gives
    // filled flat, while enhancedLight still sees bit 1 of the stored 6 and is on.
    const int surfaces = isSurfacePaintingValue(settings.surfacePainting) ? settings.surfacePainting
                                                                          : kDefaultSettings.surfacePainting;
    o.fillSurfaces = (surfaces & 1) != 0;
    o.enhancedLight = (settings.surfacePainting & 2) != 0;  // the shading reads the bit as stored
    o.shading = (surfaces & kSurfaceGouraudBit) != 0 ? SurfaceShading::gouraud
                : (surfaces & kSurfacePhongBit) != 0 ? SurfaceShading::phong
                                                     : SurfaceShading::flat;
    o.drawEdges = (settings.edgePainting & 1) != 0;
    o.shadedEdges = (settings.edgePainting & 2) != 0;
    o.arrowStyle = settings.drawMode == 1;
    o.showAxes = settings.showAuxSolids != 0;
    o.lampBrightness = settings.lampBrightness;
    o.backgroundBrightness = settings.backgroundBrightness;
    return o;
}

std::string settingsLoadMessage(const std::string& path, const SettingsLoad& load) {
    if (load.result == kConfigCannotOpen) return {};
    // The order matters when several result bits are set: a wrong length is told before a wrong
    // prefix, and other failures get the general text.
    if ((load.result & kConfigWrongLength) != 0) {
        return formatText(
            translate("Settings", "Settings file %1: wrong length (not %2 bytes); defaults used."),
            {path, std::to_string(kSettingsSize)});
    }
    if ((load.result & kConfigWrongPrefix) != 0) {
        return formatText(translate("Settings", "Settings file %1: unknown version; defaults used."), {path});
    }
    if (load.result != 0) {
        return formatText(translate("Settings", "Settings file %1: could not be read; defaults used."),
                          {path});
    }
    if (load.correctedFields.empty()) return {};
    // The field names are the settings block's own and stay as they are.
    std::string names;
    // Each name brings its own leading space, which is why the message has none between its colon
    // and %2.
    for (const std::string& name : load.correctedFields) names += " " + name;
    return formatText(translate("Settings", "Settings file %1: values out of range reset to defaults:%2."),
                      {path, names});
}

}  // namespace prismet
