// Colour slot tables: base colours and the shade ramps for three variable ramps.
#include "display/colour_slots.h"

#include <gtest/gtest.h>

namespace prismet {
namespace {

TEST(ColourSlots, rampsOfThreeVariableSlots) {
    const PaletteRamp expected[kRampSlotCount] = {{0, 10},   {10, 10}, {20, 10}, {30, 66}, {96, 66},
                                                  {162, 68}, {0, 0},   {0, 0},   {0, 0},   {0, 0}};
    for (int k = 0; k < kRampSlotCount; ++k) {
        EXPECT_EQ(expected[k].first, PaletteRamps[k].first) << k;
        EXPECT_EQ(expected[k].count, PaletteRamps[k].count) << k;
    }
    // Slot 5's ramp ends at the last shared index.
    EXPECT_EQ(kRampRange - 1, PaletteRamps[5].first + PaletteRamps[5].count - 1);
}

TEST(ColourSlots, everyRampCountCoversTheRangeWithoutGaps) {
    for (int n = 0; n <= 7; ++n) {
        const auto ramps = buildColourSlots(n);
        int end = 0;
        for (int k = 0; k <= n + 2; ++k) {
            EXPECT_EQ(end, ramps[k].first) << "n " << n << " slot " << k;
            end = ramps[k].first + ramps[k].count;
        }
        EXPECT_EQ(kRampRange, end) << n;
    }
    // More ramps than slots would run past the table: nothing is built.
    EXPECT_EQ(0, buildColourSlots(8)[0].count);
}

}  // namespace
}  // namespace prismet
