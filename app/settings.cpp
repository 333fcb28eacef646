// The live settings block, its start-up load and its shutdown save.
#include "app/settings.h"

#include <span>

#include "app/config_file.h"
#include "app/settings_check.h"

namespace prismet {

Settings settings;

SettingsLoad loadSettings(const std::string& path) {
    SettingsLoad load;
    const auto prefix = std::as_bytes(std::span(kDefaultSettings.version));
    load.result = readWriteConfig(path, std::as_writable_bytes(std::span(&settings, 1)), prefix);
    if (load.result == 0) {
        load.correctedFields = correctSettings(settings);
        viewState = settings.savedViewState;
        viewState.currentSolid = 0;
        viewState.solidCount = 0;
        viewAngles = viewState.anglesCopy;
    }
    settings.boxFlag = 0;
    return load;
}

int saveSettings(const std::string& path) {
    viewState.anglesCopy = viewAngles;
    settings.savedViewState = viewState;
    return readWriteConfig(path, std::as_bytes(std::span(&settings, 1)));
}

std::string settingsLoadMessage(const std::string& path, const SettingsLoad& load) {
    const std::string head = "Settings file " + path + ": ";
    if (load.result == kConfigCannotOpen) return {};
    if ((load.result & kConfigWrongLength) != 0) {
        return head + "wrong length (not " + std::to_string(kSettingsSize) + " bytes); defaults used.";
    }
    if ((load.result & kConfigWrongPrefix) != 0) return head + "unknown version; defaults used.";
    if (load.result != 0) return head + "could not be read; defaults used.";
    if (load.correctedFields.empty()) return {};
    std::string text = head + "values out of range reset to defaults:";
    for (const std::string& name : load.correctedFields) text += " " + name;
    return text + ".";
}

}  // namespace prismet
