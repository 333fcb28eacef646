// A fixture for the rasterizer tests: prepared buffers, a filled reciprocal
// table, and helpers to draw and to read back which cells changed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <utility>

#include "display/frame_buffers.h"
#include "render/raster_tables.h"
#include "render/triangle_filler.h"

namespace prismet {

using Cell = std::pair<int, int>;  // column, row
using Coverage = std::set<Cell>;

class RasterTest : public ::testing::Test {
protected:
    void SetUp() override {
        fillReciprocalTable();
        depthTolerance = 0.0f;
        prepareWindow(100, 60);  // a 128 x 64 buffer
    }
    void TearDown() override {
        releaseFrameBuffers();
        depthTolerance = 0.0f;
    }

    static void prepareWindow(int width, int height) { prepareFrameBuffers(0, 0, width, height); }
    static DepthCell& at(int x, int y) { return depthBuffer[rowStartTable[y] + x]; }

    static void fill(Vec3f a, Vec3f b, Vec3f c, std::uint32_t colour) {
        TriangleCorners corners{&a, &b, &c};
        fillTriangle(corners, colour);
    }

    // Cells whose colour is no longer the cleared grey.
    static Coverage painted() {
        Coverage cells;
        for (int y = 0; y < bufferHeight; ++y) {
            for (int x = 0; x < bufferWidth; ++x) {
                if (at(x, y).colour != kClearedColour) cells.insert({x, y});
            }
        }
        return cells;
    }
    static std::size_t countWithColour(std::uint32_t colour) {
        std::size_t count = 0;
        for (int i = 0; i < bufferWidth * bufferHeight; ++i) count += depthBuffer[i].colour == colour ? 1 : 0;
        return count;
    }
    // Per painted row the first and last painted column; fails if a row has a gap.
    static std::map<int, std::pair<int, int>> paintedRows() {
        std::map<int, std::pair<int, int>> spans;
        for (int y = 0; y < bufferHeight; ++y) {
            int first = -1;
            int last = -1;
            int count = 0;
            for (int x = 0; x < bufferWidth; ++x) {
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
};

}  // namespace prismet
