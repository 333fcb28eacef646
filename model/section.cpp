// Plane sections: crossing points keyed by the edge they lie on, chained
// into loops through those keys.
#include "model/section.h"

#include <algorithm>
#include <cmath>
#include <new>
#include <unordered_map>

#include "model/scratch_block.h"

namespace prismet {

namespace {

// The undirected edge a crossing point lies on, as one key.
std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}

struct Crossing {
    std::uint64_t key = 0;
    PlanePoint point{};
};

// A piece of the outline inside one facet, from where the facet's boundary
// (in its winding's order) leaves the upper side to where it enters it: seen
// from above, the matter under an outward-facing surface then lies to the
// piece's left.
struct Piece {
    Crossing from;
    Crossing to;
};

// How far above the plane a vertex lies, in double. Across an axis the
// zero products vanish exactly, leaving the coordinate minus `at`.
double heightOf(const SectionPlane& plane, const Vec3f& p) {
    return dot(plane.normal, toDouble(p)) - plane.at;
}

// Where the plane crosses the edge (a, b), whose ends lie on either side:
// interpolated from the lower-numbered vertex, so the edge met from its
// other facet gives the same point, to the bit.
Vec3d crossingPoint(const Solid& solid, std::uint32_t a, std::uint32_t b, const SectionPlane& plane) {
    if (a > b) std::swap(a, b);
    const Vec3d p = toDouble(solid.vertices[a]);
    const Vec3d q = toDouble(solid.vertices[b]);
    const double da = heightOf(plane, solid.vertices[a]);
    const double db = heightOf(plane, solid.vertices[b]);
    const double t = da / (da - db);  // the two lie on either side: da - db is not zero
    return {p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t, p[2] + (q[2] - p[2]) * t};
}

Crossing crossingOn(const Solid& solid, std::uint32_t a, std::uint32_t b, const SectionPlane& plane) {
    const Vec3d point = crossingPoint(solid, a, b, plane);
    return {edgeKey(a, b), {dot(plane.u, point), dot(plane.w, point)}};
}

double length(const PlanePoint& a, const PlanePoint& b) { return std::hypot(b[0] - a[0], b[1] - a[1]); }

double shoelace(const std::vector<PlanePoint>& points) {
    double twice = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const PlanePoint& a = points[i];
        const PlanePoint& b = points[(i + 1) % points.size()];
        twice += a[0] * b[1] - b[0] * a[1];
    }
    return twice / 2;
}

Vec3d unit(const Vec3d& v) {
    const double length = std::sqrt(dot(v, v));
    return {v[0] / length, v[1] / length, v[2] / length};
}

}  // namespace

SectionPlane axisPlane(SectionAxis axis, double at) {
    constexpr Vec3d kAxes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    const auto a = static_cast<std::size_t>(axis);
    return {kAxes[a], at, kAxes[(a + 1) % 3], kAxes[(a + 2) % 3]};
}

SectionPlane planeFacing(const Vec3d& normal, double at) {
    SectionPlane plane;
    plane.normal = unit(normal);
    plane.at = at;
    // The in-plane axis u leans on whichever model axis lies farthest from
    // the normal, so it never vanishes.
    const Vec3d& n = plane.normal;
    const Vec3d helper = std::abs(n[0]) <= std::abs(n[1]) && std::abs(n[0]) <= std::abs(n[2]) ? Vec3d{1, 0, 0}
                         : std::abs(n[1]) <= std::abs(n[2])                                   ? Vec3d{0, 1, 0}
                                                            : Vec3d{0, 0, 1};
    plane.w = unit(cross(n, helper));
    plane.u = cross(plane.w, n);
    return plane;
}

Vec3d modelPointOf(const SectionPlane& plane, const PlanePoint& p) {
    Vec3d point{};
    for (std::size_t k = 0; k < 3; ++k) {
        point[k] = plane.normal[k] * plane.at + plane.u[k] * p[0] + plane.w[k] * p[1];
    }
    return point;
}

