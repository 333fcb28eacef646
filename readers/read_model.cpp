// The load dispatch's reader choice, read from the one open file.
#include "readers/read_model.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "readers/ascii_stl.h"
#include "readers/stl_read.h"
#include "readers/three_mf_read.h"
#include "readers/vertex_face_text.h"
#include "readers/wavefront_obj.h"

namespace prismet {

namespace {

// The cast to unsigned char matters: toupper is undefined for negative char values. "part.3mf"
// gives ".3MF", and a name without an extension gives an empty string, which modelFormatOf treats
// as STL.
std::string upperExtension(const std::string& path) {
    std::string ext = std::filesystem::path(path).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return ext;
}

LoadResult readWithReaderOf(ModelFormat format, const ModelSource& source, Solid* solid, Solid* support) {
    switch (format) {
        case ModelFormat::text:
            return readVertexFaceText(source, solid);
        case ModelFormat::wavefront:
            return readWavefrontObj(source, solid);
        case ModelFormat::ascii:
            return readAsciiStl(source, solid);
        case ModelFormat::binary:
            return readBinaryStl(source, solid);
        case ModelFormat::threeMf:
            // Only this reader is given the support Solid; for the other formats it gets no
            // geometry here.
            return readThreeMf(source, solid, support);
    }
    return readBinaryStl(source, solid);
}

}  // namespace

ModelFormat modelFormatOf(const std::string& path) {
    // The name alone settles a 3MF package: no need to open it.
    if (upperExtension(path) == ".3MF") return ModelFormat::threeMf;
    // This source closes again once the format is known, so a later read by path opens the file
    // anew; readModel uses the other overload to check and read one open file.
    return modelFormatOf(ModelSource(path));
}

ModelFormat modelFormatOf(const ModelSource& source) {
    const std::string ext = upperExtension(source.name());
    if (ext == ".OBJ") return isWavefrontObj(source) ? ModelFormat::wavefront : ModelFormat::text;
    if (ext == ".3MF") return ModelFormat::threeMf;
    // Every answer except a definite notAscii goes to the ASCII reader.
    return isAsciiStl(source) != AsciiStlCheck::notAscii ? ModelFormat::ascii : ModelFormat::binary;
}

LoadResult readModel(const ModelSource& source, Solid* solid, Solid* support) {
    const ModelFormat format = modelFormatOf(source);
    // Unlike support, solid is used without a null check, so callers must pass one.
    solid->format = format;
    if (support != nullptr) support->format = format;
    return readWithReaderOf(format, source, solid, support);
}

}  // namespace prismet
