// One model load as the load thread performs it, without the waiting and the
// status texts: load, report a failure once more with the path, mark the
// support model.
#pragma once

#include <string>

#include "scene/scene.h"

namespace prismet {

// Loads `path` into the next slot; on failure shows the open-error box with
// the path after whatever the reader showed. Afterwards currentSolid is 0,
// and when the load made solidCount 2 the Solid in slot 1 is drawn as the
// support. Returns loadModel's result.
int performLoad(Scene& scene, const std::string& path);

}  // namespace prismet
