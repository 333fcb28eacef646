// Picking the point of the shown Solids under a pixel of a drawn frame: the
// nearest facet the pixel's ray meets, snapped to that facet's corner when
// one is drawn within a few pixels of the pointer.
#pragma once

#include <vector>

#include "model/facet_tree.h"
#include "model/section.h"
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
    // The point lies on a section's cut, where the ray enters the kept part
    // and meets its inside first: `normal` is then the cut's, facing out of
    // the kept part, and `area` 0.
    bool onCut = false;
};

// The part of the scene a section leaves drawn: the side of `plane` below it,
// or above it with keepAbove.
struct KeptSide {
    SectionPlane plane;
    bool keepAbove = false;
};

// The pick at picture pixel (x, y) (row 0 at the bottom) of a frame drawn
// with `t` at `sampleFactor` samples a pixel: the nearest facet of any
// target its ray meets, in double. With `kept`, only where the ray runs
// through the kept side: a facet met from behind just past the cut is the
// cut itself.
SurfacePick pickSurface(const std::vector<PickTarget>& targets, const ScreenTransform& t, int sampleFactor,
                        int x, int y, double snapPixels = kSnapPixels, const KeptSide* kept = nullptr);

}  // namespace prismet
