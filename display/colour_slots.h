// Colour slot tables: the base colour of each shaded slot and the shade ramp
// of each slot that the solid drawer maps edge levels through.
#pragma once

#include <array>
#include <cstdint>

namespace prismet {

inline constexpr int kColourSlotCount = 16;   // slots 0..15 select colours and shade rows
inline constexpr int kBaseColourCount = 8;    // slots 0..7 have a base colour
inline constexpr int kRampSlotCount = 10;     // slots 0..9 have a ramp entry
inline constexpr int kRampRange = 230;        // ramps share the indices 0..229
inline constexpr int kVariableRampCount = 3;  // the only ramp count the program uses

// Base colour words 0x00RRGGBB of slots 0..7: red, green, blue, white, light
// yellow, yellow-green, orange, cyan.
inline constexpr std::array<std::uint32_t, kBaseColourCount> RampBaseColours{
    0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0xFFFF7F, 0x7FFF00, 0xFF7F3F, 0x00FFFF};

struct PaletteRamp {
    std::int32_t first = 0;  // first index of the slot's ramp
    std::int32_t count = 0;  // number of indices; 0: the slot has no ramp
};

// The ramp table for n variable ramps (0..7; other values give an empty
// table): slots 0, 1, 2 start at 0, 10, 20; slot 3 + i starts at
// i * 199 / n + 30 (single precision, truncated); each ramp runs up to the
// next one and the last up to index 229.
constexpr std::array<PaletteRamp, kRampSlotCount> buildColourSlots(int n) {
    std::array<PaletteRamp, kRampSlotCount> ramps{};
    if (n < 0 || n + 2 >= kRampSlotCount) return ramps;
    ramps[0].first = 0;
    ramps[1].first = 10;
    ramps[2].first = 20;
    for (int i = 0; i < n; ++i) {
        ramps[3 + i].first =
            static_cast<std::int32_t>(static_cast<float>(i) * 199.0f / static_cast<float>(n) + 30.0f);
    }
    for (int k = 0; k <= n + 1; ++k) ramps[k].count = ramps[k + 1].first - ramps[k].first;
    ramps[n + 2].count = kRampRange - ramps[n + 2].first;
    return ramps;
}

// Built once, at compile time, for the program's three variable ramps; read
// by any thread.
inline constexpr std::array<PaletteRamp, kRampSlotCount> PaletteRamps = buildColourSlots(kVariableRampCount);

static_assert(PaletteRamps[3].first == 30 && PaletteRamps[3].count == 66);
static_assert(PaletteRamps[4].first == 96 && PaletteRamps[4].count == 66);
static_assert(PaletteRamps[5].first == 162 && PaletteRamps[5].count == 68);

}  // namespace prismet
