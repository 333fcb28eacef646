// The turned-model point that a frame draws at a window point, worked out
// from the scene's zoom, pan and framing as the frame renderer places it:
// what a zoom about that point must keep in place.
#pragma once

#include <limits>

#include "app/view_input.h"
#include "scene/framing.h"

namespace prismet::testing {

struct ModelPoint {
    double x;
    double y;
};

// NaN in both when origin framing cannot fit the window.
inline ModelPoint pointUnder(const Scene& scene, const ZoomCentre& at) {
    const SceneBounds& b = scene.view.sceneBounds;
    if (scene.framing.mode == Framing::centre) {
        const CentrePlacement place =
            placeCentreFit(scene.framing.fit, b, scene.view.zoomFactor, at.width, at.height);
        return {at.x / place.scale - place.offset[0], at.y / place.scale - place.offset[1]};
    }
    double scale = 0;
    if (!originFitScale(scene.view, at.width, at.height, scale)) {
        return {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::quiet_NaN()};
    }
    return {at.x / scale - (static_cast<double>(b.panOffset[0]) - b.viewLo[0]),
            at.y / scale - (static_cast<double>(b.panOffset[1]) - b.viewLo[1])};
}

}  // namespace prismet::testing
