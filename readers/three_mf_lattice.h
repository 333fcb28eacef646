// A 3MF beam lattice as its part is read: the lattice's defaults, its beams
// and balls, then their tubes and spheres added to the object's mesh.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "readers/three_mf_lathe.h"

namespace prismet {

inline constexpr std::string_view kBeamLatticeNamespace =
    "http://schemas.microsoft.com/3dmanufacturing/beamlattice/2017/02";
inline constexpr std::string_view kBallsNamespace =
    "http://schemas.microsoft.com/3dmanufacturing/beamlattice/balls/2020/07";

// An object's mesh as the lattice extends it: the part's arrays, from the
// object's first vertex on, and the most each may hold.
struct LatticeMesh {
    std::vector<Point3mf>& vertices;
    std::vector<Triangle3mf>& triangles;
    std::uint32_t vertexBegin = 0;
    std::uint64_t maxVertices = 0;   // in the object
    std::uint64_t maxTriangles = 0;  // in the part
};

// What a finished lattice added.
struct LatticeAdded {
    std::uint64_t beams = 0;
    std::uint64_t triangles = 0;
};

// Each call returns an empty string, or the cause of a refusal.
class LatticeReader {
public:
    // <beamlattice>'s attributes. `clipped` is set when the lattice asks to
    // be clipped by a mesh, which is not done here.
    std::string open(const char** attributes, bool& clipped);
    std::string addBeam(const char** attributes, const LatticeMesh& mesh);
    std::string addBall(const char** attributes, const LatticeMesh& mesh);
    // Adds the tubes of the beams no shorter than the lattice's minlength
    // and the balls its ball mode asks for.
    std::string finish(const LatticeMesh& mesh, LatticeAdded& added);

private:
    struct Beam {
        std::uint32_t v1 = 0;
        std::uint32_t v2 = 0;
        double r1 = 0;
        double r2 = 0;
        BeamCap cap1 = BeamCap::sphere;
        BeamCap cap2 = BeamCap::sphere;
    };
    struct Ball {
        std::uint32_t vertex = 0;
        std::optional<double> radius;
    };
    enum class BallMode : std::uint8_t { none, mixed, all };

    std::string room(const LatticeMesh& mesh, std::uint64_t vertices, std::uint64_t triangles) const;
    std::string addBalls(const LatticeMesh& mesh, const std::vector<bool>& beamEnds, LatticeAdded& added);

    double minLength_ = 0;
    double radius_ = 0;
    BeamCap cap_ = BeamCap::sphere;
    BallMode ballMode_ = BallMode::none;
    std::optional<double> ballRadius_;
    std::vector<Beam> beams_;
    std::vector<Ball> balls_;
};

}  // namespace prismet
