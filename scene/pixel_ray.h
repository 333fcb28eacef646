// Rays through the pixels of a drawn frame, and the pixel a model point is
// drawn at: the frame's transform taken back and forth in double.
#pragma once

#include <optional>

#include "model/facet_tree.h"
#include "model/vec3d.h"
#include "render/screen_transform.h"

namespace prismet {

// A point of the picture: column x and row y in pixels (row 0 at the
// bottom, a pixel's centre at whole numbers, as the filler rounds corners),
// and its depth in the drawing's units (larger is nearer).
struct PicturePoint {
    double x = 0;
    double y = 0;
    double depth = 0;
};

// Where `t` draws `p` in a picture whose samples are `sampleFactor` times
// denser than its pixels: a pixel's samples lie evenly about the point it
// shows, as the renderer shifts them.
PicturePoint pictureOfPoint(const ScreenTransform& t, int sampleFactor, const Vec3d& p);

// The ray in model space through picture point (x, y), from the point drawn
// there at depth `nearDepth` away from the viewer (one unit of depth per
// unit of its direction). Nothing for a transform that flattens the view.
std::optional<Ray> rayThroughPixel(const ScreenTransform& t, int sampleFactor, double x, double y,
                                   double nearDepth);

// A depth nearer than every point of the box lo..hi as `t` draws it.
double depthInFrontOf(const ScreenTransform& t, const Vec3d& lo, const Vec3d& hi);

}  // namespace prismet
