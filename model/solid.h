// The Solid record: one loaded model as an indexed triangle mesh.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/lazy_shading.h"
#include "model/model_format.h"

namespace prismet {

using Vec3f = std::array<float, 3>;

// The most vertices a Solid holds: its counts are ints, and its arrays have
// one spare element.
inline constexpr std::uint32_t kMaxVertexCount = 0x7FFFFFFEu;
inline constexpr std::uint32_t kSameNormalFlag = 0x01u;  // facetFlags bit 0

// The facet flags share a word with the normal's index (the table has a few
// thousand directions), so each corner holds a whole vertex index.
struct Facet {
    std::int32_t normalIndex : 24;
    std::uint32_t facetFlags : 8;
    std::uint32_t corner[3];
};
static_assert(sizeof(Facet) == 16);

inline std::uint32_t vertexOf(std::uint32_t corner) { return corner; }
inline std::uint32_t facetFlags(const Facet& f) { return f.facetFlags; }

// The colour roles a view draws a Solid in (the drawer's SolidLook).
inline constexpr int kRoleModel = 0;
inline constexpr int kRoleCurrent = 1;
inline constexpr int kRoleAuxBase = 0x100;

// The render variant of the support model: drawn in complementary colours.
inline constexpr int kSupportVariant = 2;

// The colour slot (0..15) a colourRole selects: aux roles carry it in their low
// byte, the others are offset by 3.
inline int colourSlotOf(int colourRole) {
    return (colourRole & 0x100) != 0 ? (colourRole & 0xFF) : colourRole + 3;
}

// Arrays are allocated with one spare element and owned by the Solid. A reader
// fills a plain Solid on the loading thread; the load then hands it to the
// scene as a std::shared_ptr<const Solid>, and from then on nobody changes it
// (its lazily made shading vertices aside), so any thread holding it may read
// it without a lock. How a scene draws it (support style, highlight) is the
// scene's, never the Solid's.
struct Solid {
    int vertexCount = 0;
    std::unique_ptr<Vec3f[]> vertices;  // vertexCount + 1
    int facetCount = 0;
    std::unique_ptr<Facet[]> facets;  // facetCount + 1
    std::string sourcePath;
    std::array<char, 80> header{};
    ModelFormat format = ModelFormat::binary;  // what it was read from
    std::string unit;                          // a 3MF model's unit attribute; empty for the other formats
    // What the reader noted about a model it loaded whole but may show
    // incompletely (a 3MF extension it does not read): one cause per entry.
    std::vector<std::string> warnings;
    std::uint64_t beamCount = 0;       // 3MF lattice beams drawn as closed tubes
    std::uint64_t beamFacetCount = 0;  // the facets of those tubes and their balls
    Vec3f boundsMin{};
    Vec3f boundsMax{};
    // The smooth-shading vertices, made from vertices and facets the first
    // time a pass shades the Solid smoothly, by whichever thread that is.
    LazyShading shading;

    bool hasArrays() const { return vertices != nullptr; }
};

}  // namespace prismet
