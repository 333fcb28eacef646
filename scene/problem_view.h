// Turning a view to a mesh problem: where the first fault of each kind lies,
// and the angles, zoom and pan that show it facing the viewer in the middle
// of the window.
#pragma once

#include <array>
#include <cstdint>

#include "model/mesh_problems.h"
#include "model/solid.h"
#include "model/solid_table.h"
#include "model/vec3d.h"
#include "model/view_state.h"
#include "scene/framing.h"

namespace prismet {

enum class ProblemKind : std::uint8_t { openEdge, nonmanifoldEdge, misorientedEdge, zeroAreaFacet };
inline constexpr int kProblemKinds = 4;

// One place of a fault, in model coordinates: the middle of the edge or of
// the facet, the direction a facet there faces (zero when no facet there has
// an area), and the length of the edge or the facet's longest side (for a
// facet shrunk to a point, that of the neighbour it takes its direction from).
struct ProblemPlace {
    bool found = false;
    Vec3d point{};
    Vec3d normal{};
    double size = 0;
};
using ProblemPlaces = std::array<ProblemPlace, kProblemKinds>;

// The first place of each kind of `problems` (findMeshProblems of `solid`),
// in the list's order: edges in increasing vertex order, facets by index.
// One pass over the facets; a kind without faults stays not found.
ProblemPlaces firstProblemPlaces(const Solid& solid, const MeshProblems& problems);

// What a view turned to a place is.
struct PlaceView {
    ViewAngles angles{};  // the roll of the current angles kept
    float zoom = 1;
    Vec3f panOffset{};
    CentreFit fit{};  // centre framing: the scene measured from `angles`
};

// The view that shows `place` in the middle of a w x h window: whole-degree
// angles that turn the place's facet most nearly toward the viewer (the
// current ones for a place without a direction), the zoom raised so that the
// place spans at least a tenth of the window's smaller side (at most
// kMostPlaceZoom, never below `view`'s zoom), and the pan that puts the
// place at the window's middle, in `framing`'s mapping. `solids` are the
// scene's shown Solids (centre framing measures them from the new angles).
PlaceView viewOfPlace(const SolidList& solids, const ViewState& view, Framing framing,
                      const ViewAngles& current, const ProblemPlace& place, double w, double h);

inline constexpr float kMostPlaceZoom = 20.0f;

}  // namespace prismet
