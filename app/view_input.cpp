// Scroll steps, zoom and pan drags, turns and centring of the view window.
#include "app/view_input.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "scene/turntable.h"

namespace prismet {

namespace {

std::uint16_t& angleOf(Scene& scene, ScrollAxis axis) {
    return axis == ScrollAxis::turn ? scene.angles.turnAngle : scene.angles.tiltAngle;
}

// The steps every counted scroll command takes: mark the view as scrolled,
// count the request (the running pass may give up for it) and ask for a frame.
void countScroll(Scene& scene) {
    scene.angles.scrolledFlag = 1;
    ++scene.pendingRedraws;
}

void countScroll(Scene& scene, RedrawEvent& redraw) {
    countScroll(scene);
    redraw.post();
}

// The scale a frame would draw `view` with in a window of w x h pixels, or 0
// when the scene cannot be fitted to it (or centre framing has not measured
// it yet).
double drawnScale(const Scene& scene, const ViewState& view, double w, double h) {
    double scale = 0;
    if (scene.framing.mode == Framing::centre) {
        if (scene.framing.fit.measured == 0) return 0;
        scale = placeCentreFit(scene.framing.fit, view.sceneBounds, view.zoomFactor, w, h).scale;
    } else if (!originFitScale(view, w, h, scale)) {
        return 0;
    }
    return std::isfinite(scale) && scale > 0 ? scale : 0;
}

void setShownBox(SceneBounds& b, float zoom) {
    for (int i = 0; i < 2; ++i) {
        b.viewHi[i] = b.homeHi[i] / zoom;
        b.viewLo[i] = b.homeLo[i] / zoom;
    }
}

bool isFinite(const Vec3f& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

std::optional<int> scrollStep(Scene& scene, ScrollAxis axis, ScrollCommand command, int thumb,
                              RedrawEvent& redraw) {
    const std::lock_guard lock(scene.mutex);
    std::uint16_t& angle = angleOf(scene, axis);
    switch (command) {
        case ScrollCommand::lineUp:
            if (angle > 0) --angle;
            countScroll(scene, redraw);
            return angle;
        case ScrollCommand::lineDown:
            if (angle < kScrollRangeMax) ++angle;
            countScroll(scene, redraw);
            return angle;
        case ScrollCommand::sliderTrack:
        case ScrollCommand::sliderPosition: {
            const int position = std::clamp(thumb, 0, kScrollRangeMax);
            if (position == angle) return std::nullopt;
            angle = static_cast<std::uint16_t>(position);
            countScroll(scene, redraw);
            return std::nullopt;
        }
        default:
            return std::nullopt;
    }
}

float zoomAfterDrag(float zoom, int dy) {
    const float d = static_cast<float>(dy) / 200.0f;
    const float next =
        d > 0.0f ? zoom * (1.0f + d) : static_cast<float>(zoom * std::exp(static_cast<double>(d)));
    if (!std::isfinite(zoom) || !std::isfinite(next)) return zoom;
    return std::clamp(next, kMinZoomFactor, kMaxZoomFactor);
}

void zoomDrag(Scene& scene, int startY, int endY, RedrawEvent& redraw) {
    {
        const std::lock_guard lock(scene.mutex);
        const float zoom = zoomAfterDrag(scene.view.zoomFactor, endY - startY);
        scene.view.zoomFactor = zoom;
        setShownBox(scene.view.sceneBounds, zoom);
    }
    redraw.post();
}

void panDrag(Scene& scene, int startX, int startY, int endX, int endY, RedrawEvent& redraw) {
    {
        const std::lock_guard lock(scene.mutex);
        SceneBounds& b = scene.view.sceneBounds;
        Vec3f step = b.panStep;
        if (scene.view.pixelScale != 0.0f) {
            step[0] = static_cast<float>(endX - startX) / scene.view.pixelScale;
            step[1] = static_cast<float>(endY - startY) / scene.view.pixelScale;
        }
        const Vec3f offset{b.panOffset[0] + step[0], b.panOffset[1] + step[1], b.panOffset[2]};
        if (isFinite(step) && isFinite(offset)) {
            b.panStep = step;
            b.panOffset = offset;
        }
    }
    redraw.post();
}

double wheelZoomFactor(int angleDelta) {
    return std::pow(kZoomStep, static_cast<double>(angleDelta) / kWheelNotch);
}

// A window point stays put when the pan offset (model units) changes by the
// move of that point between the two placements: origin framing draws
// x' = (x + pan - viewLo) scale, centre framing x' = (x + pan - mid) scale +
// w / 2 with a fixed mid.
void zoomAbout(Scene& scene, double factor, const ZoomCentre& at) {
    const std::lock_guard lock(scene.mutex);
    ViewState& view = scene.view;
    const ViewState before = view;
    const double wanted = static_cast<double>(view.zoomFactor) * factor;
    if (!std::isfinite(wanted)) return;
    const float zoom = std::clamp(static_cast<float>(wanted), kMinZoomFactor, kMaxZoomFactor);
    view.zoomFactor = zoom;
    const bool centred = scene.framing.mode == Framing::centre;
    if (!centred) setShownBox(view.sceneBounds, zoom);
    const double oldScale = drawnScale(scene, before, at.width, at.height);
    const double newScale = drawnScale(scene, view, at.width, at.height);
    if (oldScale > 0 && newScale > 0) {
        const double fromX = centred ? at.x - at.width * 0.5 : at.x;
        const double fromY = centred ? at.y - at.height * 0.5 : at.y;
        SceneBounds& b = view.sceneBounds;
        const SceneBounds& a = before.sceneBounds;
        const Vec3f pan{static_cast<float>(a.panOffset[0] + fromX * (1.0 / newScale - 1.0 / oldScale) +
                                           (static_cast<double>(b.viewLo[0]) - a.viewLo[0])),
                        static_cast<float>(a.panOffset[1] + fromY * (1.0 / newScale - 1.0 / oldScale) +
                                           (static_cast<double>(b.viewLo[1]) - a.viewLo[1])),
                        a.panOffset[2]};
        if (isFinite(pan)) b.panOffset = pan;
    }
    ++scene.pendingRedraws;
}

ViewAngles turnBy(Scene& scene, int turnDegrees, int tiltDegrees) {
    const std::lock_guard lock(scene.mutex);
    ViewAngles& angles = scene.angles;
    const auto moved = [](std::uint16_t angle, int degrees) {
        return static_cast<std::uint16_t>(std::clamp(angle + degrees, 0, kScrollRangeMax));
    };
    angles.turnAngle = moved(angles.turnAngle, turnDegrees);
    angles.tiltAngle = moved(angles.tiltAngle, tiltDegrees);
    if (turnDegrees != 0 || tiltDegrees != 0) countScroll(scene);
    return angles;
}

std::pair<int, int> TurnDrag::moveTo(int x, int y) {
    // Division rounds toward zero, so a drag back and forth lands where it began.
    const int turn = (x - anchorX_) / kPixelsPerDegree;
    const int tilt = (y - anchorY_) / kPixelsPerDegree;
    anchorX_ += turn * kPixelsPerDegree;
    anchorY_ += tilt * kPixelsPerDegree;
    return {turn, tilt};
}

ViewAngles TurntableDrag::anglesAt(int x, int y) const {
    return turntableAngles(start_, static_cast<double>(x - x_) / kPixelsPerDegree,
                           static_cast<double>(y - y_) / kPixelsPerDegree, up_);
}

bool turnTo(Scene& scene, const ViewAngles& angles) {
    const std::lock_guard lock(scene.mutex);
    ViewAngles& now = scene.angles;
    if (now.turnAngle == angles.turnAngle && now.tiltAngle == angles.tiltAngle &&
        now.rollAngle == angles.rollAngle) {
        return false;
    }
    now.turnAngle = angles.turnAngle;
    now.tiltAngle = angles.tiltAngle;
    now.rollAngle = angles.rollAngle;
    countScroll(scene);
    return true;
}

// Both framings draw x' = (x + panOffset) scale + a constant, so a pan of
// the offset by d / scale moves the picture by d pixels.
bool panBy(Scene& scene, double dx, double dy, double width, double height) {
    const std::lock_guard lock(scene.mutex);
    const double scale = drawnScale(scene, scene.view, width, height);
    if (scale <= 0) return false;
    Vec3f& offset = scene.view.sceneBounds.panOffset;
    const Vec3f moved{static_cast<float>(offset[0] + dx / scale), static_cast<float>(offset[1] + dy / scale),
                      offset[2]};
    if (!isFinite(moved)) return false;
    offset = moved;
    ++scene.pendingRedraws;
    return true;
}

bool centreOn(Scene& scene, const ZoomCentre& at) {
    return panBy(scene, at.width * 0.5 - (at.x + 0.5), at.height * 0.5 - (at.y + 0.5), at.width, at.height);
}

}  // namespace prismet
