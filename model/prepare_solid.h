// Per-Solid preparation after a load: facet flags and bounding boxes.
#pragma once

#include "model/solid.h"

namespace prismet {

inline constexpr int kPrepareFlagsOnly = 2;  // bit 1: facet flags
inline constexpr int kPrepareModel = 0;      // flags and model-space bounds

// Returns 1 when the Solid has no vertices (nothing done), else 0.
int prepareSolid(Solid& solid, int mode);

// Box over map(vertex) for every vertex, started from vertex 0. A value below
// the low corner never also raises the high one. The Solid has vertices.
template <typename Map>
void measureVertexBox(const Solid& solid, Map map, Vec3f& lo, Vec3f& hi) {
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

}  // namespace prismet
