// The settings block's start-up load, its shutdown save and the drawing
// options it asks for.
#include "app/settings.h"

#include <span>

#include "app/config_file.h"
#include "app/settings_check.h"

namespace prismet {

SettingsLoad loadSettings(const std::string& path, Settings& settings, ViewState& view, ViewAngles& angles) {
    SettingsLoad load;
    // The version bytes of the defaults serve as the prefix expected at the start of the file.
    const auto prefix = std::as_bytes(std::span(kDefaultSettings.version));
    load.result = readWriteConfig(path, std::as_writable_bytes(std::span(&settings, 1)), prefix);
    if (load.result == 0) {
        // Corrected before the copies below, so view and angles take the checked values. When the
        // read fails, both stay as the caller passed them.
        load.correctedFields = correctSettings(settings);
        view = settings.savedViewState;
        // The saved view describes the solids of the session that wrote it; none of them is loaded
        // yet.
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
    // Must follow the copy of the whole view, which would otherwise overwrite these angles with
    // the view's own older copy. loadSettings reads them back from here.
    settings.savedViewState.anglesCopy = angles;
    return readWriteConfig(path, std::as_bytes(std::span(&settings, 1)));
}

RenderOptions renderOptionsFrom(const Settings& settings) {
    RenderOptions o;
    // A value outside 0..3 counts as 1 for filling: 4 fills the surfaces although its lowest bit
    // is clear, while 2 leaves them unfilled.
    const int surfaces =
        settings.surfacePainting >= 0 && settings.surfacePainting <= 3 ? settings.surfacePainting : 1;
    o.fillSurfaces = (surfaces & 1) != 0;
    o.enhancedLight = (settings.surfacePainting & 2) != 0;  // the shading reads the bit as stored
    o.drawEdges = (settings.edgePainting & 1) != 0;
    o.shadedEdges = (settings.edgePainting & 2) != 0;
    o.arrowStyle = settings.drawMode == 1;
    o.showAxes = settings.showAuxSolids != 0;
    o.lampBrightness = settings.lampBrightness;
    o.backgroundBrightness = settings.backgroundBrightness;
    return o;
}

std::string settingsLoadMessage(const std::string& path, const SettingsLoad& load) {
    const std::string head = "Settings file " + path + ": ";
    // A file that cannot be opened gives no note, and start() shows only non-empty ones.
    if (load.result == kConfigCannotOpen) return {};
    // The result is tested bit by bit, so when both bits are set the wrong length is reported
    // rather than the version.
    if ((load.result & kConfigWrongLength) != 0) {
        return head + "wrong length (not " + std::to_string(kSettingsSize) + " bytes); defaults used.";
    }
    if ((load.result & kConfigWrongPrefix) != 0) return head + "unknown version; defaults used.";
    if (load.result != 0) return head + "could not be read; defaults used.";
    // Reached only after a successful read, the one case in which loadSettings fills the list.
    if (load.correctedFields.empty()) return {};
    std::string text = head + "values out of range reset to defaults:";
    for (const std::string& name : load.correctedFields) text += " " + name;
    return text + ".";
}

}  // namespace prismet
