// Lighting dialog: "%i" fields, the 1..255 limits and the values remembered
// for fields that hold no number.
#include "app/lighting_dialog_logic.h"

#include <gtest/gtest.h>

#include "app/viewer.h"

namespace prismet {
namespace {

class LightingDialogLogicTest : public ::testing::Test {
protected:
    void reset() {
        viewer.settings = kDefaultSettings;
        viewer.lighting = LightingMemory{};
    }

    Viewer viewer;
};

TEST_F(LightingDialogLogicTest, fieldsOpenWithTheSettings) {
    const LightingFields fields = liveLightingFields(viewer);
    EXPECT_EQ("216", fields.lamp);
    EXPECT_EQ("128", fields.background);
}

// Each row is the first use of the dialog in a run.
TEST_F(LightingDialogLogicTest, okLimitsAndFallsBack) {
    struct Case {
        const char* lamp;
        const char* background;
        int expectedLamp, expectedBackground;
    };
    const Case cases[] = {
        {"0", "300", 1, 255},
        {"", "", 10, 4},  // nothing read yet: the remembered 10 and 4
        {"abc", "  77 ", 10, 77},
        {"-5", "1", 1, 1},
        {"2", "255", 2, 255},
        {"0x20", "010", 32, 8},  // "%i" reads hexadecimal and octal
        {"99999999999", "-99999999999", 255, 1},
        {"1e999", "nan", 1, 4},
        {"12.9", "+40x", 12, 40},
    };
    for (const Case& c : cases) {
        reset();
        acceptLighting(viewer, {c.lamp, c.background});
        EXPECT_EQ(c.expectedLamp, viewer.settings.lampBrightness) << c.lamp;
        EXPECT_EQ(c.expectedBackground, viewer.settings.backgroundBrightness) << c.background;
    }
}

TEST_F(LightingDialogLogicTest, rememberedValueIsTheLastNumberRead) {
    acceptLighting(viewer, {"300", "50"});
    acceptLighting(viewer, {"100", "60"});
    acceptLighting(viewer, {"", "x"});
    EXPECT_EQ(100, viewer.settings.lampBrightness);
    EXPECT_EQ(60, viewer.settings.backgroundBrightness);
    acceptLighting(viewer, {"500", "0"});
    acceptLighting(viewer, {"none", ""});
    EXPECT_EQ(255, viewer.settings.lampBrightness);
    EXPECT_EQ(1, viewer.settings.backgroundBrightness);
}

}  // namespace
}  // namespace prismet
