// The cells of a frame's buffers row after row, for comparing whole frames.
#pragma once

#include <vector>

#include "display/frame_buffers.h"

namespace prismet::test {

// Every cell of `buffers`, row 0 (the bottom) first, each row at its full
// buffer width.
inline std::vector<DepthCell> bufferCells(const FrameBuffers& buffers) {
    std::vector<DepthCell> cells;
    for (int y = 0; y < buffers.height(); ++y) {
        const DepthCell* row = buffers.cells() + buffers.rowStart()[y];
        cells.insert(cells.end(), row, row + buffers.width());
    }
    return cells;
}

}  // namespace prismet::test
