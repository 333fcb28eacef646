// One 3MF model part as read: the meshes and components of its objects and
// the items of its build, not yet placed.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "readers/three_mf_package.h"

namespace prismet {

// A 3MF transform: m00 m01 m02 m10 m11 m12 m20 m21 m22 m30 m31 m32, applied
// to row vectors (the last three are the translation).
using Transform3mf = std::array<double, 12>;
inline constexpr Transform3mf kIdentity3mf = {1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0};

// A reference to an object with its placement: a component of an object or
// an item of the build. `path` names another model part, empty for the same.
struct ObjectUse {
    std::int64_t objectId = 0;
    std::string path;
    Transform3mf transform = kIdentity3mf;
};

// Ranges into the part's shared arrays.
struct Object3mf {
    std::int64_t id = 0;
    bool support = false;  // type "support" or "solidsupport"
    std::uint32_t vertexBegin = 0;
    std::uint32_t vertexEnd = 0;
    std::uint64_t triangleBegin = 0;
    std::uint64_t triangleEnd = 0;
    std::uint32_t componentBegin = 0;
    std::uint32_t componentEnd = 0;
    std::uint64_t beams = 0;          // lattice beams drawn, whose tubes are among the triangles
    std::uint64_t beamTriangles = 0;  // the triangles of those tubes and of the lattice's balls
};

struct ModelPart3mf {
    std::string name;  // without the leading '/'
    std::string unit = "millimeter";
    std::vector<std::array<double, 3>> vertices;
    std::vector<std::array<std::uint32_t, 3>> triangles;  // indices local to their object's mesh
    std::vector<Object3mf> objects;
    std::vector<ObjectUse> components;
    std::vector<ObjectUse> items;
    std::unordered_map<std::int64_t, std::uint32_t> objectIndex;  // id -> index into objects
    std::vector<std::string> warnings;  // what the part asks for that is not read, once each
};

// The most vertices one mesh may hold (a placed mesh must fit a Solid) and
// the most triangles a part may hold.
inline constexpr std::uint64_t kMaxTrianglesPerPart = 1ull << 26;

// Reads the named part of the package into `part`; a lattice's beams and
// balls become triangles of its object's mesh. Returns an empty string, or
// the problem: a part that is no well-formed model, an element twice where
// one is allowed, a triangle or beam index past its mesh, a number that does
// not read, a doubly defined object, an object with nothing in it, a unit
// outside the standard's list. The `start` part must hold a build.
std::string readModelPart(ThreeMfPackage& package, const std::string& name, bool start, ModelPart3mf& part);

// Parses the 12 numbers of a transform attribute; false when it is not one.
bool parseTransform3mf(const char* text, Transform3mf& out);

}  // namespace prismet
