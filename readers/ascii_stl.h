// ASCII STL: detection by the file's first bytes, the load, and conversion
// into a binary STL file.
#pragma once

#include <string>

#include "model/load_problem.h"
#include "model/solid.h"
#include "readers/model_source.h"

namespace prismet {

// What a file's first bytes say about its STL encoding. Every answer but
// notAscii goes to the ASCII reader, so that a file that cannot be opened
// reaches a reader that says why.
enum class AsciiStlCheck {
    notAscii,    // the binary reader takes it (and refuses what is no binary STL)
    ascii,       // it looks like ASCII STL
    cannotOpen,  // it cannot be opened
};

AsciiStlCheck isAsciiStl(const std::string& path);
AsciiStlCheck isAsciiStl(const ModelSource& source);

// Status ok on success; noSolid; cannotOpen; otherwise the failing
// status of the text (as convertAsciiStl gives it) or of the weld (as the
// binary reader gives it). A note on a partial model comes with a success. A
// file laid out as binary STL goes to the binary reader.
LoadResult readAsciiStl(const std::string& path, Solid* solid);
LoadResult readAsciiStl(const ModelSource& source, Solid* solid);

// Converts ASCII STL text into a binary STL file. ok when complete, or when
// a syntax error came after more than 10 facets (those facets form the
// model); cannotOpen or cannotRead for src, noMemory, refused for an early
// syntax error, notSolidText when the first word is not "solid", noTemporary
// when dst cannot be created, cannotWrite when it cannot be written. A syntax
// error after more than 10 facets gives ok with a problem naming the error
// and the facets kept.
LoadResult convertAsciiStl(const ModelSource& src, const std::string& dst);

}  // namespace prismet
