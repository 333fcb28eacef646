// The colour of every brightness level in every colour slot, as the shade
// rows would hold it: the table smooth shading looks a pixel's level up in.
#pragma once

#include <cstdint>

namespace prismet {

// Levels 0..kLevelColourCount - 1; any higher level has the colour of the
// last, where every channel of every base colour is saturated.
inline constexpr int kLevelColourCount = 2048;

// The kLevelColourCount colours of colour slot `slot` (0..15; slots without
// a base colour are black), complemented (all 32 bits) for a support model
// as its facets are. Built once, on first use, by whichever thread asks first;
// only read afterwards.
const std::uint32_t* levelColours(int slot, bool complement);

}  // namespace prismet
