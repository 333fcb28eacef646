// Zoom-and-pan dialog: zoom field, slider, OK and show all on the live view state.
#include "app/zoom_pan_logic.h"

#include <cmath>
#include <mutex>

#include "app/dialog_text.h"
#include "scene/framing.h"
#include "scene/scene.h"
#include "scene/view_transform.h"

namespace prismet {

namespace {

// A zoom of 0, below 0 or not finite would turn the shown box inside out or
// make it infinite.
bool usableZoom(float zoom) { return std::isfinite(zoom) && zoom > 0.0f; }

// Caller holds scene.mutex.
void takeZoomText(Scene& scene, std::string_view text) {
    // Seeded with the current factor, and stored only if the parse succeeds and the value is
    // usable, so half-typed text such as "-" or "0" leaves the live view alone.
    float zoom = scene.view.zoomFactor;
    if (parseFloatField(text, zoom) && usableZoom(zoom)) scene.view.zoomFactor = zoom;
}

// Reads a pan field into `step`, unchanged when the text holds no finite number.
void takeStepText(std::string_view text, float& step) {
    float value = step;
    if (parseFloatField(text, value) && std::isfinite(value)) step = value;
}

// Two finite floats can still add up to infinity, for example 3e38 + 3e38; the total then stays as
// it was.
void addFinite(float& total, float step) {
    const float sum = total + step;
    if (std::isfinite(sum)) total = sum;
}

}  // namespace

// The range check comes first because frexp leaves the exponent unspecified for infinities and
// NaN. Traced: 0.75 is 0.75 * 2^0, so arm 4; 0.01 is 0.64 * 2^-6, giving -2, raised to 0; 40 is
// 0.625 * 2^6, giving 10, so no arm.
std::optional<int> zoomSliderArm(float zoom) {
    if (!std::isfinite(zoom)) return std::nullopt;
    int exponent = 0;
    std::frexp(zoom, &exponent);
    const int position = exponent + kZoomSliderOneToOne;
    if (position >= kZoomSliderPositions) return std::nullopt;
    return position < 0 ? 0 : position;
}

ZoomPanOpening openZoomPan(Scene& scene, ZoomPanSession& session, std::uint32_t nowMs) {
    const std::scoped_lock lock(scene.mutex);
    const SceneBounds& bounds = scene.view.sceneBounds;
    ZoomPanOpening opening;
    opening.fields.zoom = formatFixed2(scene.view.zoomFactor);
    opening.fields.panX = formatFixed2(bounds.panStep[0]);
    opening.fields.panY = formatFixed2(bounds.panStep[1]);
    // Makes the factor equal to what the field shows, 1.2345 becoming 1.23. A factor that prints
    // as "0.00" fails usableZoom and keeps its value. The arm below is worked out from the rounded
    // factor.
    takeZoomText(scene, opening.fields.zoom);
    session.guardStart = nowMs;
    opening.sliderArm = zoomSliderArm(scene.view.zoomFactor);
    return opening;
}

void zoomTextChanged(Scene& scene, ZoomPanSession& session, std::string_view text, std::uint32_t nowMs) {
    const std::scoped_lock lock(scene.mutex);
    takeZoomText(scene, text);
    session.guardStart = nowMs;
}

std::optional<std::string> zoomSliderMoved(Scene& scene, ZoomPanSession& session, int position,
                                           std::uint32_t nowMs) {
    // Unsigned subtraction keeps the elapsed time right when the millisecond counter wraps: from
    // 0xFFFFFFF0 to 0x10 is 32 ms, still inside the guard.
    if (nowMs - session.guardStart <= kSliderGuardMs) return std::nullopt;
    const float zoom = std::ldexp(1.0f, position - kZoomSliderOneToOne);
    std::string text = formatFixed2(zoom);
    {
        // The lock ends with this block because zoomTextChanged takes scene.mutex itself. That
        // call then rounds the factor: position 0 gives 0.0625, text "0.06", factor 0.06.
        const std::scoped_lock lock(scene.mutex);
        scene.view.zoomFactor = zoom;
    }
    zoomTextChanged(scene, session, text, nowMs);
    return text;
}

void acceptZoomPan(Scene& scene, const ZoomPanFields& fields) {
    const std::scoped_lock lock(scene.mutex);
    SceneBounds& b = scene.view.sceneBounds;
    float zoom = scene.view.zoomFactor;
    parseFloatField(fields.zoom, zoom);
    // The box is divided by this value below, so it must be finite and above 0.
    if (!usableZoom(zoom)) zoom = 1.0f;
    scene.view.zoomFactor = zoom;

    Vec3f step = b.panStep;
    takeStepText(fields.panX, step[0]);
    takeStepText(fields.panY, step[1]);
    const float scale = scene.view.pixelScale;
    // pixelScale is pixels per model unit: 50 pixels at scale 2.5 become a step of 20.
    if (fields.screenPixels && scale != 0.0f) {
        for (int a = 0; a < 2; ++a) {
            const float modelUnits = step[a] / scale;
            if (std::isfinite(modelUnits)) step[a] = modelUnits;
        }
    }
    b.panStep[0] = step[0];
    b.panStep[1] = step[1];

    // Dividing the home box, not the shown one, keeps repeated OKs from compounding: a home edge
    // of 100 at zoom 4 gives 25 every time.
    b.viewHi[0] = b.homeHi[0] / zoom;
    b.viewLo[0] = b.homeLo[0] / zoom;
    b.viewHi[1] = b.homeHi[1] / zoom;
    b.viewLo[1] = b.homeLo[1] / zoom;

    // The offset accumulates, so a second OK with the same fields moves the view by the step
    // again.
    addFinite(b.panOffset[0], b.panStep[0]);
    addFinite(b.panOffset[1], b.panStep[1]);
}

void measureSceneExtents(Scene& scene) {
    const std::scoped_lock lock(scene.mutex);
    SceneBounds& b = scene.view.sceneBounds;
    b.panOffset = {0, 0, 0};
    scene.view.zoomFactor = 1.0f;

    // Turned about the scene centre as the current direction shows it,
    // without the window mapping.
    const ScreenTransform turn = turnAboutCentre(b.centre, scene.angles);
    // The first measured Solid replaces the old box outright, which lets the box shrink; later
    // ones only widen it.
    bool first = true;
    SolidList solids;
    copyShownSolids(scene.table, scene.view, solids);
    for (const SolidEntry& entry : solids) {
        Vec3f lo{};
        Vec3f hi{};
        // A Solid without vertices has no extents to add.
        if (!entry.solid || measureViewExtents(*entry.solid, turn, lo, hi) != 0) continue;
        for (int a = 0; a < 3; ++a) {
            if (first || lo[a] < b.viewLo[a]) b.viewLo[a] = lo[a];
            if (first || hi[a] > b.viewHi[a]) b.viewHi[a] = hi[a];
        }
        first = false;
    }

    // Keeps the size and drops the position: -2 to 10 becomes -6 to 6. If nothing was measured,
    // the previous box is centred this way.
    for (int a = 0; a < 3; ++a) {
        const float half = (b.viewHi[a] - b.viewLo[a]) * 0.5f;
        b.viewLo[a] = -half;
        b.viewHi[a] = half;
    }
    requestCentreFit(scene.framing, scene.view);
}

void showWholeScene(Scene& scene) { measureSceneExtents(scene); }

}  // namespace prismet
