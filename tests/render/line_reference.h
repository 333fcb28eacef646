// The line drawer's stepping written out plainly, one step at a time, as the
// reference for lines whose start lies far outside the buffer.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <set>
#include <utility>

namespace prismet {

// The cells inside a width x height buffer that the integer error-term walk
// from (x1, y1) to (x2, y2) visits.
inline std::set<std::pair<int, int>> referenceLineCells(std::int64_t x1, std::int64_t y1, std::int64_t x2,
                                                        std::int64_t y2, int width, int height) {
    std::set<std::pair<int, int>> cells;
    auto plot = [&](std::int64_t x, std::int64_t y) {
        if (x >= 0 && x < width && y >= 0 && y < height)
            cells.insert({static_cast<int>(x), static_cast<int>(y)});
    };
    const std::int64_t adx = std::llabs(x2 - x1);
    const std::int64_t ady = std::llabs(y2 - y1);
    const int sx = x2 < x1 ? -1 : 1;
    const int sy = y2 < y1 ? -1 : 1;
    plot(x1, y1);
    const bool xMajor = adx >= ady;
    const std::int64_t major = xMajor ? adx : ady;
    const std::int64_t minor = xMajor ? ady : adx;
    std::int64_t err = 2 * minor - major;
    std::int64_t x = x1;
    std::int64_t y = y1;
    for (std::int64_t i = 0; i < major; ++i) {
        const bool moveMinor = err > 0;
        err += moveMinor ? 2 * (minor - major) : 2 * minor;
        if (xMajor) {
            x += sx;
            if (moveMinor) y += sy;
        } else {
            y += sy;
            if (moveMinor) x += sx;
        }
        plot(x, y);
    }
    return cells;
}

}  // namespace prismet
