// The turntable turn of the mouse: the model spins about its own up axis
// (model z, or model y) and tilts about the window's horizontal axis, and the
// result is written back as the three whole-degree view angles a frame draws
// from.
#pragma once

#include "model/view_state.h"
#include "scene/up_axis.h"

namespace prismet {

// The angles of the view `from` after spinning the model by `spinDegrees`
// about the model's `up` axis (positive: the near side moves right, as seen
// in the standard views of that axis) and tilting it by
// `tiltDegrees` about the window's x axis (positive: the near side moves
// down). Of the two angle triples that give the same rotation, the one
// nearest `from` is taken, so the scroll bars move steadily; at the
// direction where turn and roll act alike (turnAngle 90 or 270) the roll is
// kept. Each angle is rounded to a whole degree within 0..360; a turn of
// nothing returns `from` unchanged. scrolledFlag is copied from `from`.
ViewAngles turntableAngles(const ViewAngles& from, double spinDegrees, double tiltDegrees,
                           UpAxis up = UpAxis::z);

}  // namespace prismet
