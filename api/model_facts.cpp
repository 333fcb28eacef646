// A Model's counts, bounds and surface figures.
#include "api/model_access.h"
#include "model/mesh_facts.h"
#include "prismet/facts.h"

namespace prismet {

// Joins two sources: counts, bounds and beam figures are copied from the Solid, while size, area,
// volume and the edge figures come from measureMesh.
ModelFacts measureModel(const Model& model) {
    ModelFacts facts;
    const std::shared_ptr<const Solid>& solid = ModelAccess::solidOf(model);
    // Stands in for the null Solid of an empty Model. As a named object it lets the choice below
    // bind a reference to either Solid without a copy.
    const Solid empty;
    const Solid& s = solid ? *solid : empty;
    const MeshFacts mesh = measureMesh(s);
    facts.facets = s.facetCount;
    facts.vertices = s.vertexCount;
    facts.min = s.boundsMin;
    facts.max = s.boundsMax;
    facts.size = mesh.size;
    facts.area = mesh.area;
    facts.volume = mesh.volume;
    facts.zeroAreaFacets = mesh.zeroAreaFacets;
    facts.edgesCounted = mesh.edgesCounted;
    facts.closed = mesh.closed;
    facts.edges = mesh.edges;
    facts.openEdges = mesh.openEdges;
    facts.nonmanifoldEdges = mesh.nonmanifoldEdges;
    facts.misorientedEdges = mesh.misorientedEdges;
    facts.beams = s.beamCount;
    facts.beamFacets = s.beamFacetCount;
    return facts;
}

}  // namespace prismet
