// Keeping the zoom and pan across a reload, and seeing when they no longer fit.
#include "app/kept_view.h"

#include <cmath>
#include <mutex>

#include "scene/framing.h"

namespace prismet {

// Carries the zoom, shown box and pan over a reload and judges whether they still suit the new
// scene. keepView copies them out before the load and restoreView writes the same values back
// afterwards; placeOfScene turns the loaded Solids' extents into window pixels, and
// reloadNeedsRefit compares its answers from before and after. The functions that touch the scene
// lock scene.mutex themselves.
KeptView keepView(Scene& scene) {
    const std::lock_guard lock(scene.mutex);
    const SceneBounds& b = scene.view.sceneBounds;
    return {scene.view.zoomFactor, b.viewLo, b.viewHi, b.panStep, b.panOffset};
}

void restoreView(Scene& scene, const KeptView& kept) {
    const std::lock_guard lock(scene.mutex);
    SceneBounds& b = scene.view.sceneBounds;
    scene.view.zoomFactor = kept.zoomFactor;
    b.viewLo = kept.viewLo;
    b.viewHi = kept.viewHi;
    b.panStep = kept.panStep;
    b.panOffset = kept.panOffset;
}

ScenePlace placeOfScene(Scene& scene, double width, double height) {
    ViewState view;
    ViewAngles angles;
    FramingState framing;
    SolidList solids;
    {
        // One lock covers all four copies, so that view, angles, framing and Solids belong to the
        // same moment; the measuring below runs without it.
        const std::lock_guard lock(scene.mutex);
        view = scene.view;
        angles = scene.angles;
        framing = scene.framing;
        copyShownSolids(scene.table, scene.view, solids);
    }
    if (solids.empty()) return ScenePlace::unknown;
    // The turned extents, then the window mapping of the frame.
    const CentreFit extents = measureCentreFit(solids, view.sceneBounds.centre, angles);
    if (extents.measured == 0) return ScenePlace::unknown;
    double scale = 0;
    double offsetX = 0;
    double offsetY = 0;
    if (framing.mode == Framing::centre) {
        if (framing.fit.measured == 0) return ScenePlace::unknown;
        const CentrePlacement place =
            placeCentreFit(framing.fit, view.sceneBounds, view.zoomFactor, width, height);
        scale = place.scale;
        offsetX = place.offset[0];
        offsetY = place.offset[1];
    } else {
        if (!originFitScale(view, width, height, scale)) return ScenePlace::unknown;
        const SceneBounds& b = view.sceneBounds;
        // With loX -20, viewLo -20, no pan and scale 2, the left edge lands at (-20 + 20) * 2 = 0,
        // and hiX 30 lands at 100.
        offsetX = static_cast<double>(b.panOffset[0]) - b.viewLo[0];
        offsetY = static_cast<double>(b.panOffset[1]) - b.viewLo[1];
    }
    const double loX = (extents.loX + offsetX) * scale;
    const double hiX = (extents.hiX + offsetX) * scale;
    const double loY = (extents.loY + offsetY) * scale;
    const double hiY = (extents.hiY + offsetY) * scale;
    // Comparisons with NaN are false, so without this test a NaN place would fall through to
    // partly.
    if (!std::isfinite(loX) || !std::isfinite(hiX) || !std::isfinite(loY) || !std::isfinite(hiY)) {
        return ScenePlace::unknown;
    }
    // Touching the border counts as inside: at width 800, 0 to 800 still fits, -5 to 795 is partly
    // in, and 801 to 900 is outside.
    if (hiX < 0 || loX > width || hiY < 0 || loY > height) return ScenePlace::outside;
    if (loX >= 0 && hiX <= width && loY >= 0 && hiY <= height) return ScenePlace::whole;
    return ScenePlace::partly;
}

bool reloadNeedsRefit(ScenePlace before, ScenePlace after) {
    if (after == ScenePlace::outside) return true;
    return before == ScenePlace::whole && after == ScenePlace::partly;
}

}  // namespace prismet
