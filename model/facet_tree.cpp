// The facet tree: facets sorted by the Morton code of their centres, split
// in halves down to small leaves, and a ray cast that visits the nearer
// child first and skips every box beyond the best hit.
#include "model/facet_tree.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace prismet {

namespace {

constexpr std::uint32_t kLeafFacets = 16;  // 2 nodes of 32 bytes per 8 to 16 facets

// The ten low bits of v spread to every third bit.
std::uint32_t spreadBits(std::uint32_t v) {
    v &= 0x3FFu;
    v = (v | (v << 16)) & 0x030000FFu;
    v = (v | (v << 8)) & 0x0300F00Fu;
    v = (v | (v << 4)) & 0x030C30C3u;
    v = (v | (v << 2)) & 0x09249249u;
    return v;
}

// Sorts the facet numbers by their 30-bit codes, eleven bits a pass.
void radixSortByCode(std::vector<std::uint32_t>& codes, std::vector<std::uint32_t>& facets) {
    constexpr int kDigitBits = 11;
    constexpr std::uint32_t kDigits = 1u << kDigitBits;
    std::vector<std::uint32_t> codesOut(codes.size());
    std::vector<std::uint32_t> facetsOut(facets.size());
    std::vector<std::size_t> start(kDigits);
    for (int shift = 0; shift < 33; shift += kDigitBits) {
        std::fill(start.begin(), start.end(), 0);
        for (std::uint32_t c : codes) ++start[(c >> shift) & (kDigits - 1)];
        std::size_t sum = 0;
        for (std::size_t& s : start) sum += std::exchange(s, sum);
        for (std::size_t i = 0; i < codes.size(); ++i) {
            const std::size_t to = start[(codes[i] >> shift) & (kDigits - 1)]++;
            codesOut[to] = codes[i];
            facetsOut[to] = facets[i];
        }
        codes.swap(codesOut);
        facets.swap(facetsOut);
    }
}

// The distance along the ray to the triangle, or a negative number when it
// misses (Moller and Trumbore's test, from both sides).
double meetTriangle(const Ray& ray, const Vec3d& a, const Vec3d& b, const Vec3d& c) {
    const Vec3d e1 = minus(b, a);
    const Vec3d e2 = minus(c, a);
    const Vec3d p = cross(ray.direction, e2);
    const double det = dot(e1, p);
    if (det == 0 || !std::isfinite(det)) return -1;
    const double inv = 1.0 / det;
    const Vec3d s = minus(ray.origin, a);
    const double u = dot(s, p) * inv;
    if (u < 0 || u > 1) return -1;
    const Vec3d q = cross(s, e1);
    const double v = dot(ray.direction, q) * inv;
    if (v < 0 || u + v > 1) return -1;
    return dot(e2, q) * inv;
}

// The ray's entry into a box (0 from inside it), or kMissed when it passes
// beside it or meets it only beyond `limit`.
constexpr double kMissed = -1;

double enterBox(const Ray& ray, const Vec3d& inverse, const std::array<float, 3>& lo,
                const std::array<float, 3>& hi, double limit) {
    double near = 0;
    double far = limit;
    for (std::size_t a = 0; a < 3; ++a) {
        double t0 = (lo[a] - ray.origin[a]) * inverse[a];
        double t1 = (hi[a] - ray.origin[a]) * inverse[a];
        if (t0 > t1) std::swap(t0, t1);
        // A ray along the box's face gives NaN: it counts as inside on that axis.
        if (t0 > near) near = t0;
        if (t1 < far) far = t1;
    }
    // The box is of floats and the facets' hits in double: a hair of slack
    // keeps a hit on the box's face from being skipped by rounding.
    near *= 1 - 1e-9;
    far *= 1 + 1e-9;
    return near <= far ? near : kMissed;
}

}  // namespace

double rayMeetsFacet(const Solid& solid, int facet, const Ray& ray) {
    const Facet& f = solid.facets[facet];
    return meetTriangle(ray, toDouble(solid.vertices[vertexOf(f.corner[0])]),
                        toDouble(solid.vertices[vertexOf(f.corner[1])]),
                        toDouble(solid.vertices[vertexOf(f.corner[2])]));
}

