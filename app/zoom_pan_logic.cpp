// Zoom-and-pan dialog: zoom field, slider, OK and show all on the live view state.
#include "app/zoom_pan_logic.h"

#include <cmath>
#include <mutex>

#include "STLCOMMO/prepare_solid.h"
#include "STLCOMMO/solid_table.h"
#include "STLCOMMO/view_state.h"
#include "app/dialog_text.h"
#include "scene/frame_driver.h"
#include "scene/framing.h"

namespace prismet {

namespace {

// A zoom of 0, below 0 or not finite would turn the shown box inside out or
// make it infinite.
bool usableZoom(float zoom) { return std::isfinite(zoom) && zoom > 0.0f; }

// Caller holds viewStateMutex.
void takeZoomText(std::string_view text) {
    float zoom = viewState.zoomFactor;
    if (parseFloatField(text, zoom) && usableZoom(zoom)) viewState.zoomFactor = zoom;
}

// Reads a pan field into `step`, unchanged when the text holds no finite number.
void takeStepText(std::string_view text, float& step) {
    float value = step;
    if (parseFloatField(text, value) && std::isfinite(value)) step = value;
}

void addFinite(float& total, float step) {
    const float sum = total + step;
    if (std::isfinite(sum)) total = sum;
}

}  // namespace

std::optional<int> zoomSliderArm(float zoom) {
    if (!std::isfinite(zoom)) return std::nullopt;
    int exponent = 0;
    std::frexp(zoom, &exponent);
    const int position = exponent + kZoomSliderOneToOne;
    if (position >= kZoomSliderPositions) return std::nullopt;
    return position < 0 ? 0 : position;
}

ZoomPanOpening openZoomPan(ZoomPanSession& session, std::uint32_t nowMs) {
    const std::scoped_lock lock(viewStateMutex);
    const SceneBounds& bounds = viewState.sceneBounds;
    ZoomPanOpening opening;
    opening.fields.zoom = formatFixed2(viewState.zoomFactor);
    opening.fields.panX = formatFixed2(bounds.panStep[0]);
    opening.fields.panY = formatFixed2(bounds.panStep[1]);
    takeZoomText(opening.fields.zoom);
    session.guardStart = nowMs;
    opening.sliderArm = zoomSliderArm(viewState.zoomFactor);
    return opening;
}

void zoomTextChanged(ZoomPanSession& session, std::string_view text, std::uint32_t nowMs) {
    const std::scoped_lock lock(viewStateMutex);
    takeZoomText(text);
    session.guardStart = nowMs;
}

std::optional<std::string> zoomSliderMoved(ZoomPanSession& session, int position, std::uint32_t nowMs) {
    if (nowMs - session.guardStart <= kSliderGuardMs) return std::nullopt;
    const float zoom = std::ldexp(1.0f, position - kZoomSliderOneToOne);
    std::string text = formatFixed2(zoom);
    {
        const std::scoped_lock lock(viewStateMutex);
        viewState.zoomFactor = zoom;
    }
    zoomTextChanged(session, text, nowMs);
    return text;
}

void acceptZoomPan(const ZoomPanFields& fields) {
    const std::scoped_lock lock(viewStateMutex);
    SceneBounds& b = viewState.sceneBounds;
    float zoom = viewState.zoomFactor;
    parseFloatField(fields.zoom, zoom);
    if (!usableZoom(zoom)) zoom = 1.0f;
    viewState.zoomFactor = zoom;

    Vec3f step = b.panStep;
    takeStepText(fields.panX, step[0]);
    takeStepText(fields.panY, step[1]);
    const float scale = viewState.pixelScale;
    if (fields.screenPixels && scale != 0.0f) {
        for (int a = 0; a < 2; ++a) {
            const float modelUnits = step[a] / scale;
            if (std::isfinite(modelUnits)) step[a] = modelUnits;
        }
    }
    b.panStep[0] = step[0];
    b.panStep[1] = step[1];

    b.viewHi[0] = b.homeHi[0] / zoom;
    b.viewLo[0] = b.homeLo[0] / zoom;
    b.viewHi[1] = b.homeHi[1] / zoom;
    b.viewLo[1] = b.homeLo[1] / zoom;

    addFinite(b.panOffset[0], b.panStep[0]);
    addFinite(b.panOffset[1], b.panStep[1]);
}

void measureSceneExtents() {
    const std::scoped_lock lock(viewStateMutex);
    SceneBounds& b = viewState.sceneBounds;
    b.panOffset = {0, 0, 0};
    viewState.zoomFactor = 1.0f;

    bool first = true;
    const int count = loadSolidCount();
    for (int i = 0; i < count; ++i) {
        Solid& solid = solidTable.solids[i];
        // A Solid without vertices has no extents to add.
        if (prepareSolid(solid, kPrepareViewExtents) != 0) continue;
        for (int a = 0; a < 3; ++a) {
            if (first || solid.extentMin[a] < b.viewLo[a]) b.viewLo[a] = solid.extentMin[a];
            if (first || solid.extentMax[a] > b.viewHi[a]) b.viewHi[a] = solid.extentMax[a];
        }
        first = false;
    }

    for (int a = 0; a < 3; ++a) {
        const float half = (b.viewHi[a] - b.viewLo[a]) * 0.5f;
        b.viewLo[a] = -half;
        b.viewHi[a] = half;
    }
    requestCentreFit();
}

void showWholeScene() {
    const std::lock_guard pass(drawPassMutex);
    measureSceneExtents();
}

}  // namespace prismet
