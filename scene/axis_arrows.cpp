// Building the axis arrows: a shaft, a flat ring and a cone head per arrow.
#include "scene/axis_arrows.h"

#include <cmath>
#include <cstring>

#include "model/solid_table.h"

namespace prismet {

namespace {

// Builds the three axis arrows from twelve equal wedges around each axis. buildAxisSolids empties
// a Solid, has addSegment write each wedge's facets into that arrow's scratch records, then welds
// the records into the Solid. Within a wedge, arrowPoint places the corners and setCorners stores
// them; axisFacetNormal has to come after that, since it reads the stored corners back. The shaft
// has no cap at the origin.
constexpr double kArrowPi = 3.1415926;
constexpr int kFacetsPerSegment = 5;
// A segment started at 94 facets would end at 99, still inside the 100 records. The twelve
// segments end at 60, so the guard does not cut in with the present counts.
constexpr int kFacetGuard = 95;

// Model point of arrow `axis` at axial position t, distance rho, angle theta.
Vec3f arrowPoint(int axis, float t, float rho, double theta) {
    const auto c = static_cast<float>(rho * std::cos(theta));
    const auto s = static_cast<float>(rho * std::sin(theta));
    switch (axis) {
        case 0:
            return {t, c, s};
        case 1:
            return {c, t, s};
        default:
            return {c, s, t};
    }
}

// Leaves the normal as it was, which is what lets a facet too thin for axisFacetNormal keep its
// earlier one.
void setCorners(StlFacetRecord& r, const Vec3f& p0, const Vec3f& p1, const Vec3f& p2) {
    const float corners[3][3] = {{p0[0], p0[1], p0[2]}, {p1[0], p1[1], p1[2]}, {p2[0], p2[1], p2[2]}};
    std::memcpy(r.vertex, corners, sizeof corners);
    r.attribute = 0;
}

// Appends the five facets of segment j; every normal points outward, which
// takes a different corner order per arrow.
int addSegment(int axis, int j, float length, float radius, StlFacetRecord* out) {
    // Segment j's theta1 and segment j + 1's theta0 are the same expression, so the corners they
    // share are equal bit for bit. With length 16 and radius 1 the rim is 2 and the tip lies at
    // 21.
    const double theta0 = j * kArrowPi / 6;
    const double theta1 = (j + 1) * kArrowPi / 6;
    const auto rim = static_cast<float>(2.0 * radius);
    const auto tipAt = static_cast<float>(length + 5.0 * radius);
    const Vec3f b0 = arrowPoint(axis, 0.0f, radius, theta0);
    const Vec3f b1 = arrowPoint(axis, 0.0f, radius, theta1);
    const Vec3f s0 = arrowPoint(axis, length, radius, theta0);
    const Vec3f s1 = arrowPoint(axis, length, radius, theta1);
    const Vec3f w0 = arrowPoint(axis, length, rim, theta0);
    const Vec3f w1 = arrowPoint(axis, length, rim, theta1);
    const Vec3f tip = arrowPoint(axis, tipAt, 0.0f, theta0);

    int n = 0;
    // arrowPoint lays out cosine, sine and axis right-handed for x and z but mirrored for y. So x
    // and z get the same winding, written in two ways, and y the opposite one, here and in the
    // cone and ring below.
    switch (axis) {
        case 0:
            n += addQuad(b0, s0, s1, b1, out + n, true);
            break;
        case 1:
            n += addQuad(b0, s0, s1, b1, out + n, false);
            break;
        default:
            n += addQuad(b0, b1, s1, s0, out + n, false);
            break;
    }
    if (axis == 1) {
        setCorners(out[n], tip, w1, w0);
    } else {
        setCorners(out[n], tip, w0, w1);
    }
    axisFacetNormal(out[n++]);
    n += addQuad(s0, s1, w1, w0, out + n, axis == 1);
    return n;
}

}  // namespace

int axisFacetNormal(StlFacetRecord& record) {
    // Records are packed: copy the corners out instead of binding to them.
    float p[3][3];
    std::memcpy(p, record.vertex, sizeof p);
    double e1[3];
    double e2[3];
    for (int a = 0; a < 3; ++a) {
        e1[a] = static_cast<double>(p[1][a]) - p[0][a];
        e2[a] = static_cast<double>(p[2][a]) - p[1][a];
    }
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                         e1[0] * e2[1] - e1[1] * e2[0]};
    const double len = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Keeps the division below away from zero. Corners (0,0,0), (1,0,0), (1,1,0) give the cross
    // product (0,0,1) with length 1 and pass.
    if (len < 1e-7) return 1;
    const float unit[3] = {static_cast<float>(n[0] / len), static_cast<float>(n[1] / len),
                           static_cast<float>(n[2] / len)};
    std::memcpy(record.normal, unit, sizeof unit);
    return 0;
}

int addQuad(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& d, StlFacetRecord* out, bool flip) {
    if (flip) {
        setCorners(out[0], a, c, b);
        setCorners(out[1], a, d, c);
    } else {
        setCorners(out[0], a, b, c);
        setCorners(out[1], a, c, d);
    }
    axisFacetNormal(out[0]);
    axisFacetNormal(out[1]);
    return 2;
}

void buildAxisSolids(AxisArrows& arrows, float length, float radius) {
    for (int axis = 0; axis < 3; ++axis) {
        Solid& solid = arrows.solids[static_cast<std::size_t>(axis)];
        solid.facets.reset();
        solid.vertices.reset();
        solid.shading = LazyShading{};
        StlFacetRecord* buffer = arrows.records[static_cast<std::size_t>(axis)].data();
        int n = 0;
        for (int j = 0; j < kAxisSegments && n < kFacetGuard; ++j) {
            n += addSegment(axis, j, length, radius, buffer + n);
        }
        static_assert(kAxisSegments * kFacetsPerSegment <= kAxisFacetCapacity);
        solid.facetCount = n;
        weldFacets(solid, buffer, true);
        arrows.viewVertices[static_cast<std::size_t>(axis)].resize(
            static_cast<std::size_t>(solid.vertexCount) + 1);
    }
}

}  // namespace prismet
