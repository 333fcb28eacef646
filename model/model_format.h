// The file formats a model is read from.
#pragma once

namespace prismet {

// binary and ascii STL, the 0-based vertex/facet text list (.obj), Wavefront
// .obj and a 3MF package.
enum class ModelFormat { binary, ascii, text, wavefront, threeMf };

}  // namespace prismet
