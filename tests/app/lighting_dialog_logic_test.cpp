// Lighting dialog: "%i" fields, the 1..255 limits and the values remembered
// for fields that hold no number.
#include "app/lighting_dialog_logic.h"

#include <gtest/gtest.h>

namespace prismet {
namespace {

class LightingDialogLogicTest : public ::testing::Test {
protected:
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        settings = kDefaultSettings;
        lightingMemory = LightingMemory{};
    }
};

TEST_F(LightingDialogLogicTest, fieldsOpenWithTheSettings) {
    const LightingFields fields = liveLightingFields();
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
        acceptLighting({c.lamp, c.background});
        EXPECT_EQ(c.expectedLamp, settings.lampBrightness) << c.lamp;
        EXPECT_EQ(c.expectedBackground, settings.backgroundBrightness) << c.background;
    }
}

TEST_F(LightingDialogLogicTest, rememberedValueIsTheLastNumberRead) {
    acceptLighting({"300", "50"});
    acceptLighting({"100", "60"});
    acceptLighting({"", "x"});
    EXPECT_EQ(100, settings.lampBrightness);
    EXPECT_EQ(60, settings.backgroundBrightness);
    acceptLighting({"500", "0"});
    acceptLighting({"none", ""});
    EXPECT_EQ(255, settings.lampBrightness);
    EXPECT_EQ(1, settings.backgroundBrightness);
}

}  // namespace
}  // namespace prismet
