// Release of a Solid's arrays.
#include "model/solid.h"

#include "model/shading_mesh.h"

namespace prismet {

// Source path, header, format, unit and bounds keep their values.
void release(Solid& solid) {
    solid.facets.reset();
    solid.vertices.reset();
    // Derived from the two arrays just freed, so stale without them.
    solid.shading.reset();
    solid.vertexCount = 0;
    solid.facetCount = 0;
    solid.warnings.clear();
    solid.beamCount = 0;
    solid.beamFacetCount = 0;
    solid.colourRole = kRoleReleased;
}

}  // namespace prismet
