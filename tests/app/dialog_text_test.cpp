// Dialog field texts: "%.2f" and "%i" out, "%f" and "%i" in, as the C library
// does them in the "C" locale, and no failure on text that holds no number.
#include "app/dialog_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdio>
#include <string>

namespace prismet {
namespace {

// Number texts are checked against the C library itself: each valid sample goes through snprintf
// or sscanf and through the dialog function, and both results must agree. Texts holding no number
// must return false and leave the caller's variable untouched. Fixed values cover overflow, where
// the two parsers part ways.
TEST(DialogTextTest, fixed2MatchesPrintf) {
    // Multiplying a float by 1.0 widens it with its rounding error: -0.005f becomes about
    // -0.00499999989 and prints as "-0.00". 0.125 is an exact tie.
    for (const double v : {1.0, 1.234f * 1.0, 0.125, 0.0625, 2.5, -0.005f * 1.0, 0.0, -3.14159, 1e30f * 1.0,
                           255.0049, 1.005}) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.2f", v);
        EXPECT_EQ(expected, formatFixed2(v)) << v;
    }
}

TEST(DialogTextTest, numbersReadLikeScanf) {
    // Reading stops at the first character that does not fit: "\t7,5" gives 7, since the comma is
    // no decimal point.
    for (const char* text : {"3", "  2.5xyz", "-1", "+4", "0x10", "1e3", ".5", "\t7,5", "-0", "1e-40"}) {
        float expected = -99.0f;
        ASSERT_EQ(1, std::sscanf(text, "%f", &expected)) << text;
        float value = -99.0f;
        EXPECT_TRUE(parseFloatField(text, value)) << text;
        EXPECT_EQ(expected, value) << text;
    }
    // The prefix picks the base: "010" is 8, "0x1F" is 31, and "08" stops after the 0.
    for (const char* text : {"216", " -7", "010", "0x1F", "12abc", "+3", "08"}) {
        int expected = -99;
        ASSERT_EQ(1, std::sscanf(text, "%i", &expected)) << text;
        int value = -99;
        EXPECT_TRUE(parseIntegerField(text, value)) << text;
        EXPECT_EQ(expected, value) << text;
    }
}

TEST(DialogTextTest, textWithoutNumberLeavesValue) {
    for (const char* text : {"", " ", "abc", "-", "+", ".", "e5", "x1"}) {
        float f = 4.5f;
        int i = 9;
        EXPECT_FALSE(parseFloatField(text, f)) << text;
        EXPECT_FALSE(parseIntegerField(text, i)) << text;
        EXPECT_EQ(4.5f, f) << text;
        EXPECT_EQ(9, i) << text;
    }
}

TEST(DialogTextTest, specialAndHugeNumbers) {
    float f = 0;
    ASSERT_TRUE(parseFloatField("nan", f));
    EXPECT_TRUE(std::isnan(f));
    ASSERT_TRUE(parseFloatField("1e999", f));
    EXPECT_TRUE(std::isinf(f));
    ASSERT_TRUE(parseFloatField("-inf", f));
    EXPECT_TRUE(std::isinf(f) && f < 0);

    int i = 0;
    ASSERT_TRUE(parseIntegerField("99999999999999999999999", i));
    EXPECT_EQ(INT_MAX, i);
    ASSERT_TRUE(parseIntegerField("-2147483649", i));
    EXPECT_EQ(INT_MIN, i);
    // An integer field has no exponent, so reading ends at the "e" with 1.
    ASSERT_TRUE(parseIntegerField("1e999", i));
    EXPECT_EQ(1, i);
    EXPECT_FALSE(parseIntegerField("nan", i));
}

TEST(DialogTextTest, longTextIsReadSafely) {
    std::string digits(100000, '9');
    float f = 0;
    ASSERT_TRUE(parseFloatField(digits, f));
    EXPECT_TRUE(std::isinf(f));
    int i = 0;
    ASSERT_TRUE(parseIntegerField(std::string(50000, ' ') + "42", i));
    EXPECT_EQ(42, i);
}

}  // namespace
}  // namespace prismet
