// Making a Solid's shading vertices once, on first use, from any thread.
#include "model/lazy_shading.h"

#include <new>

#include "model/shading_mesh.h"
#include "model/solid.h"

namespace prismet {

// Builds a Solid's shading mesh on the first get() and returns that same mesh from then on. One
// mutex guards building, reading and moving the pointer, so get() holds it for the whole build.
LazyShading::LazyShading() = default;
LazyShading::~LazyShading() = default;

LazyShading::LazyShading(LazyShading&& other) noexcept {
    const std::lock_guard lock(other.mutex_);
    mesh_ = std::move(other.mesh_);
}

LazyShading& LazyShading::operator=(LazyShading&& other) noexcept {
    if (this != &other) {
        // Locks both mutexes without deadlock even when two threads assign in opposite directions.
        // The self check comes first because a thread must not lock one std::mutex twice.
        const std::scoped_lock lock(mutex_, other.mutex_);
        mesh_ = std::move(other.mesh_);
    }
    return *this;
}

const ShadingMesh* LazyShading::get(const Solid& solid) const {
    const std::lock_guard lock(mutex_);
    if (mesh_) return mesh_.get();
    if (solid.facetCount <= 0 || solid.vertexCount <= 0 || !solid.vertices || !solid.facets) return nullptr;
    try {
        mesh_ = std::make_unique<const ShadingMesh>(buildShadingMesh(solid));
    } catch (const std::bad_alloc&) {
        return nullptr;  // drawn flat
    }
    return mesh_.get();
}

const ShadingMesh* LazyShading::made() const {
    const std::lock_guard lock(mutex_);
    return mesh_.get();
}

}  // namespace prismet
