// The level-to-colour tables of the slots with a base colour.
#include "render/level_colours.h"

#include <array>
#include <vector>

#include "display/colour_slots.h"
#include "render/light_level.h"

namespace prismet {

namespace {

// The darkest non-zero channel of the base colours reaches 255 below the last level.
constexpr bool saturatesBelowLastLevel() {
    for (const std::uint32_t base : RampBaseColours) {
        for (int shift = 0; shift <= 16; shift += 8) {
            const auto channel = static_cast<int>((base >> shift) & 0xFF);
            // The build passes only if every non-zero channel is at least 32: 32 * 2047 = 65504
            // reaches 255 * 256 = 65280, while 31 * 2047 = 63457 does not. Zero channels are
            // exempt, as they stay 0 at every level.
            if (channel != 0 && channel * (kLevelColourCount - 1) < 255 * 256) return false;
        }
    }
    return true;
}
static_assert(saturatesBelowLastLevel());

constexpr int kSlots = 16;

struct Tables {
    // Two tables per slot, plain at slot * 2 and complemented right after it: slot 3 has 6 and 7.
    std::array<std::vector<std::uint32_t>, kSlots * 2> colours;

    Tables() {
        for (int slot = 0; slot < kSlots; ++slot) {
            auto& plain = colours[static_cast<std::size_t>(slot) * 2];
            auto& complement = colours[static_cast<std::size_t>(slot) * 2 + 1];
            plain.assign(kLevelColourCount, 0);
            complement.assign(kLevelColourCount, ~0u);
            // The black fill stands for these slots, and RampBaseColours is not indexed past the
            // base colours.
            if (slot >= kBaseColourCount) continue;
            for (int level = 0; level < kLevelColourCount; ++level) {
                const auto c = static_cast<std::uint32_t>(
                    colourAtLevel(RampBaseColours[static_cast<std::size_t>(slot)], level));
                plain[static_cast<std::size_t>(level)] = c;
                // Flipping the whole word also sets the top byte, which is 0 in the plain colour:
                // 0x00FF8000 becomes 0xFF007FFF.
                complement[static_cast<std::size_t>(level)] = ~c;
            }
        }
    }
};

}  // namespace

const std::uint32_t* levelColours(int slot, bool complement) {
    static const Tables tables;
    // An out-of-range slot, such as -1 or 16, reads slot 15. The level cannot be checked here, so
    // the caller must hold it at kLevelColourCount - 1 before indexing.
    if (slot < 0 || slot >= kSlots) slot = kSlots - 1;
    return tables.colours[static_cast<std::size_t>(slot) * 2 + (complement ? 1 : 0)].data();
}

}  // namespace prismet
