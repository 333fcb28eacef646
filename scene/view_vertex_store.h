// ViewVertexStore: the screen positions one view turns each Solid's vertices
// into, kept by Solid from frame to frame.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "model/solid_table.h"

namespace prismet {

// The view's own arrays, so a pass writes nothing of the shared Solids. Used
// by the thread that draws the view's frames.
class ViewVertexStore {
public:
    // Gives every Solid of `solids` (one pass's list, in order) an array with
    // room for its vertices and one more: a Solid the view drew before keeps
    // its array, one new to it takes the array of a Solid that left the
    // view, or a new one. False when there is no memory for them.
    bool prepare(const SolidList& solids);
    // The array of solids[index] as of the last prepare; null for an entry
    // without a Solid.
    Vec3f* of(std::size_t index) const;

private:
    struct Array {
        const Solid* solid = nullptr;  // whose vertices it holds; only compared, never read
        std::unique_ptr<Vec3f[]> data;
        std::size_t room = 0;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    bool makeRoom(Array& array, std::size_t needed);

    std::vector<Array> arrays_;
    std::vector<std::size_t> byIndex_;  // the pass's index -> arrays_
    std::vector<bool> taken_;           // arrays_ given to a Solid of this pass
};

}  // namespace prismet
