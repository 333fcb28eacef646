// ASCII STL: detection by the file's first bytes, and conversion into a
// private temporary binary STL that the binary reader then loads.
#pragma once

#include <string>

#include "STLCOMMO/solid.h"

namespace prismet {

// 1 if the file looks like ASCII STL, 0 if not, 2 if it cannot be opened.
int isAsciiStl(const std::string& path);

// 0 on success; 1 no Solid; 2 cannot open; otherwise the nonzero result of
// the conversion or of the binary reader. The temporary file is removed on
// every path.
int readAsciiStl(const std::string& path, Solid* solid);

// Converts ASCII STL text into a binary STL file. 0 when complete, or when a
// syntax error came after more than 10 facets (those facets form the model);
// 1 cannot open src, cannot write, or an early syntax error; 2 the first word
// is not "solid"; 3 dst cannot be created.
int convertAsciiStl(const std::string& src, const std::string& dst);

}  // namespace prismet
