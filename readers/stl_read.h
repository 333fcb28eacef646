// The binary STL reader and the facet normal.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "model/facet_record.h"
#include "model/load_problem.h"
#include "model/solid.h"
#include "readers/model_source.h"

namespace prismet {

inline constexpr int kStlHeaderSize = 80;
inline constexpr int kStlPrefixSize = 84;  // header + facet count

// Fills an empty Solid from a binary STL file (opened by its path, or the
// source already open); status ok, or noSolid, cannotOpen, cannotRead,
// negativeCount, noMemory or tooManyVertices with the problem
// to show. A file shorter than its count loads the
// records it holds, with a note. Every error return leaves the Solid empty.
LoadResult readBinaryStl(const std::string& path, Solid* solid);
LoadResult readBinaryStl(const ModelSource& source, Solid* solid);

// Sets the record's normal to the unit normal of its corners (right-hand rule
// over the corner order), or to zero for a degenerate facet.
void facetNormal(StlFacetRecord& record);

}  // namespace prismet
