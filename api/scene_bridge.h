// How Solids leave a load and enter a Scene: the one place that knows how the
// Scene's table holds its Solids.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "model/load_problem.h"
#include "model/model_format.h"
#include "model/solid.h"
#include "scene/scene.h"

namespace prismet {

struct LoadedSolids {
    LoadResult result;
    ModelFormat format = ModelFormat::binary;
    std::shared_ptr<const Solid> model;    // prepared, even after a failure (then usually empty)
    std::shared_ptr<const Solid> support;  // a 3MF package's support objects, when separated
};

// Loads `path` as the viewer loads a file: into the first slot of an empty
// table, where a 3MF package's support objects go to a slot of their own
// (`separateSupport`), or else into a later slot, where they stay in the model.
LoadedSolids loadSolids(const std::string& path, bool separateSupport);

// Puts `solids` into the empty `scene` as loads of them in that order would
// have: slot by slot, each merged into the scene bounds as it is counted, the
// second drawn as the support. A null entry is an empty Solid.
void placeSolids(Scene& scene, const std::vector<std::shared_ptr<const Solid>>& solids);

// The facets of the Solids in the scene.
long long sceneFacetCount(Scene& scene);

}  // namespace prismet
