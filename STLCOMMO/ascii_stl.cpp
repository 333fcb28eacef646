// STUB: replaced by the ASCII reader.
#include "STLCOMMO/ascii_stl.h"
namespace prismet {
int isAsciiStl(const std::string&) { return 0; }
int readAsciiStl(const std::string&, Solid*) { return 2; }
int convertAsciiStl(const std::string&, const std::string&) { return 1; }
}  // namespace prismet
