// ProblemLists: the faulty edges and facets without area of each Solid a
// view shows, listed once per Solid for the problem marks.
#pragma once

#include <memory>
#include <vector>

#include "model/mesh_problems.h"
#include "model/solid.h"
#include "model/solid_table.h"

namespace prismet {

// Owned by one frame renderer, used on its drawing thread. It holds the
// Solids only weakly, so a Solid the scene lets go of is freed as always;
// its list goes at the next frame that no longer shows it.
class ProblemLists {
public:
    // The lists of every Solid of `list` (null for an empty slot), each made
    // the first time it is asked for (findMeshProblems: for a large Solid this
    // takes a while, on the calling thread); the lists of Solids not in
    // `list` are dropped. The pointers stay valid until the next call.
    const std::vector<const MeshProblems*>& listsFor(const SolidList& list);
    // Drops every list (a frame that marks nothing).
    void clear();

private:
    struct Entry {
        std::weak_ptr<const Solid> solid;
        const Solid* key = nullptr;
        std::unique_ptr<const MeshProblems> problems;
    };
    std::vector<Entry> entries_;
    std::vector<const MeshProblems*> lists_;
};

}  // namespace prismet
