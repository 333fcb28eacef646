// Non-finite and huge screen coordinates: the filler and the line drawer stay
// inside the buffers at every buffer size, and far-reaching shapes still draw
// their visible part.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>
#include <vector>

#include "raster_fixture.h"
#include "render/line_drawer.h"

namespace prismet {
namespace {

constexpr std::uint32_t kRed = 0x00FF0000u;
constexpr std::uint32_t kGuardColour = 0xDEADBEEFu;

constexpr float kInf = std::numeric_limits<float>::infinity();
const float kHostile[] = {std::numeric_limits<float>::quiet_NaN(),
                          kInf,
                          -kInf,
                          1e30f,
                          -1e30f,
                          3e38f,
                          -3e38f,
                          4e9f,
                          -4e9f,
                          2147483648.0f,
                          1e7f,
                          -1e7f};

struct WindowSize {
    int width;
    int height;
};

// Windows of 1 x 1, widths whose buffer is a multiple of 32 beyond a power of
// two, a buffer wider than the reciprocal table, heights beyond 1280 and the
// tallest window.
const WindowSize kSizes[] = {
    {1, 1}, {32, 32}, {64, 20}, {640, 480}, {2047, 10}, {300, 2000}, {20, kMaxWindowHeight}};

class HostileCoordinates : public RasterTest, public ::testing::WithParamInterface<WindowSize> {
protected:
    // Cleared cells, and the slack cells after the last row marked so that a
    // write past the end shows.
    void reset() {
        prepareWindow(GetParam().width, GetParam().height);
        for (int i = 0; i < height(); ++i) cells()[width() * height() + i].colour = kGuardColour;
    }
    bool slackIntact() const {
        for (int i = 0; i < height(); ++i) {
            if (cells()[width() * height() + i].colour != kGuardColour) return false;
        }
        return true;
    }
    bool untouched() const {
        for (int i = 0; i < width() * height(); ++i) {
            if (cells()[i].colour != kClearedColour ||
                std::bit_cast<std::uint32_t>(cells()[i].depth) != 0xE258D727u) {
                return false;
            }
        }
        return true;
    }
    // A triangle and a line that each reach across and beyond the buffer.
    std::array<Vec3f, 3> baseTriangle() const {
        const auto w = static_cast<float>(width());
        const auto h = static_cast<float>(height());
        return {{{-20, 10, 1}, {w / 2, h + 20, 2}, {w + 30, -15, 3}}};
    }
};

TEST_P(HostileCoordinates, trianglesStayInsideTheBuffer) {
    for (const float v : kHostile) {
        for (int corner = 0; corner < 3; ++corner) {
            for (int axis = 0; axis < 3; ++axis) {
                std::array<Vec3f, 3> t = baseTriangle();
                t[corner][axis] = v;
                reset();
                fill(t[0], t[1], t[2], kRed);
                SCOPED_TRACE(testing::Message() << "value " << v << " corner " << corner << " axis " << axis);
                ASSERT_TRUE(slackIntact());
                if (!std::isfinite(v)) {
                    ASSERT_TRUE(untouched());
                }
            }
        }
    }
}

TEST_P(HostileCoordinates, linesStayInsideTheBuffer) {
    for (const float v : kHostile) {
        for (int end = 0; end < 2; ++end) {
            for (int axis = 0; axis < 3; ++axis) {
                const std::array<Vec3f, 3> t = baseTriangle();
                std::array<Vec3f, 2> ends = {t[0], t[1]};
                ends[end][axis] = v;
                reset();
                line(ends[0], ends[1], kRed);
                SCOPED_TRACE(testing::Message() << "value " << v << " end " << end << " axis " << axis);
                ASSERT_TRUE(slackIntact());
                if (!std::isfinite(v)) {
                    ASSERT_TRUE(untouched());
                }
            }
        }
    }
}

// Shapes whose corners lie a thousand million pixels away still cover what
// they cover of the buffer, without stepping every row or column out there.
TEST_P(HostileCoordinates, farReachingShapesDrawTheirVisiblePart) {
    reset();
    fill({-1e9f, -1e9f, 1}, {1e9f, -1e9f, 1}, {0, 1e9f, 1}, kRed);
    EXPECT_TRUE(slackIntact());
    EXPECT_EQ(countWithColour(kRed), static_cast<std::size_t>(width()) * height());

    reset();
    line({-1e9f, 5, 1}, {1e9f, 5, 1}, kRed);
    line({7, -1e9f, 1}, {7, 1e9f, 1}, kRed);
    EXPECT_TRUE(slackIntact());
    EXPECT_EQ(countWithColour(kRed), static_cast<std::size_t>(width()) + height() - 1);
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, HostileCoordinates, ::testing::ValuesIn(kSizes),
                         [](const testing::TestParamInfo<WindowSize>& size) {
                             return std::to_string(size.param.width) + "x" +
                                    std::to_string(size.param.height);
                         });

}  // namespace
}  // namespace prismet
