// The public Model's accessors over its shared, read-only Solid.
#include "prismet/model.h"

#include <cstddef>

#include "api/model_access.h"
#include "model/solid.h"

namespace prismet {

namespace {

// Answers questions about a model from the Solid behind solid_, which may be absent; the accessors
// then give zeros, empty views or empty text. Two constants stand in for the missing text and
// warnings, because those accessors return references that must outlive the call.
const std::string kNoText;
const std::vector<std::string> kNoWarnings;

}  // namespace

std::string_view formatWord(FileFormat format) {
    switch (format) {
        case FileFormat::binaryStl:
            return "binary";
        case FileFormat::asciiStl:
            return "ascii";
        case FileFormat::vertexList:
            return "text";
        case FileFormat::wavefront:
            return "wavefront";
        case FileFormat::threeMf:
            return "3mf";
    }
    // Reached only by a value that matches no case above.
    return "binary";
}

Model::Model() = default;

int Model::vertexCount() const { return solid_ ? solid_->vertexCount : 0; }

int Model::facetCount() const { return solid_ ? solid_->facetCount : 0; }

// The span points into the Solid's own array, so it is valid only while that Solid lives.
std::span<const std::array<float, 3>> Model::vertices() const {
    if (!solid_ || !solid_->hasArrays()) return {};
    return {solid_->vertices.get(), static_cast<std::size_t>(solid_->vertexCount)};
}

// Builds a flat copy with three indices per facet, in facet order: facet 2 fills entries 6 to 8.
std::vector<std::uint32_t> Model::triangleIndices() const {
    std::vector<std::uint32_t> indices;
    if (!solid_ || solid_->facets == nullptr) return indices;
    indices.reserve(static_cast<std::size_t>(solid_->facetCount) * 3);
    for (int f = 0; f < solid_->facetCount; ++f) {
        for (const std::uint32_t corner : solid_->facets[f].corner) indices.push_back(vertexOf(corner));
    }
    return indices;
}

// A corner holds its whole vertex index (the facet's flags share the word of
// its normal), so the indices can be read where they are.
static_assert(sizeof(Facet) == 16 && offsetof(Facet, corner) == 4);

// Gives the corners without copying, as a start pointer, a facet count and a stride in bytes. With
// 16-byte facets and corners at offset 4, those of facet 2 start at byte 36. Zero facets are
// turned away first because facets[0] is read.
TriangleCorners Model::triangleCorners() const {
    if (!solid_ || solid_->facets == nullptr || solid_->facetCount == 0) return {};
    return {solid_->facets[0].corner, static_cast<std::size_t>(solid_->facetCount), sizeof(Facet)};
}

std::array<float, 3> Model::boundsMin() const { return solid_ ? solid_->boundsMin : std::array<float, 3>{}; }

std::array<float, 3> Model::boundsMax() const { return solid_ ? solid_->boundsMax : std::array<float, 3>{}; }

const std::string& Model::path() const { return solid_ ? solid_->sourcePath : kNoText; }

const std::string& Model::unit() const { return solid_ ? solid_->unit : kNoText; }

const std::vector<std::string>& Model::warnings() const { return solid_ ? solid_->warnings : kNoWarnings; }

}  // namespace prismet
