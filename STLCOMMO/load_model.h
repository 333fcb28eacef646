// loadModel: the single entry point that reads a model file into the next
// slot of the SolidTable.
#pragma once

#include <string>

namespace prismet {

enum class ModelFormat { binary, ascii, text, wavefront };

// The reader the load dispatch picks for a file: for .OBJ (any case) the
// content decides between the 0-based text list and Wavefront, otherwise
// between ASCII and binary STL.
ModelFormat modelFormatOf(const std::string& path);

// 0 on success, 2 when the table is full, otherwise the reader's error.
// Runs on the LoadThread, one load at a time.
int loadModel(const std::string& path);

}  // namespace prismet
