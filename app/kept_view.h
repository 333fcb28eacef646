// The view a reload keeps: a load of the first Solid resets the shown box,
// the pan and the zoom to the new scene's, and the front end asks for a new
// centre fit; a reload of the same files puts back what the user had.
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

}  // namespace prismet
