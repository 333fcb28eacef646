// Reading and writing the viewer's preferences with QSettings.
#include "app/qt/viewer_preferences.h"

#include <QSettings>

namespace prismet {

namespace {
// Reading and writing share these keys, so renaming one makes choices stored under the old name
// fall back to the defaults.
constexpr const char* kClassicMouseKey = "view/classicMouse";
constexpr const char* kOpenInLastViewKey = "view/openInLastView";
constexpr const char* kUpAxisKey = "view/upAxis";
}  // namespace

void restoreViewerPreferences(ViewerPreferences& preferences) {
    // A default-constructed QSettings finds its store through the application's organisation and
    // application names, so these must be set before this runs.
    const QSettings stored;
    const ViewerPreferences defaults;
    preferences.classicMouse = stored.value(kClassicMouseKey, defaults.classicMouse).toBool();
    preferences.openInLastView = stored.value(kOpenInLastViewKey, defaults.openInLastView).toBool();
    const std::string up = stored.value(kUpAxisKey).toString().toStdString();
    preferences.upAxis = upAxisNamed(up).value_or(defaults.upAxis);
}

void storeViewerPreferences(const ViewerPreferences& preferences) {
    QSettings stored;
    stored.setValue(kClassicMouseKey, preferences.classicMouse);
    stored.setValue(kOpenInLastViewKey, preferences.openInLastView);
    // The axis is stored by name, so renumbering the enum leaves stored choices valid; the view's
    // size is passed along because a string_view need not end in a null.
    const std::string_view up = upAxisName(preferences.upAxis);
    stored.setValue(kUpAxisKey, QString::fromUtf8(up.data(), static_cast<qsizetype>(up.size())));
}

}  // namespace prismet
