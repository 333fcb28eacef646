// One model load as the load thread performs it, without the waiting and the
// status texts: read, hand the Solids over, show what the load has to say.
#pragma once

#include <string>

#include "scene/scene.h"
#include "session/load_message.h"

namespace prismet {

// Reads `path` for the next slot, hands the Solids to the scene, and then
// shows at most one box: the reader's problem (an error, or a note about a
// partial model) when it names one, else on failure the open-error box with
// the path; the box names the file as `naming` says. The hand-over also sets
// currentSolid to 0 and, when it made solidCount 2, draws the Solid in slot
// 1 as the support. Returns the load's status.
LoadStatus performLoad(Scene& scene, const std::string& path, FileNaming naming = FileNaming::asGiven);

}  // namespace prismet
