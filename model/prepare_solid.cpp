// Facet flags and bounding boxes of a loaded Solid.
#include "model/prepare_solid.h"

namespace prismet {

namespace {

// Compares each facet only with the one just before it: normal indices 7, 7, 9 flag the second
// alone. Any earlier facetFlags are overwritten.
void markSameNormal(Solid& solid) {
    for (int i = 0; i < solid.facetCount; ++i) {
        Facet& f = solid.facets[i];
        f.facetFlags = 0;
        if (i > 0 && f.normalIndex == solid.facets[i - 1].normalIndex) f.facetFlags = kSameNormalFlag;
    }
}

}  // namespace

int prepareSolid(Solid& solid, int mode) {
    if (solid.vertexCount == 0 || !solid.vertices) return 1;
    // kPrepareModel is 0, so it needs an equality test, not a bit test.
    if (mode == kPrepareModel || (mode & kPrepareFlagsOnly) != 0) markSameNormal(solid);
    const auto asLoaded = [](const Vec3f& p) { return p; };
    measureVertexBox(solid, asLoaded, solid.boundsMin, solid.boundsMax);
    return 0;
}

}  // namespace prismet
