// The pick: one ray from the pixel, cast into every target's tree, and the
// snap to the met facet's corner nearest the pointer.
#include "scene/surface_pick.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

#include "scene/pixel_ray.h"

namespace prismet {

namespace {

// The box of the Solid in double; false for one without vertices.
bool boxOf(const Solid& solid, Vec3d& lo, Vec3d& hi) {
    if (solid.vertexCount <= 0 || !solid.hasArrays()) return false;
    lo = toDouble(solid.boundsMin);
    hi = toDouble(solid.boundsMax);
    return true;
}

struct RaySpan {
    double nearest = 0;
    double farthest = std::numeric_limits<double>::infinity();
};

// Where along the ray it runs through the kept side: the heights over the
// plane change linearly along it.
RaySpan keptSpan(const Ray& ray, const KeptSide& kept) {
    const SectionPlane& plane = kept.plane;
    const double start = dot(plane.normal, ray.origin) - plane.at;
    const double rise = dot(plane.normal, ray.direction);
    const auto keeps = [&](double height) { return kept.keepAbove ? height >= 0 : height < 0; };
    RaySpan span;
    if (rise == 0) {
        if (!keeps(start)) span.nearest = span.farthest;
        return span;
    }
    const double crossing = -start / rise;
    if (keeps(start)) {
        if (crossing > 0) span.farthest = crossing;
    } else if (crossing > 0) {
        span.nearest = crossing;
    } else {
        span.nearest = span.farthest;  // it never reaches the kept side
    }
    return span;
}

Vec3d facetCross(const Solid& solid, const Facet& facet) {
    const std::uint32_t v[3] = {vertexOf(facet.corner[0]), vertexOf(facet.corner[1]),
                                vertexOf(facet.corner[2])};
    return windingCross(solid, v);
}

}  // namespace

SurfacePick pickSurface(const std::vector<PickTarget>& targets, const ScreenTransform& t, int sampleFactor,
                        int x, int y, double snapPixels, const KeptSide* kept) {
    SurfacePick pick;
    // One start in front of every target, so that the distances compare.
    double nearDepth = -std::numeric_limits<double>::infinity();
    for (const PickTarget& target : targets) {
        Vec3d lo{}, hi{};
        if (target.solid != nullptr && target.tree != nullptr && boxOf(*target.solid, lo, hi)) {
            nearDepth = std::max(nearDepth, depthInFrontOf(t, lo, hi));
        }
    }
    if (!std::isfinite(nearDepth)) return pick;
    const std::optional<Ray> ray = rayThroughPixel(t, sampleFactor, x, y, nearDepth);
    if (!ray) return pick;
    const RaySpan span = kept != nullptr ? keptSpan(*ray, *kept) : RaySpan{};
    RayHit best;
    for (std::size_t i = 0; i < targets.size(); ++i) {
        const PickTarget& target = targets[i];
        if (target.solid == nullptr || target.tree == nullptr) continue;
        const RayHit hit = target.tree->cast(*ray, span.nearest, span.farthest);
        if (hit.facet >= 0 && (best.facet < 0 || hit.distance < best.distance)) {
            best = hit;
            pick.target = static_cast<int>(i);
        }
    }
    if (pick.target < 0) return pick;
    const Solid& solid = *targets[static_cast<std::size_t>(pick.target)].solid;
    const Facet& facet = solid.facets[best.facet];
    pick.facet = best.facet;
    pick.point = best.point;
    if (kept != nullptr && span.nearest > 0 && dot(facetCross(solid, facet), ray->direction) > 0) {
        // Past the cut the ray is inside the part: the cut is what shows.
        pick.onCut = true;
        for (std::size_t a = 0; a < 3; ++a) pick.point[a] = ray->origin[a] + ray->direction[a] * span.nearest;
        const double side = kept->keepAbove ? -1 : 1;
        for (std::size_t a = 0; a < 3; ++a) pick.normal[a] = kept->plane.normal[a] * side;
        return pick;
    }
    double nearest = snapPixels;
    for (const std::uint32_t corner : facet.corner) {
        const Vec3d p = toDouble(solid.vertices[vertexOf(corner)]);
        const PicturePoint at = pictureOfPoint(t, sampleFactor, p);
        const double away = std::hypot(at.x - x, at.y - y);
        if (away <= nearest) {
            nearest = away;
            pick.vertex = static_cast<int>(vertexOf(corner));
            pick.point = p;
        }
    }
    const Vec3d n = facetCross(solid, facet);
    const double length = std::sqrt(dot(n, n));
    pick.area = length / 2;
    if (length > 0) pick.normal = {n[0] / length, n[1] / length, n[2] / length};
    return pick;
}

}  // namespace prismet
