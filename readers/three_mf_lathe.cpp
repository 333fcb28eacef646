// Beams and balls as lathed surfaces: a profile of rings along an axis,
// joined band by band, closed by poles or flat ends.
#include "readers/three_mf_lathe.h"

#include <cmath>
#include <numbers>

namespace prismet {

namespace {

// A ring of the profile: how far along the axis and how wide; radius 0 is a
// pole, one vertex on the axis.
struct Ring {
    double along = 0;
    double radius = 0;
};

// The rounded end's middle ring, halfway round the quarter circle.
const double kHalfway = std::numbers::sqrt2 / 2;

// At most one pole or flat end at each end, and five rings in all.
struct Profile {
    std::array<Ring, 6> rings{};
    std::size_t count = 0;
    void add(double along, double radius) { rings[count++] = {along, radius}; }
};

Profile beamProfile(const BeamShape& beam, double length) {
    Profile p;
    if (beam.fromCap != BeamCap::butt) {
        p.add(-beam.fromRadius, 0);
        p.add(-beam.fromRadius * kHalfway, beam.fromRadius * kHalfway);
    }
    p.add(0, beam.fromRadius);
    p.add(length, beam.toRadius);
    if (beam.toCap != BeamCap::butt) {
        p.add(length + beam.toRadius * kHalfway, beam.toRadius * kHalfway);
        p.add(length + beam.toRadius, 0);
    }
    return p;
}

Profile ballProfile(double radius) {
    Profile p;
    p.add(-radius, 0);
    p.add(-radius * kHalfway, radius * kHalfway);
    p.add(0, radius);
    p.add(radius * kHalfway, radius * kHalfway);
    p.add(radius, 0);
    return p;
}

LatheCounts countsOf(const Profile& p) {
    LatheCounts c;
    for (std::size_t i = 0; i < p.count; ++i) {
        const bool pole = p.rings[i].radius == 0;
        c.vertices += pole ? 1 : kLatheSides;
        if (i > 0) {
            const bool poleBefore = p.rings[i - 1].radius == 0;
            c.triangles += pole || poleBefore ? kLatheSides : 2 * kLatheSides;
        }
    }
    // A flat end is a fan over its ring.
    if (p.rings[0].radius != 0) c.triangles += kLatheSides - 2;
    if (p.rings[p.count - 1].radius != 0) c.triangles += kLatheSides - 2;
    return c;
}

Point3mf plus(const Point3mf& a, const Point3mf& b, double scale) {
    return {a[0] + b[0] * scale, a[1] + b[1] * scale, a[2] + b[2] * scale};
}

Point3mf cross(const Point3mf& a, const Point3mf& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

Point3mf unit(const Point3mf& a) {
    const double length = std::sqrt(a[0] * a[0] + a[1] * a[1] + a[2] * a[2]);
    return {a[0] / length, a[1] / length, a[2] / length};
}

// The axis and two directions across it; (u, v, axis) is right-handed, so
// that rings turn counter-clockwise seen from the axis's tip.
struct Frame {
    Point3mf origin{};
    Point3mf axis{};
    Point3mf u{};
    Point3mf v{};
};

Frame frameAlong(const Point3mf& origin, const Point3mf& axis) {
    // Across the axis from the coordinate axis it is least along.
    std::size_t least = 0;
    for (std::size_t k = 1; k < 3; ++k) {
        if (std::fabs(axis[k]) < std::fabs(axis[least])) least = k;
    }
    Point3mf e{};
    e[least] = 1;
    const Point3mf u = unit(cross(axis, e));
    return {origin, axis, u, cross(axis, u)};
}

void lathe(const Frame& f, const Profile& p, std::uint32_t firstIndex, std::vector<Point3mf>& vertices,
           std::vector<Triangle3mf>& triangles) {
    std::array<double, kLatheSides> cosines{};
    std::array<double, kLatheSides> sines{};
    for (std::uint32_t k = 0; k < kLatheSides; ++k) {
        const double angle = 2 * std::numbers::pi * k / kLatheSides;
        cosines[k] = std::cos(angle);
        sines[k] = std::sin(angle);
    }
    std::uint32_t next = firstIndex;
    std::uint32_t previous = 0;  // the first index of the ring before
    for (std::size_t i = 0; i < p.count; ++i) {
        const Ring& ring = p.rings[i];
        const Point3mf centre = plus(f.origin, f.axis, ring.along);
        const std::uint32_t first = next;
        if (ring.radius == 0) {
            vertices.push_back(centre);
            ++next;
        } else {
            for (std::uint32_t k = 0; k < kLatheSides; ++k) {
                vertices.push_back(
                    plus(plus(centre, f.u, ring.radius * cosines[k]), f.v, ring.radius * sines[k]));
            }
            next += kLatheSides;
        }
        if (i > 0) {
            // The band from the ring before (lower on the axis) to this one.
            const bool poleBefore = p.rings[i - 1].radius == 0;
            for (std::uint32_t k = 0; k < kLatheSides; ++k) {
                const std::uint32_t k1 = (k + 1) % kLatheSides;
                if (poleBefore) {
                    triangles.push_back({previous, first + k1, first + k});
                } else if (ring.radius == 0) {
                    triangles.push_back({previous + k, previous + k1, first});
                } else {
                    triangles.push_back({previous + k, previous + k1, first + k1});
                    triangles.push_back({previous + k, first + k1, first + k});
                }
            }
        }
        previous = first;
    }
    // Flat ends: the lower one faces down the axis, the upper one up.
    if (p.rings[0].radius != 0) {
        for (std::uint32_t k = 1; k + 1 < kLatheSides; ++k)
            triangles.push_back({firstIndex, firstIndex + k + 1, firstIndex + k});
    }
    if (p.rings[p.count - 1].radius != 0) {
        for (std::uint32_t k = 1; k + 1 < kLatheSides; ++k)
            triangles.push_back({previous, previous + k, previous + k + 1});
    }
}

double distance(const Point3mf& a, const Point3mf& b) {
    return std::hypot(b[0] - a[0], b[1] - a[1], b[2] - a[2]);
}

}  // namespace

LatheCounts beamCounts(const BeamShape& beam) { return countsOf(beamProfile(beam, 1)); }

LatheCounts ballCounts() { return countsOf(ballProfile(1)); }

void appendBeam(const BeamShape& beam, std::uint32_t firstIndex, std::vector<Point3mf>& vertices,
                std::vector<Triangle3mf>& triangles) {
    const double length = distance(beam.from, beam.to);
    const Point3mf axis = {(beam.to[0] - beam.from[0]) / length, (beam.to[1] - beam.from[1]) / length,
                           (beam.to[2] - beam.from[2]) / length};
    lathe(frameAlong(beam.from, axis), beamProfile(beam, length), firstIndex, vertices, triangles);
}

void appendBall(const Point3mf& centre, double radius, std::uint32_t firstIndex,
                std::vector<Point3mf>& vertices, std::vector<Triangle3mf>& triangles) {
    lathe(frameAlong(centre, {0, 0, 1}), ballProfile(radius), firstIndex, vertices, triangles);
}

}  // namespace prismet
