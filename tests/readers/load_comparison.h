// Two loads of one file compared in everything a load fills in, bit for bit:
// a result that depends on memory a reader never wrote differs between them.
// Shared by the reader tests and the fuzz harnesses.
#pragma once

#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

#include "model/load_problem.h"
#include "model/mesh_facts.h"
#include "model/solid.h"
#include "model/solid_table.h"
#include "scene/scene.h"

#if defined(__SANITIZE_ADDRESS__)
#define PRISMET_HEAP_FILL_BY_HOOK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define PRISMET_HEAP_FILL_BY_HOOK 1
#endif
#endif
#ifdef PRISMET_HEAP_FILL_BY_HOOK
// The sanitizer runtime's; GCC ships no header that declares it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void*,
                                                                             std::size_t),
                                                         void (*free_hook)(const volatile void*));
#endif

namespace prismet::testing {

namespace detail {

inline bool sameBytes(const void* a, const void* b, std::size_t size) {
    return size == 0 || std::memcmp(a, b, size) == 0;
}

// Bit for bit, so that a NaN coordinate's figures match themselves.
inline bool sameBits(double a, double b) {
    return std::bit_cast<std::uint64_t>(a) == std::bit_cast<std::uint64_t>(b);
}

inline std::size_t countOf(int count) { return static_cast<std::size_t>(std::max(count, 0)); }

}  // namespace detail

// The first model fact in which two measurements differ; empty when none does.
inline std::string factsDifference(const MeshFacts& a, const MeshFacts& b) {
    using detail::sameBits;
    if (!sameBits(a.size[0], b.size[0]) || !sameBits(a.size[1], b.size[1]) || !sameBits(a.size[2], b.size[2]))
        return "size";
    if (!sameBits(a.area, b.area)) return "area";
    if (!sameBits(a.volume, b.volume)) return "volume";
    if (a.edgesCounted != b.edgesCounted || a.closed != b.closed) return "closed";
    if (a.edges != b.edges || a.openEdges != b.openEdges || a.nonmanifoldEdges != b.nonmanifoldEdges ||
        a.misorientedEdges != b.misorientedEdges)
        return "edges";
    if (a.zeroAreaFacets != b.zeroAreaFacets) return "zero-area facets";
    return {};
}

// The first thing in which two loaded Solids differ; empty when they hold the
// same: counts, bounds, unit, header, notes, the vertex and facet arrays
// (coordinates, corners with their flags, normal indices) and the model facts.
// The spare element past each array and the turned vertices are no part of a load.
inline std::string solidDifference(const Solid& a, const Solid& b) {
    using detail::countOf;
    using detail::sameBytes;
    if (a.vertexCount != b.vertexCount) return "vertex count";
    if (a.facetCount != b.facetCount) return "facet count";
    if ((a.vertices == nullptr) != (b.vertices == nullptr) || (a.facets == nullptr) != (b.facets == nullptr))
        return "arrays";
    if (!sameBytes(&a.boundsMin, &b.boundsMin, sizeof(Vec3f)) ||
        !sameBytes(&a.boundsMax, &b.boundsMax, sizeof(Vec3f)))
        return "bounds";
    if (a.unit != b.unit) return "unit";
    if (a.sourcePath != b.sourcePath) return "source path";
    if (a.header != b.header) return "header";
    if (a.warnings != b.warnings) return "notes";
    if (a.beamCount != b.beamCount || a.beamFacetCount != b.beamFacetCount) return "beam counts";
    if (a.vertices != nullptr &&
        !sameBytes(a.vertices.get(), b.vertices.get(), sizeof(Vec3f) * countOf(a.vertexCount)))
        return "vertex array";
    if (a.facets != nullptr &&
        !sameBytes(a.facets.get(), b.facets.get(), sizeof(Facet) * countOf(a.facetCount)))
        return "facet array";
    const std::string facts = factsDifference(measureMesh(a), measureMesh(b));
    if (!facts.empty()) return "model facts: " + facts;
    return {};
}

// The first difference between two load results; empty when they say the same.
inline std::string resultDifference(const LoadResult& a, const LoadResult& b) {
    if (a.status != b.status)
        return "status " + std::string(loadStatusName(a.status)) + " against " +
               std::string(loadStatusName(b.status));
    if (a.problem.has_value() != b.problem.has_value()) return "a problem against none";
    if (a.problem && a.problem->code != b.problem->code) return "problem code";
    if (a.problem && a.problem->text != b.problem->text)
        return "problem \"" + a.problem->text + "\" against \"" + b.problem->text + "\"";
    return {};
}

// The first difference between what two loads left in their scenes: the solid
// count, every slot up to and including the first uncounted one (which a
// load into a fresh scene leaves empty) with its style, and the view state
// (current slot, scene bounds).
inline std::string sceneDifference(Scene& a, Scene& b) {
    const int count = a.solidCount();
    if (count != b.solidCount()) return "solid count";
    for (int slot = 0; slot <= count && slot < kSolidSlots; ++slot) {
        const std::string name = "solid " + std::to_string(slot) + ": ";
        const std::shared_ptr<const Solid> first = a.solidAt(slot);
        const std::shared_ptr<const Solid> second = b.solidAt(slot);
        if ((first == nullptr) != (second == nullptr)) return name + "filled against empty";
        const auto index = static_cast<std::size_t>(slot);
        if (a.table.entries[index].renderVariant != b.table.entries[index].renderVariant)
            return name + "style";
        if (first == nullptr) continue;
        const std::string difference = solidDifference(*first, *second);
        if (!difference.empty()) return name + difference;
    }
    if (!detail::sameBytes(&a.view, &b.view, sizeof(ViewState))) return "view state";
    return {};
}

#ifdef PRISMET_HEAP_FILL_BY_HOOK
namespace detail {

// AddressSanitizer fills every fresh block with the same byte: its hook
// fills them with the byte of the HeapFill alive, if any.
inline std::atomic<int> heapFillByte{-1};

inline void fillFreshBlock(const volatile void* block, std::size_t size) {
    const int byte = heapFillByte.load(std::memory_order_relaxed);
    if (byte >= 0) std::memset(const_cast<void*>(block), byte, size);
}

inline void leaveFreedBlock(const volatile void*) {}

}  // namespace detail
#endif

// While alive, fresh heap blocks come filled with bytes made from `byte`, so
// that two loads under different bytes read different values from memory no
// reader wrote. With glibc's allocator, blocks handed back from its
// per-thread cache of small sizes keep their old bytes; with
// AddressSanitizer's every block is filled; Valgrind's ignores the request
// and flags such reads itself. Not for loads side by side.
class HeapFill {
public:
    explicit HeapFill(int byte) {
#ifdef PRISMET_HEAP_FILL_BY_HOOK
        static const bool hooked =
            __sanitizer_install_malloc_and_free_hooks(&detail::fillFreshBlock, &detail::leaveFreedBlock) != 0;
        (void)hooked;
        detail::heapFillByte.store(byte);
#else
        ::mallopt(M_PERTURB, byte);
#endif
    }
    ~HeapFill() {
#ifdef PRISMET_HEAP_FILL_BY_HOOK
        detail::heapFillByte.store(-1);
#else
        ::mallopt(M_PERTURB, 0);
#endif
    }
    HeapFill(const HeapFill&) = delete;
    HeapFill& operator=(const HeapFill&) = delete;
};

}  // namespace prismet::testing
