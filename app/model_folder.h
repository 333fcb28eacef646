// PageDown and PageUp: the next or previous model file beside the open one.
#pragma once

#include <string>

namespace prismet {

// True for a name ending in .stl, .obj or .3mf, in any case.
bool isModelFileName(const std::string& name);

// The model file `step` places after `current` (before it for a negative
// step) among the STL, OBJ and 3MF files of its folder, in name order,
// wrapping around at either end. `current` need not exist any more: its name
// still decides where the step starts. Empty when the folder has no model
// file or cannot be read.
std::string neighbourModelFile(const std::string& current, int step);

}  // namespace prismet
