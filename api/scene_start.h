// What a scene's options make of its records before any model is placed:
// the settings block, view state, angles, light and framing.
#pragma once

#include "api/settings_access.h"
#include "model/solid.h"
#include "prismet/render.h"
#include "render/render_options.h"
#include "scene/framing.h"

namespace prismet {

struct SceneStart {
    SettingsRecords records;
    Vec3f light{};
    Framing framing = Framing::origin;
    SectionView section;
};

// Starts from the options' saved settings and applies their words in the
// order of SceneField; the first option that cannot be drawn is the answer,
// and `start` is then incomplete.
SceneProblem startScene(const SceneOptions& options, SceneStart& start);

}  // namespace prismet
