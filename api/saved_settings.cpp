// Reading a viewer's settings file into the records a scene starts from.
#include <memory>

#include "api/settings_access.h"
#include "prismet/render.h"

namespace prismet {

SavedSettings::SavedSettings() = default;

// A default SavedSettings holds no records, so it gets the shared static defaults. Otherwise the
// reference is into the records `saved` holds.
const SettingsRecords& SettingsAccess::recordsOf(const SavedSettings& saved) {
    static const SettingsRecords kDefaults;
    return saved.records_ ? *saved.records_ : kDefaults;
}

// The records are filled while still changeable and become const when wrapped. If the load fails
// they are dropped, whatever was read into them, and `settings` stays at its default.
SettingsFile readSettingsFile(const std::string& path) {
    auto records = std::make_shared<SettingsRecords>();
    SettingsFile file;
    const SettingsLoad load = loadSettings(path, records->settings, records->view, records->angles);
    file.ok = load.result == 0;
    if (file.ok) {
        file.settings = SettingsAccess::wrap(std::move(records));
    } else {
        file.message = "'" + path + "' is missing or is not a settings file";
    }
    return file;
}

}  // namespace prismet
