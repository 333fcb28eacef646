// Options dialog: settings bits to check boxes and radio buttons and back.
#include "app/options_dialog_logic.h"

#include <mutex>

#include "app/viewer.h"

namespace prismet {

namespace {

// Translates between the packed painting fields of the settings and the separate flags that check
// boxes and radio buttons can show. liveOptions gathers settings and preferences into one
// OptionsState; acceptOptions writes such a state back to both and publishes last, so the new
// values are in place by then.
constexpr std::int32_t kOnBit = 1;
constexpr std::int32_t kVariantBit = 2;

std::int32_t withBits(std::int32_t field, bool on, bool variant) {
    field &= ~(kOnBit | kVariantBit);
    return field | (on ? kOnBit : 0) | (variant ? kVariantBit : 0);
}

}  // namespace

OptionsState optionsFromSettings(const Settings& s) {
    OptionsState state;
    state.systemPalette = (s.systemPalette & 0xFFFF) != 0;
    state.surfaceOn = (s.surfacePainting & kOnBit) != 0;
    state.surfaceEnhanced = (s.surfacePainting & kVariantBit) != 0;
    state.edgeOn = (s.edgePainting & kOnBit) != 0;
    state.edgeLambert = (s.edgePainting & kVariantBit) != 0;
    // Bits 2 and 3 count only in a field that isSurfacePaintingValue accepts; in another value
    // they may be set and still show no choice.
    const bool own = isSurfacePaintingValue(s.surfacePainting);
    state.surfaceGouraud = own && (s.surfacePainting & kSurfaceGouraudBit) != 0;
    state.surfacePhong = own && (s.surfacePainting & kSurfacePhongBit) != 0;
    return state;
}

void applyOptions(const OptionsState& state, Settings& s) {
    const bool smooth = state.surfaceGouraud || state.surfacePhong;
    // Has to look at the old surfacePainting, so it comes before the field is rewritten.
    const bool smoothBitsOwned = smooth || isSurfacePaintingValue(s.surfacePainting);
    // A smooth choice drops the enhanced bit: "on" with Phong over an old 3 gives 1 here and 1 | 8
    // = 9 below.
    s.surfacePainting = withBits(s.surfacePainting, state.surfaceOn, state.surfaceEnhanced && !smooth);
    if (smoothBitsOwned) {
        s.surfacePainting &= ~(kSurfaceGouraudBit | kSurfacePhongBit);
        if (state.surfaceGouraud) {
            s.surfacePainting |= kSurfaceGouraudBit;
        } else if (state.surfacePhong) {
            s.surfacePainting |= kSurfacePhongBit;
        }
    }
    s.edgePainting = withBits(s.edgePainting, state.edgeOn, state.edgeLambert);
    s.systemPalette = state.systemPalette ? 1 : 0;
}

OptionsState liveOptions(const Viewer& viewer) {
    OptionsState state = optionsFromSettings(viewer.settings);
    state.classicMouse = viewer.preferences.classicMouse;
    state.openInLastView = viewer.preferences.openInLastView;
    return state;
}

void acceptOptions(Viewer& viewer, const OptionsState& state) {
    applyOptions(state, viewer.settings);
    viewer.preferences.classicMouse = state.classicMouse;
    viewer.preferences.openInLastView = state.openInLastView;
    publishOptions(viewer);
}

}  // namespace prismet
