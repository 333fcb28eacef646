// Options dialog: the controls a settings block opens with, and the bits OK
// writes back without disturbing the others.
#include "app/options_dialog_logic.h"

#include <gtest/gtest.h>

#include <cstring>

#include "app/viewer.h"

namespace prismet {
namespace {

bool operator==(const OptionsState& a, const OptionsState& b) {
    return a.surfaceOn == b.surfaceOn && a.surfaceEnhanced == b.surfaceEnhanced && a.edgeOn == b.edgeOn &&
           a.edgeLambert == b.edgeLambert && a.systemPalette == b.systemPalette &&
           a.surfaceGouraud == b.surfaceGouraud && a.surfacePhong == b.surfacePhong;
}

TEST(OptionsDialogLogicTest, controlsFromSettingsBits) {
    struct Case {
        std::int32_t surface, edge, palette;
        OptionsState expected;
    };
    // Bit 0 switches painting on and bit 1 selects the enhanced or Lambert style, for surface and
    // edge alike. 0x7C has both bits clear and gives false, false; 0x7D has only bit 0 of the two
    // and gives true, false. A palette of -1 has its low 16 bits set and reads as on.
    const Case cases[] = {
        {1,
         0,
         0,
         {true, false, false, false, false}},  // the defaults: Turn on + Lambert, edges off + Constant
        {3, 3, 1, {true, true, true, true, true}},
        {2, 2, 0x10000, {false, true, false, true, false}},  // only the low 16 bits of the palette count
        {0x7C, 0x7D, -1, {false, false, true, false, true}},
    };
    for (const Case& c : cases) {
        Settings s = kDefaultSettings;
        s.surfacePainting = c.surface;
        s.edgePainting = c.edge;
        s.systemPalette = c.palette;
        EXPECT_TRUE(optionsFromSettings(s) == c.expected) << c.surface << " " << c.edge << " " << c.palette;
    }
}

TEST(OptionsDialogLogicTest, okWritesBitsZeroAndOneOnly) {
    struct Case {
        std::int32_t surfaceBefore, edgeBefore;
        OptionsState state;
        std::int32_t surface, edge, palette;
    };
    // Only bits 0 and 1 of the painting values change: 0x13 with both flags off becomes 0x10, 0x20
    // with only the first on becomes 0x21, and -1 with both cleared becomes -4.
    const Case cases[] = {
        {1, 0, {true, true, true, true, false}, 3, 3, 0},  // Lambert Enhanced, edges Lambert
        {0x13, 0x20, {false, false, true, false, true}, 0x10, 0x21, 1},
        {-1, -1, {false, false, false, false, false}, -4, -4, 0},
    };
    for (const Case& c : cases) {
        Settings s = kDefaultSettings;
        s.surfacePainting = c.surfaceBefore;
        s.edgePainting = c.edgeBefore;
        // Only high bits are set here, and the expected result is plain 0 or 1: the palette value
        // is overwritten whole, unlike the painting values.
        s.systemPalette = 0x30000;
        applyOptions(c.state, s);
        EXPECT_EQ(c.surface, s.surfacePainting) << c.surfaceBefore;
        EXPECT_EQ(c.edge, s.edgePainting) << c.edgeBefore;
        EXPECT_EQ(c.palette, s.systemPalette);
    }
}

// Bits 2 and 3 are the Gouraud and Phong radio buttons, one choice with bit
// 1: they open as chosen only from the values the dialog writes, and OK
// rewrites them from the choice unless the field held a value the dialog never
// writes and no smooth shading is chosen.
TEST(OptionsDialogLogicTest, smoothShadingsAreTheirOwnBits) {
    struct Case {
        std::int32_t before;
        bool gouraudShown, phongShown;
        bool enhanced, gouraud, phong;  // the choice made
        std::int32_t after;
        SurfaceShading drawn;
    };
    const Case cases[] = {
        {1, false, false, false, true, false, 5, SurfaceShading::gouraud},
        {3, false, false, false, false, true, 9, SurfaceShading::phong},
        {5, true, false, false, false, true, 9, SurfaceShading::phong},
        {9, false, true, true, false, false, 3, SurfaceShading::flat},
        {8, false, true, false, false, false, 1, SurfaceShading::flat},
        {4, true, false, true, true, false, 5, SurfaceShading::gouraud},        // Gouraud wins over bit 1
        {0x0C, false, false, false, false, false, 0x0D, SurfaceShading::flat},  // not the dialog's: kept
        {0x0C, false, false, false, true, false, 0x05, SurfaceShading::gouraud},
        {-1, false, false, false, false, true, -7, SurfaceShading::flat},  // still not a value of its own
    };
    for (const Case& c : cases) {
        Settings s = kDefaultSettings;
        s.surfacePainting = c.before;
        const OptionsState opened = optionsFromSettings(s);
        EXPECT_EQ(c.gouraudShown, opened.surfaceGouraud) << c.before;
        EXPECT_EQ(c.phongShown, opened.surfacePhong) << c.before;
        OptionsState chosen = opened;
        chosen.surfaceOn = true;
        chosen.surfaceEnhanced = c.enhanced;
        chosen.surfaceGouraud = c.gouraud;
        chosen.surfacePhong = c.phong;
        applyOptions(chosen, s);
        EXPECT_EQ(c.after, s.surfacePainting) << c.before;
        EXPECT_EQ(c.drawn, renderOptionsFrom(s).shading) << c.before;
    }
}

TEST(OptionsDialogLogicTest, acceptTouchesOnlyItsFieldsOfTheViewersBlockAndPublishesThem) {
    Viewer viewer;
    // Stands for a setting the dialog does not own; it would be lost if accepting rebuilt the
    // block from the defaults.
    viewer.settings.lampBrightness = 77;
    acceptOptions(viewer, {true, true, true, true, true});
    Settings expected = kDefaultSettings;
    expected.lampBrightness = 77;
    expected.surfacePainting = 3;
    expected.edgePainting = 3;
    expected.systemPalette = 1;
    // Compares the whole block byte by byte, so a change to any other setting fails as well.
    EXPECT_EQ(0, std::memcmp(&expected, &viewer.settings, sizeof viewer.settings));
    EXPECT_TRUE(liveOptions(viewer) == (OptionsState{true, true, true, true, true}));
    EXPECT_TRUE(viewer.scene.options == renderOptionsFrom(viewer.settings));
    // The line above would also pass if both sides derived the same wrong options, so two of them
    // are checked directly.
    EXPECT_TRUE(viewer.scene.options.enhancedLight && viewer.scene.options.shadedEdges);
}

}  // namespace
}  // namespace prismet
