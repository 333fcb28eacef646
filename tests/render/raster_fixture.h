// A fixture for the rasterizer tests: its own prepared buffers and span
// scratch, and helpers to draw and to read back which cells changed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <utility>

#include "display/frame_buffers.h"
#include "render/line_drawer.h"
#include "render/raster_target.h"
#include "render/triangle_filler.h"

namespace prismet {

using Cell = std::pair<int, int>;  // column, row
using Coverage = std::set<Cell>;

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override { prepareWindow(100, 60); }  // a 128 x 64 buffer

    void prepareWindow(int width, int height) {
        ASSERT_EQ(buffers_.prepare(0, 0, width, height), BufferFailure::none);
    }
    // The target as the buffers and depthTolerance are now.
    RasterTarget target() const { return rasterTargetOf(buffers_, *spans_, depthTolerance); }
    int width() const { return buffers_.width(); }
    int height() const { return buffers_.height(); }
    DepthCell* cells() const { return buffers_.cells(); }
    int rowStart(int y) const { return buffers_.rowStart()[y]; }
    DepthCell& at(int x, int y) const { return cells()[rowStart(y) + x]; }

    void fill(Vec3f a, Vec3f b, Vec3f c, std::uint32_t colour) const {
        TriangleCorners corners{&a, &b, &c};
        fillTriangle(target(), corners, colour);
    }
    void line(const Vec3f& p, const Vec3f& q, std::uint32_t colour) const {
        drawLine(target(), p, q, colour);
    }

    // Cells whose colour is no longer the cleared grey.
    Coverage painted() const {
        Coverage cells;
        for (int y = 0; y < height(); ++y) {
            for (int x = 0; x < width(); ++x) {
                if (at(x, y).colour != kClearedColour) cells.insert({x, y});
            }
        }
        return cells;
    }
    std::size_t countWithColour(std::uint32_t colour) const {
        std::size_t count = 0;
        for (int i = 0; i < width() * height(); ++i) count += cells()[i].colour == colour ? 1 : 0;
        return count;
    }
    // Per painted row the first and last painted column; fails if a row has a gap.
    std::map<int, std::pair<int, int>> paintedRows() const {
        std::map<int, std::pair<int, int>> spans;
        for (int y = 0; y < height(); ++y) {
            int first = -1;
            int last = -1;
            int count = 0;
            for (int x = 0; x < width(); ++x) {
                if (at(x, y).colour == kClearedColour) continue;
                if (first < 0) first = x;
                last = x;
                ++count;
            }
            if (count == 0) continue;
            EXPECT_EQ(count, last - first + 1) << "gap in row " << y;
            spans[y] = {first, last};
        }
        return spans;
    }

    float depthTolerance = 0.0f;

private:
    FrameBuffers buffers_;
    std::unique_ptr<SpanTable> spans_ = std::make_unique<SpanTable>();
};

}  // namespace prismet
