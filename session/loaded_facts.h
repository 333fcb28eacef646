// The facts of the Solids one load filled, as the viewer's facts panel shows
// them: measured on the load thread, handed to the GUI as a value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/mesh_facts.h"
#include "readers/load_model.h"
#include "scene/scene.h"

namespace prismet {

struct SlotFacts {
    int slot = 0;
    bool loaded = false;  // false: the load failed and the slot holds nothing
    std::string path;
    ModelFormat format = ModelFormat::binary;
    std::string unit;  // a 3MF's unit; empty for the other formats
    int facets = 0;
    int vertices = 0;
    MeshFacts mesh;
};

struct LoadedFacts {
    std::uint64_t serial = 0;       // the load's number (LoadThread::lastSerial)
    int firstSlot = 0;              // the first slot the load filled
    std::vector<SlotFacts> solids;  // slots firstSlot .. firstSlot + size - 1
};

// Measures slots firstSlot .. count - 1 of `scene` after a load of `path`
// that returned `status`. Runs on the load thread once the Solids are
// published: it reads only their vertices, facets and bounds, which no pass writes,
// and no other load can start replacing them before it returns.
LoadedFacts measureLoadedSolids(const Scene& scene, std::uint64_t serial, const std::string& path,
                                int firstSlot, int count, LoadStatus status);

}  // namespace prismet
