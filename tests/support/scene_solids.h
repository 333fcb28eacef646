// Putting Solids a test made into a scene's slots, as a load hands them over.
#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "model/solid_table.h"
#include "scene/scene.h"

namespace prismet::test {

// Puts `solid`, as it is, into `slot` of `scene` under the scene's lock,
// drawn in `renderVariant`, and returns it shared: from here on it is
// read-only, as a loaded Solid is. Unlike a load it leaves the view state
// alone: the test counts the slot (storeSolidCount) and sets the bounds
// where it needs them.
inline std::shared_ptr<const Solid> installSolid(Scene& scene, int slot, Solid solid, int renderVariant = 0) {
    auto shared = std::make_shared<const Solid>(std::move(solid));
    const std::lock_guard lock(scene.mutex);
    scene.table.entries[static_cast<std::size_t>(slot)] = {shared, renderVariant};
    ++scene.table.handOvers;
    return shared;
}

}  // namespace prismet::test
