// Closed surfaces of revolution for a 3MF beam lattice: each beam a tube
// with its caps, each ball a sphere, as triangles a viewer can draw.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace prismet {

using Point3mf = std::array<double, 3>;
using Triangle3mf = std::array<std::uint32_t, 3>;

// How a beam ends. Sphere and hemisphere are drawn alike, as a rounded end:
// seen from outside the two differ only on a tapered beam, and then little.
enum class BeamCap : std::uint8_t { sphere, hemisphere, butt };

// A lattice beam in its object's coordinates.
struct BeamShape {
    Point3mf from{};
    Point3mf to{};
    double fromRadius = 0;
    double toRadius = 0;
    BeamCap fromCap = BeamCap::sphere;
    BeamCap toCap = BeamCap::sphere;
};

// Points and triangles a lathe adds to an object's mesh.
struct LatheCounts {
    std::uint32_t vertices = 0;
    std::uint32_t triangles = 0;
};

// Around the axis every ring has this many vertices.
inline constexpr std::uint32_t kLatheSides = 8;

LatheCounts beamCounts(const BeamShape& beam);
LatheCounts ballCounts();

// Appends the closed tube of a beam, or a ball, to a mesh. Triangle indices
// count from `firstIndex`, the index the mesh's next vertex will have; every
// triangle turns counter-clockwise seen from outside. The beam's ends are
// distinct points.
void appendBeam(const BeamShape& beam, std::uint32_t firstIndex, std::vector<Point3mf>& vertices,
                std::vector<Triangle3mf>& triangles);
void appendBall(const Point3mf& centre, double radius, std::uint32_t firstIndex,
                std::vector<Point3mf>& vertices, std::vector<Triangle3mf>& triangles);

}  // namespace prismet
