// Wavefront .obj files: telling them from the 0-based .OBJ list, and reading
// their vertices and faces into a Solid without welding.
#pragma once

#include <string>
#include <string_view>

#include "model/load_problem.h"
#include "model/solid.h"
#include "readers/model_source.h"

namespace prismet {

// Whether .obj text asks for the Wavefront reading. The 0-based list is a
// file whose face lines all hold exactly three plain integers with at least
// one index 0, or a file without face lines whose every line is a comment,
// a blank or a vertex line starting "v " (a point cloud with "vn" or "o"
// lines is Wavefront); every other file is Wavefront. Face lines are those
// whose first character is 'f', as the list sees them. A leading UTF-8
// byte-order mark is passed over.
bool isWavefrontText(std::string_view text);

// The same question for a file, asked of its text as openText gives it
// (UTF-16 transcoded); true for a text in an encoding openText refuses, so
// that the Wavefront reader names it, and false when the file cannot be
// read, so that the list reader reports the failure.
bool isWavefrontObj(const std::string& path);
bool isWavefrontObj(const ModelSource& source);

// Reads a Wavefront file: 'v' lines (the first three numbers), and 'f' lines
// whose corners may be v, v/t, v//n or v/t/n, counted from 1 or back from the
// last vertex read when negative. A face of n corners becomes n - 2 facets
// fanned from its first corner; one of fewer than three corners is skipped.
// '#' starts a comment and a backslash at the end of a line joins the next.
// The text is read as openText gives it: UTF-16 with a byte-order mark is
// transcoded, other encodings without ASCII's bytes are refused by name.
// Status ok on success, cannotOpen, cannotRead when it is no regular file,
// refused (the problem names the file and the line), noMemory; the
// Solid stays empty on every failure.
LoadResult readWavefrontObj(const std::string& path, Solid* solid);
LoadResult readWavefrontObj(const ModelSource& source, Solid* solid);

}  // namespace prismet
