// Scroll steps, zoom drags and pan drags of the view window.
#include "app/view_input.h"

#include <algorithm>
#include <cmath>
#include <mutex>

namespace prismet {

namespace {

std::uint16_t& angleOf(Scene& scene, ScrollAxis axis) {
    return axis == ScrollAxis::turn ? scene.angles.turnAngle : scene.angles.tiltAngle;
}

// The steps every counted scroll command takes: mark the view as scrolled,
// count the request (the running pass may give up for it) and ask for a frame.
void countScroll(Scene& scene, RedrawEvent& redraw) {
    scene.angles.scrolledFlag = 1;
    ++scene.pendingRedraws;
    redraw.post();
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
        SceneBounds& b = scene.view.sceneBounds;
        for (int i = 0; i < 2; ++i) {
            b.viewHi[i] = b.homeHi[i] / zoom;
            b.viewLo[i] = b.homeLo[i] / zoom;
        }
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

}  // namespace prismet
