// STUB: replaced by the text reader.
#include "STLCOMMO/vertex_face_text.h"
namespace prismet {
int readVertexFaceText(const std::string&, Solid*) { return 1; }
}  // namespace prismet
