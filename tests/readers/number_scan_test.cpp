// Tests of the fast number scan against the strtof-based scan it must match
// character for character and bit for bit.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>

#include "readers/c_text_scan.h"
#include "tests/readers/reader_test_support.h"

namespace prismet {
namespace {

std::uint32_t bitsOf(float f) { return std::bit_cast<std::uint32_t>(f); }

struct ScanCase {
    std::string token;
    std::size_t used;  // characters the scan takes; 0 when no number
    float value;       // compared by its bits; ignored when nothing is used
};

void PrintTo(const ScanCase& c, std::ostream* os) { *os << '"' << c.token << '"'; }

class NumberScanTest : public ::testing::TestWithParam<ScanCase> {};

// Both scans give the expected characters and bits; the value of a failed
// scan stays what it was.
TEST_P(NumberScanTest, fastAndReferenceAgree) {
    const ScanCase& c = GetParam();
    const NumberScanner numbers;
    ASSERT_TRUE(numbers.ready());
    constexpr float kUntouched = 42.0f;
    float fast = kUntouched;
    float reference = kUntouched;
    EXPECT_EQ(numbers.scanFloat(std::string_view(c.token), fast), c.used);
    EXPECT_EQ(numbers.scanFloat(c.token.c_str(), reference), c.used);
    const float expected = c.used == 0 ? kUntouched : c.value;
    EXPECT_EQ(bitsOf(fast), bitsOf(expected)) << fast;
    EXPECT_EQ(bitsOf(reference), bitsOf(expected)) << reference;
}

constexpr float kInf = std::numeric_limits<float>::infinity();
constexpr float kMax = std::numeric_limits<float>::max();
constexpr float kTiny = std::numeric_limits<float>::denorm_min();

INSTANTIATE_TEST_SUITE_P(
    Forms, NumberScanTest,
    ::testing::Values(
        // Plain decimals, including the edges of rounding and range.
        ScanCase{"0", 1, 0.0f}, ScanCase{"-0", 2, -0.0f}, ScanCase{"1.5", 3, 1.5f},
        ScanCase{"-2.25e-3", 8, -2.25e-3f}, ScanCase{".5", 2, 0.5f}, ScanCase{"5.", 2, 5.0f},
        ScanCase{"00012", 5, 12.0f}, ScanCase{"0.1", 3, 0.1f}, ScanCase{"1E+2", 4, 100.0f},
        ScanCase{"16777217", 8, 16777216.0f},  // a tie rounds to even
        ScanCase{"16777219", 8, 16777220.0f}, ScanCase{"3.4028235e38", 12, kMax},
        ScanCase{"3.4028236e38", 12, kInf}, ScanCase{"-1e39", 5, -kInf}, ScanCase{"1e-46", 5, 0.0f},
        ScanCase{"1.4e-45", 7, kTiny}, ScanCase{"7.006492321624085e-46", 21, 0.0f},  // tie to even: zero
        ScanCase{"7.006492321624086e-46", 21, kTiny}, ScanCase{"16777216", 8, 16777216.0f},
        ScanCase{"1.6777217e7", 11, 16777216.0f}, ScanCase{"0.0000000001", 12, 1e-10f},
        ScanCase{"-0.0", 4, -0.0f}, ScanCase{"1e10", 4, 1e10f}, ScanCase{"3e-11", 5, 3e-11f},
        ScanCase{"9.999753e-01", 12, 0.9999753f}, ScanCase{"0e999999999999", 14, 0.0f},
        // The printed-exponent shape and its near misses: the word-at-a-time
        // read must agree with the character loop on each.
        ScanCase{"-0.000000e+00", 13, -0.0f}, ScanCase{"1.234567E-00", 12, 1.234567f},
        ScanCase{"9.999999e+10", 12, 9.999999e10f}, ScanCase{"1.000000e-04", 12, 1e-4f},
        ScanCase{"1.000000e-05", 12, 1e-5f}, ScanCase{"3.402823e+38", 12, 3.402823e38f},
        ScanCase{"1.234567e+1", 11, 12.34567f}, ScanCase{"12.34567e+1", 11, 123.4567f},
        ScanCase{"1.2345670e+01", 13, 12.34567f}, ScanCase{"1.23456:e+01", 7, 1.23456f},
        ScanCase{"1/234567e+01", 1, 1.0f}, ScanCase{"1.234567x+01", 8, 1.234567f},
        ScanCase{"1.234567e+0x", 11, 1.234567f}, ScanCase{"1e-99999999999", 14, 0.0f},
        ScanCase{"0." + std::string(100, '0') + "1e101", 107, 1.0f},  // many digits, exact
        ScanCase{"1" + std::string(60, '0'), 61, kInf},
        // Forms strtof reads that the fast path leaves to it.
        ScanCase{"+1", 2, 1.0f}, ScanCase{"0x1.8p1", 7, 3.0f}, ScanCase{"-0X10", 5, -16.0f},
        ScanCase{"inf", 3, kInf}, ScanCase{"-Infinity", 9, -kInf}, ScanCase{"infinit", 3, kInf},
        // A number followed by other characters uses only its own.
        ScanCase{"1e", 1, 1.0f}, ScanCase{"1.5e+", 3, 1.5f}, ScanCase{"1,5", 1, 1.0f},
        ScanCase{"2e5x", 3, 2e5f}, ScanCase{"0x", 1, 0.0f},
        ScanCase{std::string("7\0"
                             "8",
                             3),
                 1, 7.0f},
        // No number at all.
        ScanCase{"", 0, 0.0f}, ScanCase{"-", 0, 0.0f}, ScanCase{".", 0, 0.0f}, ScanCase{"e5", 0, 0.0f},
        ScanCase{".e1", 0, 0.0f}, ScanCase{"-.", 0, 0.0f}, ScanCase{"x1", 0, 0.0f}));

TEST(NumberScanTest, nanIsReadByBothScans) {
    const NumberScanner numbers;
    for (const std::string token : {"nan", "-NaN", "nan(12)"}) {
        float fast = 0.0f;
        float reference = 0.0f;
        EXPECT_EQ(numbers.scanFloat(std::string_view(token), fast), token.size()) << token;
        EXPECT_EQ(numbers.scanFloat(token.c_str(), reference), token.size()) << token;
        EXPECT_TRUE(std::isnan(fast)) << token;
        EXPECT_EQ(bitsOf(fast), bitsOf(reference)) << token;
    }
}

// Floats printed in the forms writers use read the same through both scans,
// and back to their own bits when printed with enough digits to name them.
TEST(NumberScanTest, printedFloatsReadBackExactly) {
    const NumberScanner numbers;
    std::mt19937 random(7);
    std::uniform_real_distribution<float> model(-1000.0f, 1000.0f);
    for (int i = 0; i < 20000; ++i) {
        // Any float, or one of the sizes a model's coordinates have.
        const float f =
            i % 2 == 0 ? std::bit_cast<float>(static_cast<std::uint32_t>(random())) : model(random);
        if (!std::isfinite(f)) continue;
        for (const char* format : {"%.9g", "%.8e", "%.60f", "%.6e", "%.3f", "%g"}) {
            char text[128];
            std::snprintf(text, sizeof text, format, static_cast<double>(f));
            float fast = 0.0f;
            float reference = 0.0f;
            const std::string_view token(text);
            ASSERT_EQ(numbers.scanFloat(token, fast), token.size()) << text;
            ASSERT_EQ(numbers.scanFloat(text, reference), token.size()) << text;
            ASSERT_EQ(bitsOf(fast), bitsOf(reference)) << text;
            if (format == std::string_view("%.9g") || format == std::string_view("%.8e")) {
                ASSERT_EQ(bitsOf(fast), bitsOf(f)) << text;
            }
        }
    }
}

// The fast path reads "1.5" as 1.5 even where the process locale writes
// decimal commas.
TEST(NumberScanTest, decimalCommaLocaleDoesNotBite) {
    const testing::DecimalCommaLocale locale;
    if (!locale.active()) GTEST_SKIP() << "no locale with decimal commas on this machine";
    const NumberScanner numbers;
    for (const std::string token : {"1.5", "-2.5e1", "+0.25", "0x1.8p0"}) {
        float fast = 0.0f;
        float reference = 0.0f;
        EXPECT_EQ(numbers.scanFloat(std::string_view(token), fast), token.size()) << token;
        EXPECT_EQ(numbers.scanFloat(token.c_str(), reference), token.size()) << token;
        EXPECT_EQ(bitsOf(fast), bitsOf(reference)) << token;
    }
}

}  // namespace
}  // namespace prismet
