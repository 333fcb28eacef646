// Centre framing: measuring the turned scene and placing it in the window.
#include "scene/framing.h"

#include <cmath>

#include "model/solid_table.h"
#include "scene/view_transform.h"

namespace prismet {

// Resetting `fit` clears `measured`, and raising the count outdates a measurement still in
// progress for an earlier request.
void requestCentreFit(FramingState& framing, ViewState& view) {
    if (framing.mode != Framing::centre) return;
    framing.fit = CentreFit{};
    ++framing.fitRequests;
    view.zoomFactor = 1.0f;
    view.sceneBounds.panOffset = {0, 0, 0};
}

void requestCentreRemeasure(FramingState& framing) {
    if (framing.mode != Framing::centre) return;
    framing.fit = CentreFit{};
    ++framing.fitRequests;
}

CentreFit measureCentreFit(const SolidList& solids, const Vec3f& centre, const ViewAngles& angles) {
    // The same angles and matrix the frame driver's pass will use.
    const ScreenTransform t = turnAboutCentre(centre, angles);
    // `fit` stays unmeasured if no entry has arrays, so callers must check `measured` before
    // trusting the zero extents.
    CentreFit fit;
    for (const SolidEntry& entry : solids) {
        if (!entry.solid || !entry.solid->hasArrays()) continue;
        const Solid& solid = *entry.solid;
        for (int v = 0; v < solid.vertexCount; ++v) {
            const Vec3f& p = solid.vertices[static_cast<std::size_t>(v)];
            const double x = p[0], y = p[1], z = p[2];
            // Points are row vectors, so the translation sits in row 3 of the matrix. View depth
            // is not computed, because the fit needs only width and height.
            const double vx = x * t.m[0][0] + y * t.m[1][0] + z * t.m[2][0] + t.m[3][0];
            const double vy = x * t.m[0][1] + y * t.m[1][1] + z * t.m[2][1] + t.m[3][1];
            if (!std::isfinite(vx) || !std::isfinite(vy)) continue;
            if (fit.measured == 0) {
                // The first finite corner sets both ends; starting from the zero defaults would
                // stretch the extents to the origin.
                fit = {1, 0, vx, vy, vx, vy};
                continue;
            }
            fit.loX = std::fmin(fit.loX, vx);
            fit.hiX = std::fmax(fit.hiX, vx);
            fit.loY = std::fmin(fit.loY, vy);
            fit.hiY = std::fmax(fit.hiY, vy);
        }
    }
    return fit;
}

CentrePlacement placeCentreFit(const CentreFit& fit, const SceneBounds& bounds, float zoom, double w,
                               double h) {
    const double ex = fit.hiX - fit.loX;
    const double ey = fit.hiY - fit.loY;
    const double free = 1.0 - 2.0 * kFitMargin;
    double k = 1.0;
    if (ex > 0 && ey > 0) {
        // The smaller scale keeps both directions inside the margins: extents 10 x 5 in an 800 x
        // 600 window give min(72, 108) = 72.
        k = std::fmin(free * w / ex, free * h / ey);
    } else if (ex > 0) {
        k = free * w / ex;
    } else if (ey > 0) {
        k = free * h / ey;
    }
    // A tiny extent can overflow the division to infinity.
    if (!std::isfinite(k)) k = 1.0;
    CentrePlacement place;
    place.scale = k * static_cast<double>(zoom);
    // A NaN, infinite or negative zoom ends as scale 0, which also skips the divisions below.
    if (!std::isfinite(place.scale) || place.scale < 0) place.scale = 0;
    const double midX = (fit.loX + fit.hiX) * 0.5;
    const double midY = (fit.loY + fit.hiY) * 0.5;
    const Vec3f& pan = bounds.panOffset;
    place.offset = {pan[0] - midX, pan[1] - midY, static_cast<double>(pan[2]) - bounds.viewLo[2]};
    if (place.scale > 0) {
        // The offset is added before scaling, so half the window is converted to model units: 400
        // pixels at scale 72 is about 5.56 units.
        place.offset[0] += w * 0.5 / place.scale;
        place.offset[1] += h * 0.5 / place.scale;
    }
    return place;
}

bool originFitScale(const ViewState& view, double w, double h, double& scale) {
    const Vec3f& a = view.sceneBounds.viewLo;
    const Vec3f& b = view.sceneBounds.viewHi;
    const double k1 = w / (static_cast<double>(b[0]) - a[0]);
    const double k2 = h / (static_cast<double>(b[1]) - a[1]);
    if (k1 < 0 || k2 < 0) return false;
    // Takes the width's factor if the box height then fits. In an 800 x 600 window, a 10 x 5 box
    // gives 80 (400 high), while a 10 x 10 box would be 800 high and gets 60.
    const double k = k1 * (static_cast<double>(b[1]) - a[1]) <= h ? k1 : k2;
    scale = view.zoomFactor * k;
    return true;
}

bool parseFraming(std::string_view text, Framing& framing) {
    if (text == "origin") {
        framing = Framing::origin;
    } else if (text == "centre" || text == "center") {
        framing = Framing::centre;
    } else {
        // `framing` keeps its earlier value here; matching is case-sensitive.
        return false;
    }
    return true;
}

}  // namespace prismet
