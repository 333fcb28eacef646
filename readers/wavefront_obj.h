// Wavefront .obj files: telling them from the 0-based .OBJ list, and reading
// their vertices and faces into a Solid without welding.
#pragma once

#include <string>
#include <string_view>

#include "model/load_problem.h"
#include "model/solid.h"

namespace prismet {

// Whether .obj text asks for the Wavefront reading. The 0-based list is a
// file without face lines, or one whose face lines all hold exactly three
// plain integers with at least one index 0; every other file is Wavefront.
// Face lines are those whose first character is 'f', as the list sees them.
bool isWavefrontText(std::string_view text);

// The same question for a file; false when it cannot be read, so that the
// list reader reports the failure.
bool isWavefrontObj(const std::string& path);

// Reads a Wavefront file: 'v' lines (the first three numbers), and 'f' lines
// whose corners may be v, v/t, v//n or v/t/n, counted from 1 or back from the
// last vertex read when negative. A face of n corners becomes n - 2 facets
// fanned from its first corner; one of fewer than three corners is skipped.
// '#' starts a comment and a backslash at the end of a line joins the next.
// Status 0 on success, 1 when the file cannot be opened, 2 when it is refused
// (the problem names the file and the line), 5 when memory runs out; the
// Solid stays empty on every failure.
LoadResult readWavefrontObj(const std::string& path, Solid* solid);

}  // namespace prismet
