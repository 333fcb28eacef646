// STUB: replaced by the binary reader.
#include "STLCOMMO/stl_read.h"
namespace prismet {
int readBinaryStl(const std::string&, Solid*) { return kStlCannotOpen; }
void facetNormal(StlFacetRecord&) {}
int weldFacets(Solid&, StlFacetRecord*, bool) { return kStlNoMemory; }
}  // namespace prismet
