// Scroll steps, zoom drags and pan drags of the view window.
#include "app/view_input.h"

#include <algorithm>
#include <cmath>
#include <mutex>

#include "render/pending_redraws.h"

namespace prismet {

namespace {

std::uint16_t& angleOf(ScrollAxis axis) {
    return axis == ScrollAxis::turn ? viewAngles.turnAngle : viewAngles.tiltAngle;
}

// The steps every counted scroll command takes: mark the view as scrolled,
// count the request (the running pass may give up for it) and ask for a frame.
void countScroll(RedrawEvent& redraw) {
    viewAngles.scrolledFlag = 1;
    ++pendingRedraws;
    redraw.post();
}

bool isFinite(const Vec3f& v) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

}  // namespace

std::optional<int> scrollStep(ScrollAxis axis, ScrollCommand command, int thumb, RedrawEvent& redraw) {
    const std::lock_guard lock(viewStateMutex);
    std::uint16_t& angle = angleOf(axis);
    switch (command) {
        case ScrollCommand::lineUp:
            if (angle > 0) --angle;
            countScroll(redraw);
            return angle;
        case ScrollCommand::lineDown:
            if (angle < kScrollRangeMax) ++angle;
            countScroll(redraw);
            return angle;
        case ScrollCommand::sliderTrack:
        case ScrollCommand::sliderPosition: {
            const int position = std::clamp(thumb, 0, kScrollRangeMax);
            if (position == angle) return std::nullopt;
            angle = static_cast<std::uint16_t>(position);
            countScroll(redraw);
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

void zoomDrag(int startY, int endY, RedrawEvent& redraw) {
    {
        const std::lock_guard lock(viewStateMutex);
        const float zoom = zoomAfterDrag(viewState.zoomFactor, endY - startY);
        viewState.zoomFactor = zoom;
        SceneBounds& b = viewState.sceneBounds;
        for (int i = 0; i < 2; ++i) {
            b.viewHi[i] = b.homeHi[i] / zoom;
            b.viewLo[i] = b.homeLo[i] / zoom;
        }
    }
    redraw.post();
}

void panDrag(int startX, int startY, int endX, int endY, RedrawEvent& redraw) {
    {
        const std::lock_guard lock(viewStateMutex);
        SceneBounds& b = viewState.sceneBounds;
        Vec3f step = b.panStep;
        if (viewState.pixelScale != 0.0f) {
            step[0] = static_cast<float>(endX - startX) / viewState.pixelScale;
            step[1] = static_cast<float>(endY - startY) / viewState.pixelScale;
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