Section cutSolid(const Solid& solid, const SectionPlane& plane) {
    Section section;
    section.plane = plane;
    std::vector<Piece> pieces;
    for (int f = 0; f < solid.facetCount; ++f) {
        const Facet& facet = solid.facets[f];
        std::uint32_t v[3];
        bool above[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = vertexOf(facet.corner[k]);
            above[k] = heightOf(plane, solid.vertices[v[k]]) >= 0;
        }
        if (above[0] == above[1] && above[1] == above[2]) continue;
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // no area, no outline
        Piece piece;
        for (int k = 0; k < 3; ++k) {
            const int n = (k + 1) % 3;
            if (above[k] == above[n]) continue;
            const Crossing c = crossingOn(solid, v[k], v[n], plane);
            if (above[n]) {
                piece.to = c;  // the boundary enters the upper side here
            } else {
                piece.from = c;
            }
        }
        pieces.push_back(piece);
    }

    // Chains: each piece continues with the one that starts where it ends.
    std::unordered_map<std::uint64_t, std::size_t> startingAt;
    startingAt.reserve(pieces.size());
    std::vector<char> taken(pieces.size(), 0);
    for (std::size_t i = 0; i < pieces.size(); ++i) startingAt.emplace(pieces[i].from.key, i);
    std::unordered_map<std::uint64_t, std::size_t> endingAt;
    for (std::size_t i = 0; i < pieces.size(); ++i) endingAt.emplace(pieces[i].to.key, i);

    const auto follow = [&](std::size_t first) {
        SectionLoop loop;
        std::size_t i = first;
        loop.points.push_back(pieces[i].from.point);
        for (;;) {
            taken[i] = 1;
            const Piece& p = pieces[i];
            section.perimeter += length(p.from.point, p.to.point);
            const auto next = startingAt.find(p.to.key);
            if (next != startingAt.end() && next->second == first) {
                loop.closed = true;
                break;
            }
            loop.points.push_back(p.to.point);
            if (next == startingAt.end() || taken[next->second] != 0) break;
            i = next->second;
        }
        if (loop.closed) loop.signedArea = shoelace(loop.points);
        section.closed = section.closed && loop.closed;
        section.area += loop.signedArea;
        section.loops.push_back(std::move(loop));
    };
    // Open chains first from their own beginnings (a piece nothing ends at),
    // then whatever is left forms loops.
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (taken[i] == 0 && endingAt.find(pieces[i].from.key) == endingAt.end()) follow(i);
    }
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        if (taken[i] == 0) follow(i);
    }
    if (!section.closed) section.area = 0;
    return section;
}

KeptPart keepSide(const Solid& solid, const SectionPlane& plane, bool keepAbove) {
    constexpr std::uint32_t kUnused = 0xFFFFFFFFu;
    const auto vertexCount = static_cast<std::size_t>(solid.vertexCount);
    std::vector<char> kept(vertexCount);
    for (std::size_t i = 0; i < vertexCount; ++i)
        kept[i] = (heightOf(plane, solid.vertices[i]) >= 0) == keepAbove;

    // The kept vertices keep their order; the crossings follow them, one per
    // cut edge.
    std::vector<std::uint32_t> renumbered(vertexCount, kUnused);
    std::vector<Vec3f> points;
    std::unordered_map<std::uint64_t, std::uint32_t> crossingAt;
    const auto keep = [&](std::uint32_t v) {
        if (renumbered[v] == kUnused) {
            renumbered[v] = static_cast<std::uint32_t>(points.size());
            points.push_back(solid.vertices[v]);
        }
        return renumbered[v];
    };
    std::vector<Facet> facets;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> crossingEdges;
    const auto cross = [&](std::uint32_t a, std::uint32_t b) {
        const auto [it, added] =
            crossingAt.try_emplace(edgeKey(a, b), static_cast<std::uint32_t>(crossingEdges.size()));
        if (added) crossingEdges.emplace_back(a, b);
        return it->second | 0x80000000u;  // a crossing until renumbered
    };
    for (int f = 0; f < solid.facetCount; ++f) {
        const Facet& facet = solid.facets[f];
        const std::uint32_t v[3] = {vertexOf(facet.corner[0]), vertexOf(facet.corner[1]),
                                    vertexOf(facet.corner[2])};
        const int keptCorners = kept[v[0]] + kept[v[1]] + kept[v[2]];
        if (keptCorners == 0) continue;
        // The kept part in winding order: a triangle, or a quadrilateral
        // split along its first diagonal.
        std::uint32_t polygon[4];
        int n = 0;
        for (int k = 0; k < 3; ++k) {
            const int next = (k + 1) % 3;
            if (kept[v[k]] != 0) polygon[n++] = keep(v[k]);
            if (kept[v[k]] != kept[v[next]]) polygon[n++] = cross(v[k], v[next]);
        }
        for (int k = 1; k + 1 < n; ++k) {
            Facet part = facet;
            part.corner[0] = polygon[0];
            part.corner[1] = polygon[k];
            part.corner[2] = polygon[k + 1];
            facets.push_back(part);
        }
    }
    if (points.size() + crossingEdges.size() > kMaxVertexCount) throw std::bad_alloc();
    const auto first = static_cast<std::uint32_t>(points.size());
    for (const auto& [a, b] : crossingEdges) {
        const Vec3d p = crossingPoint(solid, a, b, plane);
        points.push_back({static_cast<float>(p[0]), static_cast<float>(p[1]), static_cast<float>(p[2])});
    }
    for (Facet& facet : facets) {
        for (std::uint32_t& c : facet.corner) {
            if ((c & 0x80000000u) != 0) c = first + (c & 0x7FFFFFFFu);
        }
    }

    auto part = std::make_unique<Solid>();
    part->vertexCount = static_cast<int>(points.size());
    part->vertices = newSolidArray<Vec3f>(points.size() + 1);
    std::copy(points.begin(), points.end(), part->vertices.get());
    part->vertices[points.size()] = {};
    part->facetCount = static_cast<int>(facets.size());
    part->facets = newSolidArray<Facet>(facets.size() + 1);
    std::copy(facets.begin(), facets.end(), part->facets.get());
    part->facets[facets.size()] = {};
    part->boundsMin = solid.boundsMin;
    part->boundsMax = solid.boundsMax;
    part->sourcePath = solid.sourcePath;
    part->format = solid.format;
    part->unit = solid.unit;
    return {std::move(part), first};
}

}  // namespace prismet
