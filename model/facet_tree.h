// FacetTree: a bounding-volume tree over a Solid's facets, for finding the
// facet a ray meets first in a few microseconds among millions.
#pragma once

#include <array>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "model/solid.h"
#include "model/vec3d.h"

namespace prismet {

struct Ray {
    Vec3d origin{};
    Vec3d direction{};  // need not be of unit length
};

struct RayHit {
    int facet = -1;       // -1: the ray meets no facet
    double distance = 0;  // along the ray, in multiples of its direction
    Vec3d point{};        // where it meets the facet, in model space
};

// The distance along `ray` at which it meets facet `facet` of `solid`, from
// either side, in double (Moller and Trumbore's test); negative when it
// misses, or the facet has no area.
double rayMeetsFacet(const Solid& solid, int facet, const Ray& ray);

class FacetTree {
public:
    // Builds the tree over every facet of `solid`, which must outlive it and
    // stay unchanged. Sorts the facets along a space-filling curve (a few
    // hundred milliseconds for 20M facets): build it off the thread that
    // waits for an answer. Throws std::bad_alloc when memory runs out.
    explicit FacetTree(const Solid& solid);

    // The facet the ray meets first at a distance of at least 0, found
    // exactly: every facet whose box the ray passes is tested in double,
    // from either side. A facet without area is never met.
    RayHit cast(const Ray& ray) const { return cast(ray, 0, std::numeric_limits<double>::infinity()); }
    // The same among the facets met at a distance from `nearest` to
    // `farthest` along the ray: the part of it a section keeps.
    RayHit cast(const Ray& ray, double nearest, double farthest) const;

    std::size_t nodeCount() const { return nodes_.size(); }

private:
    struct Node {
        std::array<float, 3> lo;
        std::array<float, 3> hi;
        std::uint32_t first;  // inner: the second child (the first follows the node); leaf: first facet slot
        std::uint32_t count;  // facets in a leaf, 0 for an inner node
    };

    std::uint32_t build(std::uint32_t begin, std::uint32_t end);

    const Solid& solid_;
    std::vector<std::uint32_t> order_;  // the facets, leaf by leaf
    std::vector<Node> nodes_;
};

}  // namespace prismet