FacetTree::FacetTree(const Solid& solid) : solid_(solid) {
    const auto count = static_cast<std::uint32_t>(std::max(solid.facetCount, 0));
    if (count == 0 || solid.vertexCount <= 0) return;
    const auto centreOf = [&](std::uint32_t f) {
        const Facet& facet = solid.facets[f];
        Vec3d c{};
        for (std::uint32_t k : facet.corner) {
            const Vec3f& p = solid.vertices[vertexOf(k)];
            for (std::size_t a = 0; a < 3; ++a) c[a] += p[a] / 3.0;
        }
        return c;
    };
    Vec3d lo = centreOf(0);
    Vec3d hi = lo;
    for (std::uint32_t f = 1; f < count; ++f) {
        const Vec3d c = centreOf(f);
        for (std::size_t a = 0; a < 3; ++a) {
            lo[a] = std::min(lo[a], c[a]);
            hi[a] = std::max(hi[a], c[a]);
        }
    }
    std::vector<std::uint32_t> codes(count);
    order_.resize(count);
    for (std::uint32_t f = 0; f < count; ++f) {
        const Vec3d c = centreOf(f);
        std::uint32_t code = 0;
        for (std::size_t a = 0; a < 3; ++a) {
            const double extent = hi[a] - lo[a];
            const double share = extent > 0 ? (c[a] - lo[a]) / extent : 0;
            const auto cell = static_cast<std::uint32_t>(std::clamp(share * 1023.0, 0.0, 1023.0));
            code |= spreadBits(cell) << (2 - a);
        }
        codes[f] = code;
        order_[f] = f;
    }
    radixSortByCode(codes, order_);
    codes = {};
    nodes_.reserve(2 * (count / kLeafFacets + 1));
    build(0, count);
}

// Appends the subtree over order_[begin, end) and returns its node.
std::uint32_t FacetTree::build(std::uint32_t begin, std::uint32_t end) {
    const auto index = static_cast<std::uint32_t>(nodes_.size());
    nodes_.push_back({});
    if (end - begin <= kLeafFacets) {
        Node& leaf = nodes_[index];
        leaf.lo = leaf.hi = solid_.vertices[vertexOf(solid_.facets[order_[begin]].corner[0])];
        for (std::uint32_t i = begin; i < end; ++i) {
            for (std::uint32_t k : solid_.facets[order_[i]].corner) {
                const Vec3f& p = solid_.vertices[vertexOf(k)];
                for (std::size_t a = 0; a < 3; ++a) {
                    leaf.lo[a] = std::min(leaf.lo[a], p[a]);
                    leaf.hi[a] = std::max(leaf.hi[a], p[a]);
                }
            }
        }
        leaf.first = begin;
        leaf.count = end - begin;
        return index;
    }
    const std::uint32_t middle = begin + (end - begin) / 2;
    build(begin, middle);
    const std::uint32_t second = build(middle, end);
    Node& node = nodes_[index];
    const Node& a = nodes_[index + 1];
    const Node& b = nodes_[second];
    for (std::size_t k = 0; k < 3; ++k) {
        node.lo[k] = std::min(a.lo[k], b.lo[k]);
        node.hi[k] = std::max(a.hi[k], b.hi[k]);
    }
    node.first = second;
    node.count = 0;
    return index;
}

RayHit FacetTree::cast(const Ray& ray, double nearest, double farthest) const {
    RayHit hit;
    if (nodes_.empty() || !(nearest <= farthest)) return hit;
    const Vec3d inverse{1.0 / ray.direction[0], 1.0 / ray.direction[1], 1.0 / ray.direction[2]};
    // Boxes beyond the far end need no visit.
    double best = farthest;
    std::vector<std::uint32_t> stack{0};
    while (!stack.empty()) {
        const Node& node = nodes_[stack.back()];
        stack.pop_back();
        if (enterBox(ray, inverse, node.lo, node.hi, best) == kMissed) continue;
        if (node.count == 0) {
            const auto nearChild = static_cast<std::uint32_t>(&node - nodes_.data()) + 1;
            const std::uint32_t farChild = node.first;
            const double dNear = enterBox(ray, inverse, nodes_[nearChild].lo, nodes_[nearChild].hi, best);
            const double dFar = enterBox(ray, inverse, nodes_[farChild].lo, nodes_[farChild].hi, best);
            // The nearer child is visited first: pushed last.
            const bool nearFirst = dFar == kMissed || (dNear != kMissed && dNear <= dFar);
            if (nearFirst) {
                if (dFar != kMissed) stack.push_back(farChild);
                if (dNear != kMissed) stack.push_back(nearChild);
            } else {
                if (dNear != kMissed) stack.push_back(nearChild);
                stack.push_back(farChild);
            }
            continue;
        }
        for (std::uint32_t i = node.first; i < node.first + node.count; ++i) {
            const double t = rayMeetsFacet(solid_, static_cast<int>(order_[i]), ray);
            if (t >= 0 && t >= nearest && t < best) {
                best = t;
                hit.facet = static_cast<int>(order_[i]);
            }
        }
    }
    if (hit.facet >= 0) {
        hit.distance = best;
        for (std::size_t a = 0; a < 3; ++a) hit.point[a] = ray.origin[a] + ray.direction[a] * best;
    }
    return hit;
}

}  // namespace prismet
