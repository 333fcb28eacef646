// The records a SavedSettings carries: the settings block and the view and
// angles it saved, as a settings file's start-up load leaves them.
#pragma once

#include <memory>
#include <utility>

#include "model/view_state.h"
#include "prismet/render.h"
#include "session/settings.h"

namespace prismet {

struct SettingsRecords {
    Settings settings = kDefaultSettings;
    ViewState view{};
    ViewAngles angles{};
};

struct SettingsAccess {
    // The records; the defaults for a default SavedSettings.
    static const SettingsRecords& recordsOf(const SavedSettings& saved);
    static SavedSettings wrap(std::shared_ptr<const SettingsRecords> records) {
        SavedSettings saved;
        saved.records_ = std::move(records);
        return saved;
    }
};

}  // namespace prismet
