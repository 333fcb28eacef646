// Reading and writing the viewer's preferences with QSettings.
#include "app/qt/viewer_preferences.h"

#include <QSettings>

namespace prismet {

namespace {
constexpr const char* kClassicMouseKey = "view/classicMouse";
constexpr const char* kOpenInLastViewKey = "view/openInLastView";
}  // namespace

void restoreViewerPreferences(ViewerPreferences& preferences) {
    const QSettings stored;
    const ViewerPreferences defaults;
    preferences.classicMouse = stored.value(kClassicMouseKey, defaults.classicMouse).toBool();
    preferences.openInLastView = stored.value(kOpenInLastViewKey, defaults.openInLastView).toBool();
}

void storeViewerPreferences(const ViewerPreferences& preferences) {
    QSettings stored;
    stored.setValue(kClassicMouseKey, preferences.classicMouse);
    stored.setValue(kOpenInLastViewKey, preferences.openInLastView);
}

}  // namespace prismet
