// One model load as the load thread performs it, without the waiting and the
// status texts: load, show what the load has to say, mark the support model.
#pragma once

#include <string>

#include "scene/scene.h"
#include "session/load_message.h"

namespace prismet {

// Loads `path` into the next slot and shows at most one box: the reader's
// problem (an error, or a note about a partial model) when it names one,
// else on failure the open-error box with the path; the box names the file
// as `naming` says. Afterwards currentSolid is 0, and when the load made
// solidCount 2 the Solid in slot 1 is drawn as the support. Returns
// loadModel's status.
LoadStatus performLoad(Scene& scene, const std::string& path, FileNaming naming = FileNaming::asGiven);

}  // namespace prismet
