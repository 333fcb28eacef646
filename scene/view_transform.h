// The view transform: view angles to a rotation, and the one 4x4 float matrix
// that takes a model point to a window column, row and depth. A frame renderer
// owns one and rebuilds it, with its shade table, at the start of every pass.
#pragma once

#include "model/solid.h"
#include "model/view_state.h"
#include "render/render_options.h"
#include "render/screen_transform.h"
#include "render/shade_table.h"
#include "scene/matrix.h"

namespace prismet {

// Degrees to radians as the program has always converted them (not pi/180).
inline constexpr double kDegree = 0.0174533;

struct ViewTransform {
    ViewRotation rotation;
    ScreenTransform screen;
    // Pixels per model unit of the current window fit, in double: the frame
    // stores its fit here (and the float copy in the view's pixelScale).
    double scale = 2.0;
};

// angleY = (turn - 180) deg, angleX = (tilt - 180) deg, angleZ = roll deg.
void setRotationFromViewAngles(ViewRotation& rotation, const ViewAngles& angles);

// T(-q) x Rx(ax) x Ry(ay) x Rz(az) x T(q) x T(offset) x S(scale), composed in
// double and rounded once to float.
ScreenTransform composeViewMatrix(const Vec3f& q, const Vec3d& offset, double ax, double ay, double az,
                                  double scale);

// The turn of `angles` about `centre` alone, without the window mapping:
// p' = (p - centre) R + centre, as a frame with these angles turns it.
ScreenTransform turnAboutCentre(const Vec3f& centre, const ViewAngles& angles);

// Rebuilds the cached cosines and sines and the matrix of `view` from its
// rotation's angles, and slots 0..7 of `shades`. With fitToWindow the matrix
// maps to the window: p' = ((p - centre) R + centre + (panOffset - viewLo))
// scale; without, it only turns about the centre: p' = (p - centre) R + centre.
// Shading reads the lamp brightness, the enhanced light and `light`.
void updateViewTransform(ViewTransform& view, ShadeTable& shades, bool fitToWindow, const SceneBounds& bounds,
                         double scale, const RenderOptions& options, const Vec3f& light);

// The same with the window mapping given as an offset in double and a scale:
// p' = ((p - centre) R + centre + offset) scale. Centre framing places the
// scene this way; the offset of updateViewTransform above is this one rounded
// to float first.
void updateViewTransformPlaced(ViewTransform& view, ShadeTable& shades, const Vec3f& centre,
                               const Vec3d& offset, double scale, const RenderOptions& options,
                               const Vec3f& light);

// The box of the Solid's vertices turned by `turn`, into lo and hi. Returns 1
// for a Solid without vertices (lo and hi untouched), else 0.
int measureViewExtents(const Solid& solid, const ScreenTransform& turn, Vec3f& lo, Vec3f& hi);

}  // namespace prismet
