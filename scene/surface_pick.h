// Picking the point of the shown Solids under a pixel of a drawn frame: the
// nearest facet the pixel's ray meets, snapped to that facet's corner when
// one is drawn within a few pixels of the pointer.
#pragma once

#include <vector>

#include "model/facet_tree.h"
#include "model/solid.h"
#include "model/vec3d.h"
#include "render/screen_transform.h"

namespace prismet {

// How near the pointer, in picture pixels, a corner is taken instead of the
// point under it.
inline constexpr double kSnapPixels = 6;

// One shown Solid and its tree (built over it).
struct PickTarget {
    const Solid* solid = nullptr;
    const FacetTree* tree = nullptr;
};

struct SurfacePick {
    int target = -1;  // the index into the targets of the Solid met; -1: none
    int facet = -1;
    Vec3d point{};    // in model space: on the facet, or its corner
    int vertex = -1;  // the corner's vertex when snapped, else -1
    double area = 0;  // the facet's
    Vec3d normal{};   // the facet's unit normal, by its winding
};

// The pick at picture pixel (x, y) (row 0 at the bottom) of a frame drawn
// with `t` at `sampleFactor` samples a pixel: the nearest facet of any
// target its ray meets, in double.
SurfacePick pickSurface(const std::vector<PickTarget>& targets, const ScreenTransform& t, int sampleFactor,
                        int x, int y, double snapPixels = kSnapPixels);

}  // namespace prismet
