// Plane sections: crossing points keyed by the edge they lie on, chained
// into loops through those keys.
#include "model/section.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace prismet {

namespace {

// The undirected edge a crossing point lies on, as one key.
std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    if (a > b) std::swap(a, b);
    return (std::uint64_t{a} << 32) | b;
}

// The plane's two in-plane axes for each cut axis, turning like x and y.
constexpr int kPlaneAxes[3][2] = {{1, 2}, {2, 0}, {0, 1}};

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

// Interpolated from the edge's lower-numbered vertex, so the edge met from
// its other facet gives the same point, to the bit.
Crossing crossingOn(const Solid& solid, std::uint32_t a, std::uint32_t b, int axis, double at) {
    if (a > b) std::swap(a, b);
    const Vec3f& p = solid.vertices[a];
    const Vec3f& q = solid.vertices[b];
    const double da = double{p[static_cast<std::size_t>(axis)]} - at;
    const double db = double{q[static_cast<std::size_t>(axis)]} - at;
    const double t = da / (da - db);  // the two lie on either side: da - db is not zero
    Crossing c;
    c.key = edgeKey(a, b);
    for (int k = 0; k < 2; ++k) {
        const auto u = static_cast<std::size_t>(kPlaneAxes[axis][k]);
        c.point[static_cast<std::size_t>(k)] = double{p[u]} + (double{q[u]} - double{p[u]}) * t;
    }
    return c;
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

}  // namespace

Section cutSolid(const Solid& solid, SectionAxis axis, double at) {
    Section section;
    section.axis = axis;
    section.at = at;
    const int a = static_cast<int>(axis);
    std::vector<Piece> pieces;
    for (int f = 0; f < solid.facetCount; ++f) {
        const Facet& facet = solid.facets[f];
        std::uint32_t v[3];
        bool above[3];
        for (int k = 0; k < 3; ++k) {
            v[k] = vertexOf(facet.corner[k]);
            above[k] = double{solid.vertices[v[k]][static_cast<std::size_t>(a)]} >= at;
        }
        if (above[0] == above[1] && above[1] == above[2]) continue;
        if (v[0] == v[1] || v[1] == v[2] || v[0] == v[2]) continue;  // no area, no outline
        Piece piece;
        for (int k = 0; k < 3; ++k) {
            const int n = (k + 1) % 3;
            if (above[k] == above[n]) continue;
            const Crossing c = crossingOn(solid, v[k], v[n], a, at);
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

}  // namespace prismet
