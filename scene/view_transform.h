// The view transform: view angles to a rotation, and the one 4x4 float matrix
// that takes a model point to a window column, row and depth.
//
// Threads: updateViewTransform rebuilds viewRotation's cosines, screenTransform
// and the shade rows. It runs on the DrawThread at the start of every pass and
// on the main thread when the zoom-and-pan dialog measures the turned scene
// (prepareSolid in view mode). Nothing here locks: callers must make sure the
// two never overlap (one lock held around each drawing pass and around the
// dialog's measurement), and the solid drawer reads the results only inside
// the pass that built them.
#pragma once

#include <array>

#include "STLCOMMO/solid.h"
#include "STLCOMMO/view_state.h"
#include "render/render_options.h"
#include "scene/matrix.h"

namespace prismet {

// Degrees to radians as the program has always converted them (not pi/180).
inline constexpr double kDegree = 0.0174533;

struct ViewRotation {
    // Radians. The frame driver writes them before each pass (see
    // setRotationFromViewAngles); until then they hold 330, 30, 30 degrees.
    double angleX = 5.759586433333334;
    double angleY = 0.5235987666666666;
    double angleZ = 0.5235987666666666;
    // Rounded from double by every updateViewTransform; read by rotateNormal.
    float cosX = 0, sinX = 0, cosY = 0, sinY = 0, cosZ = 0, sinZ = 0;
};
extern ViewRotation viewRotation;

// Row-major 4x4 floats for row vectors: (x, y, z, 1) x m. Column 3 always
// holds (0, 0, 0, 1) and is never used.
struct ScreenTransform {
    std::array<std::array<float, 4>, 4> m{};
};
extern ScreenTransform screenTransform;

// Pixels per model unit of the current window fit, in double: the frame driver
// stores its fit here (and the float copy in viewState.pixelScale); the
// matrix uses this one.
extern double viewScale;

// angleY = (turn - 180) deg, angleX = (tilt - 180) deg, angleZ = roll deg.
void setRotationFromViewAngles(const ViewAngles& angles);

// T(-q) x Rx(ax) x Ry(ay) x Rz(az) x T(q) x T(offset) x S(scale), composed in
// double and rounded once to float.
ScreenTransform composeViewMatrix(const Vec3f& q, const Vec3d& offset, double ax, double ay, double az,
                                  double scale);

// The turn of `angles` about `centre` alone, without the window mapping:
// p' = (p - centre) R + centre, as a frame with these angles turns it.
ScreenTransform turnAboutCentre(const Vec3f& centre, const ViewAngles& angles);

// Rebuilds the cached cosines and sines, screenTransform and the shade rows of
// slots 0..7 from viewRotation's angles. With fitToWindow the matrix maps to
// the window: p' = ((p - centre) R + centre + (panOffset - viewLo)) scale;
// without, it only turns about the centre: p' = (p - centre) R + centre.
// Shading reads the lamp brightness, the enhanced light and `light`.
void updateViewTransform(bool fitToWindow, const SceneBounds& bounds, double scale,
                         const RenderOptions& options, const Vec3f& light);

// The same with the window mapping given as an offset in double and a scale:
// p' = ((p - centre) R + centre + offset) scale. Centre framing places the
// scene this way; the offset of updateViewTransform above is this one rounded
// to float first.
void updateViewTransformPlaced(const Vec3f& centre, const Vec3d& offset, double scale,
                               const RenderOptions& options, const Vec3f& light);

// (x, y, z, 1) x t, each result formed in double from the old x, y, z and
// rounded once to float. The solid drawer uses it for whole vertex arrays.
inline Vec3f applyTransform(const ScreenTransform& t, const Vec3f& p) {
    const double x = p[0], y = p[1], z = p[2];
    Vec3f r;
    for (int c = 0; c < 3; ++c) {
        r[c] = static_cast<float>(x * t.m[0][c] + y * t.m[1][c] + z * t.m[2][c] + t.m[3][c]);
    }
    return r;
}

// The box of the Solid's vertices turned by `turn` into extentMin/extentMax
// (boundsMin/boundsMax stay). Returns 1 for a Solid without vertices, else 0.
int measureViewExtents(Solid& solid, const ScreenTransform& turn);

// p = p x screenTransform, in place.
void transformPoint(Vec3f& p);

struct RotatedNormal {
    Vec3f n;      // the direction turned into view space
    bool facing;  // z' > 0; +0 and -0 do not face the viewer
};

// n x R in single precision from the cached cosines and sines, in the fixed
// order x, y, z rotation. All three components are always computed.
RotatedNormal rotateNormal(const Vec3f& n);

}  // namespace prismet
