// Facet flags and bounding boxes of a loaded Solid.
#include "STLCOMMO/prepare_solid.h"

#include "scene/view_transform.h"

namespace prismet {

namespace {

void markSameNormal(Solid& solid) {
    for (int i = 0; i < solid.facetCount; ++i) {
        Facet& f = solid.facets[i];
        f.corner[0] &= kVertexIndexMask;
        if (i > 0 && f.normalIndex == solid.facets[i - 1].normalIndex) f.corner[0] |= kSameNormalFlag;
    }
}

// Box over p(vertex) for every vertex, started from vertex 0. A value below
// the low corner never also raises the high one.
template <typename Map>
void measure(const Solid& solid, Map map, Vec3f& lo, Vec3f& hi) {
    lo = hi = map(solid.vertices[0]);
    for (int v = 0; v < solid.vertexCount; ++v) {
        const Vec3f p = map(solid.vertices[v]);
        for (int a = 0; a < 3; ++a) {
            if (p[a] < lo[a]) {
                lo[a] = p[a];
            } else if (p[a] > hi[a]) {
                hi[a] = p[a];
            }
        }
    }
}

}  // namespace

int prepareSolid(Solid& solid, int mode) {
    if (solid.vertexCount == 0 || !solid.vertices) return 1;
    if (mode == kPrepareModel || (mode & kPrepareFlagsOnly) != 0) markSameNormal(solid);
    if ((mode & kPrepareViewExtents) != 0) {
        // Turned about the scene centre, without the window mapping.
        updateViewTransform(false);
        const auto turned = [](const Vec3f& p) { return applyTransform(screenTransform, p); };
        measure(solid, turned, solid.extentMin, solid.extentMax);
        return 0;
    }
    const auto asLoaded = [](const Vec3f& p) { return p; };
    measure(solid, asLoaded, solid.extentMin, solid.extentMax);
    solid.boundsMin = solid.extentMin;
    solid.boundsMax = solid.extentMax;
    return 0;
}

}  // namespace prismet
