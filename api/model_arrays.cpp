// A Model from caller's arrays, checked as strictly as a file's reader checks
// its numbers, then built as the vertex/facet list reader builds a Solid.
#include <climits>
#include <cmath>
#include <cstring>

#include "api/model_access.h"
#include "model/load_problem.h"
#include "model/normal_table.h"
#include "model/prepare_solid.h"
#include "prismet/model.h"
#include "readers/stl_read.h"

namespace prismet {

namespace {

// A Solid's facet count leaves room for its spare element.
constexpr std::size_t kMaxTriangles = INT_MAX - 1;

// A refusal carries an empty Model, so a caller never receives half-built geometry along with a
// problem.
ArrayModel refuse(ArrayProblem problem, std::string message) {
    return {Model{}, problem, std::move(message)};
}

std::string count(std::size_t n) { return countText(n); }

// The first fault of the arrays, or none.
ArrayModel check(std::span<const float> xyz, std::span<const std::uint32_t> triangles) {
    // The two length checks come first because everything after them divides by 3 and relies on
    // whole triples.
    if (xyz.size() % 3 != 0) {
        return refuse(ArrayProblem::vertexArrayLength, "the vertex array holds " + count(xyz.size()) +
                                                           " numbers, not three (x, y, z) for each vertex");
    }
    if (triangles.size() % 3 != 0) {
        return refuse(
            ArrayProblem::triangleArrayLength,
            "the triangle array holds " + count(triangles.size()) + " indices, not three for each triangle");
    }
    const std::size_t vertices = xyz.size() / 3;
    if (vertices > kMaxVertexCount) {
        return refuse(
            ArrayProblem::tooManyVertices,
            count(vertices) + " vertices, more than a model holds (" + count(kMaxVertexCount) + ")");
    }
    // The limit of INT_MAX - 1 lets the count fit an int and still leaves room for the spare
    // element added to the facet array.
    if (triangles.size() / 3 > kMaxTriangles) {
        return refuse(ArrayProblem::tooManyTriangles, count(triangles.size() / 3) +
                                                          " triangles, more than a model holds (" +
                                                          count(kMaxTriangles) + ")");
    }
    // Division by 3 turns the position in the array into the vertex number: a bad value at i = 7
    // is the y of vertex 2 (7 / 3 = 2).
    for (std::size_t i = 0; i < xyz.size(); ++i) {
        if (!std::isfinite(xyz[i])) {
            return refuse(
                ArrayProblem::notFinite,
                "vertex " + std::to_string(i / 3) + " has " +
                    (std::isnan(xyz[i]) ? "a coordinate that is not a number" : "an infinite coordinate"));
        }
    }
    // Indices count from 0, so with 3 vertices the values 0 to 2 pass and 3 is refused. With no
    // vertices every index is refused. fillFacet reads the vertices without a check of its own and
    // depends on this loop.
    for (std::size_t i = 0; i < triangles.size(); ++i) {
        if (triangles[i] >= vertices) {
            const std::string names =
                "triangle " + std::to_string(i / 3) + " names vertex " + std::to_string(triangles[i]);
            return refuse(ArrayProblem::indexOutOfRange,
                          vertices == 0   ? names + ", but there are no vertices"
                          : vertices == 1 ? names + ", but there is only 1 vertex (counted from 0)"
                                          : names + ", but there are only " + count(vertices) +
                                                " vertices (counted from 0)");
        }
    }
    // Two empty arrays also get here and are accepted; they make a Solid with no vertices and no
    // facets.
    return {};
}

// Builds facet `f` by way of an STL record, so that facetNormal can work out the normal from the
// three corners. The vertices must already be filled in and `corners` must point to three checked
// indices.
void fillFacet(Solid& solid, int f, const std::uint32_t* corners) {
    StlFacetRecord record{};
    for (int k = 0; k < 3; ++k) {
        const Vec3f& v = solid.vertices[corners[k]];
        std::memcpy(record.vertex[k], v.data(), sizeof record.vertex[k]);
    }
    facetNormal(record);
    Facet& facet = solid.facets[f];
    // The facet keeps an index for its normal, not the three floats, so the computed normal is
    // turned into one here.
    facet.normalIndex = normalIndexOf(Vec3f{record.normal[0], record.normal[1], record.normal[2]});
    for (int k = 0; k < 3; ++k) facet.corner[k] = corners[k];
}

}  // namespace

ArrayModel modelFromArrays(std::span<const float> xyz, std::span<const std::uint32_t> triangles) {
    // Nothing is allocated or narrowed to int until the arrays have passed; the casts below depend
    // on the limits tested in check.
    ArrayModel checked = check(xyz, triangles);
    if (checked.problem != ArrayProblem::none) return checked;

    auto solid = std::make_shared<Solid>();
    solid->vertexCount = static_cast<int>(xyz.size() / 3);
    solid->facetCount = static_cast<int>(triangles.size() / 3);
    // One spare element each, as every Solid's arrays have.
    solid->vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(solid->vertexCount) + 1);
    // make_unique value-initialises the array, so the spare element at the end never holds
    // leftover memory.
    solid->facets = std::make_unique<Facet[]>(static_cast<std::size_t>(solid->facetCount) + 1);
    for (int v = 0; v < solid->vertexCount; ++v) {
        // The offset is worked out as size_t because v * 3 in int would overflow once v passed
        // 715,827,882.
        const auto at = static_cast<std::size_t>(v) * 3;
        solid->vertices[v] = {xyz[at], xyz[at + 1], xyz[at + 2]};
    }
    // Runs after the vertex loop, since each facet's normal is computed from the stored vertices.
    for (int f = 0; f < solid->facetCount; ++f)
        fillFacet(*solid, f, &triangles[static_cast<std::size_t>(f) * 3]);
    // Must come before the wrap: a wrapped Solid is shared as const, and its flags and bounds have
    // to be in place by then.
    prepareSolid(*solid, kPrepareModel);
    return {ModelAccess::wrap(std::move(solid)), ArrayProblem::none, {}};
}

}  // namespace prismet
