// The coarse copy of a Solid that frames draw while the view moves.
#include "model/motion_copy.h"

#include <meshoptimizer.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <new>
#include <vector>

#include "model/normal_lookup.h"
#include "model/normal_table.h"
#include "model/prepare_solid.h"
#include "model/scratch_block.h"

namespace prismet {

namespace {

// The facet's normal from its winding, as the readers make one for a file
// that gives none: the zero vector for a facet without area.
Vec3f windingNormal(const Vec3f& a, const Vec3f& b, const Vec3f& c) {
    const double e1[3] = {double{b[0]} - a[0], double{b[1]} - a[1], double{b[2]} - a[2]};
    const double e2[3] = {double{c[0]} - b[0], double{c[1]} - b[1], double{c[2]} - b[2]};
    // The cross product of edges a to b and b to c, which equals that of a to b and a to c. Its
    // length is twice the facet's area.
    const double n[3] = {e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                         e1[0] * e2[1] - e1[1] * e2[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    // Written as a negated >= so that a NaN length, from coordinates that are not finite, also
    // gives the zero vector instead of being divided through.
    if (!(length >= 1e-12)) return {0.0f, 0.0f, 0.0f};
    return {static_cast<float>(n[0] / length), static_cast<float>(n[1] / length),
            static_cast<float>(n[2] / length)};
}

std::unique_ptr<Solid> buildCopy(const Solid& model, std::uint32_t targetFacets, CopyMethod method) {
    const std::size_t facets = static_cast<std::size_t>(model.facetCount);
    std::vector<unsigned int> indices(3 * facets);
    for (std::size_t f = 0; f < facets; ++f) {
        for (int k = 0; k < 3; ++k) indices[3 * f + k] = vertexOf(model.facets[f].corner[k]);
    }
    // Sized for the full input, not for the target, because the simplifier may stop early and
    // write more indices than asked for.
    std::vector<unsigned int> kept(indices.size());
    // The target error is the whole model: the facet count alone decides.
    const float* positions = model.vertices[0].data();
    const auto vertexCount = static_cast<std::size_t>(model.vertexCount);
    const std::size_t targetIndices = std::size_t{targetFacets} * 3;
    const std::size_t keptCount =
        method == CopyMethod::clustered
            ? meshopt_simplifySloppy(kept.data(), indices.data(), indices.size(), positions, vertexCount,
                                     sizeof(Vec3f), targetIndices, 1.0f, nullptr)
            : meshopt_simplify(kept.data(), indices.data(), indices.size(), positions, vertexCount,
                               sizeof(Vec3f), targetIndices, 1.0f, 0, nullptr);
    // Releases the input indices before the next arrays are allocated, which lowers the peak
    // memory for a large model.
    indices = {};
    if (keptCount == 0) return nullptr;

    // Only the vertices the kept facets name, in their first use's order.
    constexpr unsigned int kUnused = std::numeric_limits<unsigned int>::max();
    // Maps a model vertex to its number in the copy, and sourceOf maps back. Kept indices 7, 3, 7
    // give 7 the number 0 and 3 the number 1, with sourceOf {7, 3}. kUnused cannot clash with a
    // real number, since vertexCount is an int.
    std::vector<unsigned int> renumbered(static_cast<std::size_t>(model.vertexCount), kUnused);
    std::vector<unsigned int> sourceOf;
    for (std::size_t i = 0; i < keptCount; ++i) {
        unsigned int& n = renumbered[kept[i]];
        if (n == kUnused) {
            n = static_cast<unsigned int>(sourceOf.size());
            sourceOf.push_back(kept[i]);
        }
    }

    // Which way the model faces at each kept vertex: the sum of the normals
    // of its facets there.
    std::vector<std::array<double, 3>> facing(sourceOf.size(), {0.0, 0.0, 0.0});
    const NormalTable& table = normalTable();
    // Runs over the model's facets, not the kept ones, so facets the simplifier dropped still
    // count at the vertices that remain. Each facet adds its table normal with equal weight,
    // whatever its area.
    for (std::size_t f = 0; f < facets; ++f) {
        const Facet& facet = model.facets[f];
        const Vec3f& n = table.directions[static_cast<std::size_t>(facet.normalIndex)];
        for (std::uint32_t c : facet.corner) {
            const unsigned int v = renumbered[vertexOf(c)];
            if (v == kUnused) continue;
            for (std::size_t a = 0; a < 3; ++a) facing[v][a] += n[a];
        }
    }

    auto copy = std::make_unique<Solid>();
    copy->vertexCount = static_cast<int>(sourceOf.size());
    // One element more than vertexCount, zeroed below; the facet array gets the same kind of extra
    // element.
    copy->vertices = newSolidArray<Vec3f>(sourceOf.size() + 1);
    for (std::size_t v = 0; v < sourceOf.size(); ++v) copy->vertices[v] = model.vertices[sourceOf[v]];
    copy->vertices[sourceOf.size()] = {};
    copy->facets = newSolidArray<Facet>(keptCount / 3 + 1);
    const NormalLookup lookup = makeNormalLookup();
    std::size_t count = 0;
    for (std::size_t f = 0; f < keptCount / 3; ++f) {
        // count moves on only when a facet is kept, so the slot of a skipped facet is overwritten
        // by the next one and the array has no gaps.
        Facet& facet = copy->facets[count];
        for (int k = 0; k < 3; ++k) facet.corner[k] = renumbered[kept[3 * f + k]];
        const Vec3f* p[3] = {&copy->vertices[facet.corner[0]], &copy->vertices[facet.corner[1]],
                             &copy->vertices[facet.corner[2]]};
        if (windingNormal(*p[0], *p[1], *p[2]) == Vec3f{0, 0, 0}) continue;  // without area it shows nothing
        // The model's own normals around the facet's corners: a sliver the
        // clustering made has a winding too thin to give its surface's way.
        std::array<double, 3> sum{};
        for (std::uint32_t c : facet.corner) {
            for (std::size_t a = 0; a < 3; ++a) sum[a] += facing[c][a];
        }
        const double length = std::sqrt(sum[0] * sum[0] + sum[1] * sum[1] + sum[2] * sum[2]);
        // The sum is zero when the normals at the corners cancel out. The winding then decides,
        // and it cannot be the zero vector here because such facets were skipped above.
        const Vec3f n = length > 0
                            ? Vec3f{static_cast<float>(sum[0] / length), static_cast<float>(sum[1] / length),
                                    static_cast<float>(sum[2] / length)}
                            : windingNormal(*p[0], *p[1], *p[2]);
        facet.facetFlags = 0;
        facet.normalIndex = lookupNormalIndex(lookup, n);
        ++count;
    }
    copy->facetCount = static_cast<int>(count);
    // Clears the element just past the last kept facet, which may still hold the corners of a
    // skipped one.
    copy->facets[count] = {};
    prepareSolid(*copy, kPrepareModel);
    // Set after prepareSolid, so the copy ends up with the model's bounds whatever that call left
    // there; the copy's own vertices may span less.
    copy->boundsMin = model.boundsMin;
    copy->boundsMax = model.boundsMax;
    copy->sourcePath = model.sourcePath;
    copy->header = model.header;
    copy->format = model.format;
    copy->unit = model.unit;
    copy->warnings = model.warnings;
    return copy;
}

}  // namespace

std::uint32_t motionCopyFacets(std::uint64_t modelFacets, double facetsPerSecond) {
    // Also catches a NaN rate, which a plain <= 0 test would let through.
    if (!(facetsPerSecond > 0)) return 0;
    const double perFrame = facetsPerSecond * kMotionFrameSeconds;
    if (static_cast<double>(modelFacets) <= perFrame || modelFacets <= kMinMotionCopyFacets) return 0;
    // At 6,100,000 facets per second a frame draws about 101,666, so a model of a million facets
    // gets a target of 40,666. At 600,000 per second the share would be about 4,000 and the
    // minimum of 20,000 applies. The tests above keep the result below modelFacets.
    return static_cast<std::uint32_t>(
        std::max<double>(kMinMotionCopyFacets, std::floor(perFrame * kMotionCopyShare)));
}

std::unique_ptr<Solid> makeMotionCopy(const Solid& model, std::uint32_t targetFacets, CopyMethod method) {
    if (model.facetCount <= 0 || model.vertexCount <= 0 || targetFacets == 0) return nullptr;
    // The cast to unsigned is sound only because the line above has already turned away counts of
    // zero or less.
    if (targetFacets >= static_cast<std::uint32_t>(model.facetCount)) return nullptr;
    try {
        // If an allocation in here throws, the vectors and the half-built Solid free themselves
        // while unwinding, and the caller gets null just as for a model that needs no copy.
        return buildCopy(model, targetFacets, method);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

}  // namespace prismet
