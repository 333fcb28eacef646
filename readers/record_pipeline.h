// Feeding facet records to the weld: reading and normals on one core while
// the welder takes the chunk before on the other.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>

#include "model/corner_weld.h"
#include "model/facet_record.h"

namespace prismet {

// Fills `into` with up to `room` records and returns how many; fewer than
// `room` only where the input ends. Called on one thread at a time, in order,
// not always the caller's.
using RecordSource = std::function<std::size_t(StlFacetRecord* into, std::size_t room)>;

// Takes up to `capacity` records from `source` a chunk at a time, gives each
// its normal from its corners (facetNormal) and welds them in order. From a
// few chunks on, the source and the normals run on a second thread while the
// welder takes the previous chunk; the Solid comes out the same either way.
// Returns the number of records welded, or nothing once the welder has
// refused the model (no more is read then). Throws std::bad_alloc, and
// whatever the source throws, on the calling thread.
std::optional<std::size_t> weldRecords(const RecordSource& source, std::size_t capacity,
                                       CornerWelder& welder);

}  // namespace prismet
