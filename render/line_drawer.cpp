// The depth-tested line drawer.
#include "render/line_drawer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "render/raster_math.h"

namespace prismet {

namespace {

constexpr double kTieWindow = 1e-5;

inline void plotLine(const RasterTarget& target, int x, int y, double z, std::uint32_t colour) {
    if (x < 0 || x >= target.width || y < target.rowBegin || y >= target.rowEnd) return;
    DepthCell& cell = target.cells[target.rowStart[y] + x];
    const double d = cell.depth;
    if (d <= z + kTieWindow) {  // so written that a NaN changes nothing
        if (d < z) {
            cell.depth = static_cast<float>(z);
            cell.colour = colour;
        } else if (cell.colour != colour) {
            cell.colour = blendColour(cell.colour, colour);
        }
    }
}

// Integer error-term stepping along the major axis. `major` is the position
// of the next pixel on that axis; the minor axis moves when the error is
// positive.
struct AxisWalk {
    int major;
    int majorStep;
    int minor;
    int minorStep;
    std::int64_t majorSpan;
    std::int64_t minorSpan;
    std::int64_t err;
    double z;
    double dz;

    void step() {
        if (err > 0) {
            minor += minorStep;
            err += 2 * (minorSpan - majorSpan);
        } else {
            err += 2 * minorSpan;
        }
    }
    void next() {
        z += dz;
        major += majorStep;
    }
    // Takes k steps without plotting: one at a time up to kExactStepLimit, in
    // closed form beyond (the error stays within (2 minorSpan - 2 majorSpan,
    // 2 minorSpan], which fixes the number of minor moves).
    void skip(std::int64_t k) {
        if (k <= kExactStepLimit) {
            for (; k > 0; --k) {
                step();
                next();
            }
            return;
        }
        const std::int64_t num = 2 * k * minorSpan - majorSpan;
        const std::int64_t den = 2 * majorSpan;
        const std::int64_t moves = num / den + (num > 0 && num % den != 0 ? 1 : 0);
        minor += static_cast<int>(moves * minorStep);
        err = 2 * minorSpan - majorSpan + 2 * k * minorSpan - 2 * majorSpan * moves;
        z += static_cast<double>(k) * dz;
        major += static_cast<int>(k * majorStep);
    }
};

// The step of `w` at which its major position reaches `position`, moving
// from the start; negative when the walk starts past it.
inline std::int64_t stepAt(const AxisWalk& w, std::int64_t position) {
    return w.majorStep > 0 ? position - w.major : w.major - position;
}

// Runs `steps` steps of `w` and plots them. Only the steps whose major
// position lies inside the buffer (`limit` columns or rows) can show, so the
// walk jumps to the first of them and stops after the last. A row-major walk
// then steps on to the target's band one step at a time, as the plotting loop
// would, and stops after the band: the jump into the buffer is the same for
// every band.
template <bool kXMajor>
void walkLine(const RasterTarget& target, AxisWalk w, std::int64_t steps, int limit, std::uint32_t colour) {
    const bool forward = w.majorStep > 0;
    std::int64_t first = std::max<std::int64_t>(stepAt(w, forward ? 0 : limit - 1), 0);
    std::int64_t last = std::min(stepAt(w, forward ? limit - 1 : 0), steps - 1);
    std::int64_t bandFirst = first;
    if constexpr (!kXMajor) {
        bandFirst = std::max(first, stepAt(w, forward ? target.rowBegin : target.rowEnd - 1));
        last = std::min(last, stepAt(w, forward ? target.rowEnd - 1 : target.rowBegin));
    }
    if (bandFirst > last) return;
    w.skip(first);
    w.skip(bandFirst - first);  // fewer than a buffer's rows: stepped exactly
    first = bandFirst;
    for (std::int64_t i = first; i <= last; ++i) {
        w.step();
        if constexpr (kXMajor) {
            plotLine(target, w.major, w.minor, w.z, colour);
        } else {
            plotLine(target, w.minor, w.major, w.z, colour);
        }
        w.next();
    }
}

}  // namespace

void drawLine(const RasterTarget& target, const Vec3f& p, const Vec3f& q, std::uint32_t colour) {
    if (target.cells == nullptr || !allFinite(p, q)) return;
    const int x1 = truncClamped(p[0]);
    const int y1 = truncClamped(p[1]);
    const int x2 = truncClamped(q[0]);
    const int y2 = truncClamped(q[1]);
    // Every pixel lies between the end rows: a line wholly outside the band
    // (with the band at 0..height, the buffer) draws nothing.
    if (std::max(y1, y2) < target.rowBegin || std::min(y1, y2) >= target.rowEnd) return;
    const int adx = std::abs(x2 - x1);
    const int ady = std::abs(y2 - y1);
    const int sx = x2 < x1 ? -1 : 1;
    const int sy = y2 < y1 ? -1 : 1;
    const double zLine = static_cast<float>(p[2] + 4.0 * static_cast<double>(target.depthTolerance));
    plotLine(target, x1, y1, zLine, colour);
    if (adx >= ady) {
        if (adx == 0) return;
        const double dz = static_cast<float>((static_cast<double>(q[2]) - p[2]) / adx);
        walkLine<true>(target, {x1 + sx, sx, y1, sy, adx, ady, 2 * std::int64_t{ady} - adx, zLine, dz}, adx,
                       target.width, colour);
    } else {
        const double dz = static_cast<float>((static_cast<double>(q[2]) - p[2]) / ady);
        walkLine<false>(target, {y1 + sy, sy, x1, sx, ady, adx, 2 * std::int64_t{adx} - ady, zLine, dz}, ady,
                        target.height, colour);
    }
}

void drawWideLine(const RasterTarget& target, const Vec3f& p, const Vec3f& q, std::uint32_t colour, int width,
                  float firstShift) {
    const std::size_t across = std::fabs(q[1] - p[1]) > std::fabs(q[0] - p[0]) ? 0 : 1;
    for (int k = 0; k < width; ++k) {
        Vec3f a = p;
        Vec3f b = q;
        const float shift = firstShift + static_cast<float>(k);
        a[across] += shift;
        b[across] += shift;
        drawLine(target, a, b, colour);
    }
}

}  // namespace prismet
