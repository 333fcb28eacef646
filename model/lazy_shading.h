// LazyShading: a Solid's smooth-shading vertices, made the first time a pass asks for them.
#pragma once

#include <memory>
#include <mutex>

namespace prismet {

struct Solid;
struct ShadingMesh;

// Logically part of the Solid it sits in: made from that Solid's vertices and
// facets alone, once, by whichever thread asks first (a thread asking meanwhile
// waits for it), and never changed afterwards. So every renderer drawing a
// shared, unchanging Solid on any thread gets the same mesh, and a Solid only
// ever drawn flat never pays for one.
class LazyShading {
public:
    LazyShading();
    ~LazyShading();
    // A Solid moves only while one thread owns it (a reader filling it); what
    // was made moves with it.
    LazyShading(LazyShading&& other) noexcept;
    LazyShading& operator=(LazyShading&& other) noexcept;
    LazyShading(const LazyShading&) = delete;
    LazyShading& operator=(const LazyShading&) = delete;

    // The mesh of `solid`, the Solid this sits in, made now if it was not yet.
    // Null for a Solid without facets, or when there was no memory for it (the
    // next call tries again). It lives as long as the Solid.
    const ShadingMesh* get(const Solid& solid) const;
    // The mesh if it was made, else null; never makes it.
    const ShadingMesh* made() const;

private:
    mutable std::mutex mutex_;
    mutable std::unique_ptr<const ShadingMesh> mesh_;
};

}  // namespace prismet
