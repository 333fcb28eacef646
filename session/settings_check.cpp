// Putting out-of-range values of a loaded settings block back to their defaults.
#include "session/settings_check.h"

#include <cmath>

namespace prismet {

namespace {

using Corrections = std::vector<std::string>;

// Repairs a loaded block in place. correctSettings() passes the values through small helpers that
// leave a good one alone, or else write the default and append the field's name to one shared
// list. That list comes back in the order of the checks, and is empty when nothing was changed.
// Range limits are inclusive.
void keepIn(std::int32_t& value, std::int32_t lo, std::int32_t hi, std::int32_t fallback, const char* name,
            Corrections& out) {
    if (value >= lo && value <= hi) return;
    value = fallback;
    out.emplace_back(name);
}

// The finite test is needed beside the comparison because infinity is also greater than zero; NaN
// fails both.
void keepPositive(float& value, float fallback, const char* name, Corrections& out) {
    if (std::isfinite(value) && value > 0.0f) return;
    value = fallback;
    out.emplace_back(name);
}

// The value is unsigned, so only the upper end needs a test: 360 stays, 361 is reset.
void keepAngle(std::uint16_t& value, std::uint16_t fallback, const char* name, Corrections& out) {
    if (value <= 360) return;
    value = fallback;
    out.emplace_back(name);
}

bool isFinite(const Vec3f& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

// One bad component resets all three, so a vector never mixes saved and default numbers.
void keepFinite(Vec3f& group, const Vec3f& fallback, const char* name, Corrections& out) {
    if (isFinite(group)) return;
    group = fallback;
    out.emplace_back(name);
}

// Equal corners pass, so a flat box is kept. A single reversed axis resets both corners, since one
// default corner beside a saved one could still be out of order.
void keepOrdered(Vec3f& lo, Vec3f& hi, const Vec3f& loDefault, const Vec3f& hiDefault, const char* name,
                 Corrections& out) {
    if (hi[0] >= lo[0] && hi[1] >= lo[1] && hi[2] >= lo[2]) return;
    lo = loDefault;
    hi = hiDefault;
    out.emplace_back(name);
}

void correctBounds(SceneBounds& b, Corrections& out) {
    const SceneBounds d{};
    keepFinite(b.min, d.min, "min", out);
    keepFinite(b.max, d.max, "max", out);
    keepFinite(b.centre, d.centre, "centre", out);
    keepFinite(b.homeLo, d.homeLo, "homeLo", out);
    keepFinite(b.homeHi, d.homeHi, "homeHi", out);
    keepFinite(b.panStep, d.panStep, "panStep", out);
    keepFinite(b.viewLo, d.viewLo, "viewLo", out);
    keepFinite(b.viewHi, d.viewHi, "viewHi", out);
    keepFinite(b.panOffset, d.panOffset, "panOffset", out);
    // Runs after the finite checks, which may have replaced just one corner of a pair. If that
    // leaves the pair reversed, both corners are reset and the list names the corner and then the
    // pair.
    keepOrdered(b.homeLo, b.homeHi, d.homeLo, d.homeHi, "homeLo/homeHi", out);
    keepOrdered(b.viewLo, b.viewHi, d.viewLo, d.viewHi, "viewLo/viewHi", out);
}

}  // namespace

std::vector<std::string> correctSettings(Settings& s) {
    const Settings& d = kDefaultSettings;
    Corrections out;
    // The valid values have gaps, so a plain range would not do: 5 passes, 6 and 7 do not.
    if (!isSurfacePaintingValue(s.surfacePainting)) {
        s.surfacePainting = d.surfacePainting;
        out.emplace_back("surfacePainting");
    }
    keepIn(s.edgePainting, 0, 3, d.edgePainting, "edgePainting", out);
    keepIn(s.drawMode, 0, 1, d.drawMode, "drawMode", out);
    // The lower limit is 1, so a stored 0 becomes 128 here and 216 for the lamp.
    keepIn(s.backgroundBrightness, 1, 255, d.backgroundBrightness, "backgroundBrightness", out);
    keepIn(s.lampBrightness, 1, 255, d.lampBrightness, "lampBrightness", out);

    ViewState& v = s.savedViewState;
    const ViewAngles startAngles{};
    correctBounds(v.sceneBounds, out);
    keepPositive(v.zoomFactor, d.savedViewState.zoomFactor, "zoomFactor", out);
    keepPositive(v.pixelScale, d.savedViewState.pixelScale, "pixelScale", out);
    keepAngle(v.anglesCopy.turnAngle, startAngles.turnAngle, "turnAngle", out);
    keepAngle(v.anglesCopy.tiltAngle, startAngles.tiltAngle, "tiltAngle", out);
    keepAngle(v.anglesCopy.rollAngle, startAngles.rollAngle, "rollAngle", out);
    return out;
}

}  // namespace prismet
