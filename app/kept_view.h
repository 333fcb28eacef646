// The view a reload keeps: a load of the first Solid resets the shown box,
// the pan and the zoom to the new scene's, and the front end asks for a new
// centre fit; a reload of the same files puts back what the user had, unless
// the new scene no longer fits the window.
#pragma once

#include "model/view_state.h"
#include "scene/scene.h"

namespace prismet {

struct KeptView {
    float zoomFactor = 1.0f;
    Vec3f viewLo{};
    Vec3f viewHi{};
    Vec3f panStep{};
    Vec3f panOffset{};
};

// Both under scene.mutex. The angles and the framing are left alone: no load
// changes them, and the centre fit stays the one the user's view was based on.
KeptView keepView(Scene& scene);
void restoreView(Scene& scene, const KeptView& kept);

// Where the loaded scene lies in a window of width x height pixels, placed as
// the next frame places it: every vertex inside, some, or none; unknown when
// nothing is loaded, no vertex is finite, or the scene cannot be placed yet
// (centre framing before its first fit). Reads the Solids' vertices, which
// no pass changes; takes scene.mutex for the view.
enum class ScenePlace { unknown, whole, partly, outside };
ScenePlace placeOfScene(Scene& scene, double width, double height);

// Whether a reload that put the kept view back must fit the new scene anew,
// as Show All does: it no longer fits the window although the old one did,
// or none of it is left in the window. A view the user had zoomed into a
// part of the model stays.
bool reloadNeedsRefit(ScenePlace before, ScenePlace after);

}  // namespace prismet
