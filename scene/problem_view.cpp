// Finding the first place of each fault and the view that shows it.
#include "scene/problem_view.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "scene/view_transform.h"

namespace prismet {

namespace {

constexpr double kPlaceShare = 0.1;  // of the window's smaller side

bool cornersOf(const Solid& solid, const Facet& f, std::uint32_t (&v)[3]) {
    for (int i = 0; i < 3; ++i) {
        v[i] = vertexOf(f.corner[i]);
        if (v[i] >= static_cast<std::uint32_t>(solid.vertexCount)) return false;
    }
    return true;
}

Vec3d facetNormal(const Solid& solid, const std::uint32_t (&v)[3]) {
    const Vec3d n = windingCross(solid, v);
    const double length = std::sqrt(dot(n, n));
    if (!(length > 0) || !std::isfinite(length)) return {};
    return {n[0] / length, n[1] / length, n[2] / length};
}

double distance(const Vec3f& a, const Vec3f& b) {
    const Vec3d d = minus(toDouble(a), toDouble(b));
    return std::sqrt(dot(d, d));
}

bool hasCorner(const std::uint32_t (&v)[3], std::uint32_t i) { return v[0] == i || v[1] == i || v[2] == i; }

// The turn (or tilt) of whole degrees 0..359 in radians, as frames convert
// them, with its sine and cosine.
struct DegreeTable {
    std::array<double, 360> sine{};
    std::array<double, 360> cosine{};
    DegreeTable() {
        for (int d = 0; d < 360; ++d) {
            const double a = (d - 180) * kDegree;
            sine[static_cast<std::size_t>(d)] = std::sin(a);
            cosine[static_cast<std::size_t>(d)] = std::cos(a);
        }
    }
};

// Of all whole-degree turns and tilts, the one that turns `n` most toward
// the viewer (z after the view turn, in double); the roll is kept.
ViewAngles anglesFacing(const Vec3d& n, const ViewAngles& current) {
    ViewAngles best = current;
    best.scrolledFlag = 0;
    if (isZero(n)) return best;
    static const DegreeTable table;
    double bestShare = -2;
    for (std::size_t tilt = 0; tilt < 360; ++tilt) {
        const double t = n[1] * table.sine[tilt] + n[2] * table.cosine[tilt];
        for (std::size_t turn = 0; turn < 360; ++turn) {
            const double share = t * table.cosine[turn] - n[0] * table.sine[turn];
            if (share > bestShare) {
                bestShare = share;
                best.turnAngle = static_cast<std::uint16_t>(turn);
                best.tiltAngle = static_cast<std::uint16_t>(tilt);
            }
        }
    }
    return best;
}

}  // namespace

ProblemPlaces firstProblemPlaces(const Solid& solid, const MeshProblems& problems) {
    ProblemPlaces places{};
    if (!solid.hasArrays() || solid.facets == nullptr) return places;
    // The first edge of each fault and the facet whose direction it takes.
    std::array<const FaultyEdge*, 3> edges{};
    for (const FaultyEdge& e : problems.edges) {
        auto& first = edges[static_cast<std::size_t>(e.fault)];
        if (first == nullptr) first = &e;
    }
    const int zeroFacet = problems.zeroAreaFacets.empty() ? -1 : problems.zeroAreaFacets.front();
    std::uint32_t zeroCorners[3] = {0, 0, 0};
    double neighbourSize = 0;  // the longest side of the neighbour whose direction it takes
    const bool zeroKnown = zeroFacet >= 0 && zeroFacet < solid.facetCount &&
                           cornersOf(solid, solid.facets[zeroFacet], zeroCorners);
    for (int k = 0; k < solid.facetCount; ++k) {
        std::uint32_t v[3];
        if (!cornersOf(solid, solid.facets[k], v)) continue;
        for (std::size_t kind = 0; kind < edges.size(); ++kind) {
            const FaultyEdge* e = edges[kind];
            ProblemPlace& place = places[kind];
            if (e == nullptr || !isZero(place.normal) || !hasCorner(v, e->lower) || !hasCorner(v, e->upper)) {
                continue;
            }
            place.normal = facetNormal(solid, v);
        }
        // A facet without area takes the direction of a neighbour that has one.
        if (zeroKnown && isZero(places[3].normal) &&
            (hasCorner(v, zeroCorners[0]) || hasCorner(v, zeroCorners[1]) || hasCorner(v, zeroCorners[2]))) {
            places[3].normal = facetNormal(solid, v);
            for (int i = 0; i < 3; ++i) {
                neighbourSize =
                    std::max(neighbourSize, distance(solid.vertices[v[i]], solid.vertices[v[(i + 1) % 3]]));
            }
        }
    }
    const auto count = static_cast<std::uint32_t>(solid.vertexCount);
    for (std::size_t kind = 0; kind < edges.size(); ++kind) {
        const FaultyEdge* e = edges[kind];
        if (e == nullptr || e->lower >= count || e->upper >= count) continue;
        const Vec3f& a = solid.vertices[e->lower];
        const Vec3f& b = solid.vertices[e->upper];
        ProblemPlace& place = places[kind];
        place.found = true;
        place.point = {(double{a[0]} + b[0]) / 2, (double{a[1]} + b[1]) / 2, (double{a[2]} + b[2]) / 2};
        place.size = distance(a, b);
    }
    if (zeroKnown) {
        ProblemPlace& place = places[3];
        place.found = true;
        for (const std::uint32_t c : zeroCorners) {
            for (int i = 0; i < 3; ++i) place.point[i] += double{solid.vertices[c][i]} / 3;
        }
        for (int i = 0; i < 3; ++i) {
            place.size = std::max(place.size, distance(solid.vertices[zeroCorners[i]],
                                                       solid.vertices[zeroCorners[(i + 1) % 3]]));
        }
        // A facet shrunk to a point is as small as its surroundings.
        if (place.size == 0) place.size = neighbourSize;
    }
    return places;
}

PlaceView viewOfPlace(const SolidList& solids, const ViewState& view, Framing framing,
                      const ViewAngles& current, const ProblemPlace& place, double w, double h) {
    PlaceView out;
    out.angles = anglesFacing(place.normal, current);
    out.zoom = view.zoomFactor;
    const SceneBounds& bounds = view.sceneBounds;
    out.panOffset = bounds.panOffset;
    // Where the turn about the scene centre puts the place.
    const ScreenTransform turn = turnAboutCentre(bounds.centre, out.angles);
    const Vec3f point{static_cast<float>(place.point[0]), static_cast<float>(place.point[1]),
                      static_cast<float>(place.point[2])};
    const Vec3f turned = applyTransform(turn, point);
    const double wanted = kPlaceShare * std::min(w, h);
    ViewState zoomed = view;
    if (framing == Framing::centre) {
        out.fit = measureCentreFit(solids, bounds.centre, out.angles);
        const double unitScale = placeCentreFit(out.fit, bounds, 1.0f, w, h).scale;
        if (place.size > 0 && unitScale > 0) {
            const double zoom = std::min<double>(wanted / (place.size * unitScale), kMostPlaceZoom);
            out.zoom = std::max(out.zoom, static_cast<float>(zoom));
        }
        // placeCentreFit puts the middle of the fit, moved by the pan, at the window's middle.
        out.panOffset[0] = static_cast<float>((out.fit.loX + out.fit.hiX) * 0.5 - turned[0]);
        out.panOffset[1] = static_cast<float>((out.fit.loY + out.fit.hiY) * 0.5 - turned[1]);
        return out;
    }
    double unitScale = 0;
    zoomed.zoomFactor = 1.0f;
    if (place.size > 0 && originFitScale(zoomed, w, h, unitScale) && unitScale > 0) {
        const double zoom = std::min<double>(wanted / (place.size * unitScale), kMostPlaceZoom);
        out.zoom = std::max(out.zoom, static_cast<float>(zoom));
    }
    zoomed.zoomFactor = out.zoom;
    double scale = 0;
    if (!originFitScale(zoomed, w, h, scale) || !(scale > 0)) return out;
    // The origin mapping: x' = (turned + pan - viewLo) scale.
    out.panOffset[0] = static_cast<float>(w * 0.5 / scale + bounds.viewLo[0] - turned[0]);
    out.panOffset[1] = static_cast<float>(h * 0.5 / scale + bounds.viewLo[1] - turned[1]);
    return out;
}

}  // namespace prismet
