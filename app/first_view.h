// The view a newly opened model is shown in: centre framing shows it from
// the Izo direction of the chosen up axis (as thumbnails do), fitted, unless
// the user keeps the last view; origin framing keeps the angles as it always
// has.
#pragma once

#include "model/view_state.h"
#include "scene/scene.h"
#include "scene/up_axis.h"

namespace prismet {

// After a model (not its support, not a reload) has loaded: the angles of
// the standard view Izo of `up` in centre framing when `openInLastView` is
// false, and a new centre fit either way. Under scene.mutex; returns the
// angles for the scroll bars. The caller asks for the frame.
ViewAngles showOpenedModel(Scene& scene, bool openInLastView, UpAxis up = UpAxis::z);

}  // namespace prismet
