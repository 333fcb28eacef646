// The facts of the Solids one load filled, as the viewer's facts panel shows
// them: measured on the load thread, handed to the GUI as a value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "model/mesh_facts.h"
#include "model/solid_table.h"
#include "readers/load_model.h"
#include "scene/problem_view.h"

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
    // The first place of each kind of fault the counts name (ProblemKind
    // order); listed only when a count is not zero.
    ProblemPlaces problemPlaces{};
};

struct LoadedFacts {
    std::uint64_t serial = 0;       // the load's number (LoadThread::lastSerial)
    int firstSlot = 0;              // the first slot the load filled
    std::vector<SlotFacts> solids;  // slots firstSlot .. firstSlot + size - 1
};

// Measures slots firstSlot .. of `shown` (a scene's shown Solids, copied
// after a load of `path` that returned `status`). Runs on the load thread
// once the Solids are handed over; the copy keeps them alive, and nobody
// changes them, while the scene goes on.
LoadedFacts measureLoadedSolids(const SolidList& shown, std::uint64_t serial, const std::string& path,
                                int firstSlot, LoadStatus status);

}  // namespace prismet
