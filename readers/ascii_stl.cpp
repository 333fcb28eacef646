// ASCII STL detection by the file's first bytes, and the load.
#include "readers/ascii_stl.h"

#include <cstdint>
#include <cstring>
#include <string_view>

#include "readers/ascii_stl_convert.h"
#include "readers/ascii_stl_weld.h"
#include "readers/c_file.h"
#include "readers/c_text_scan.h"
#include "readers/stl_read.h"

namespace prismet {

namespace {

// What the first 84 bytes (a binary header and its count) say about a file.
struct StlSample {
    bool solidWord = false;     // the first word is "solid", in any case
    bool lineEnd = false;       // a LF or a lone CR among the first 80 bytes
    bool binaryLayout = false;  // the size is exactly 84 + 50 x the count at bytes 80..83
};

StlSample sampleOf(const ModelSource& source) {
    char bytes[kStlPrefixSize];
    const std::size_t n = source.readAt(bytes, sizeof bytes, 0);
    const std::uintmax_t size = source.size();
    std::string_view sample(bytes, n);
    StlSample result;
    const std::string_view head = sample.substr(0, kStlHeaderSize);
    result.lineEnd = head.find('\n') != std::string_view::npos || head.find('\r') != std::string_view::npos;
    if (sample.starts_with(kUtf8ByteOrderMark)) sample.remove_prefix(kUtf8ByteOrderMark.size());
    std::size_t wordEnd = 0;
    result.solidWord = equalsIgnoringCase(firstWord(sample, wordEnd), "solid");

    if (n == kStlPrefixSize) {
        std::int32_t count = 0;
        std::memcpy(&count, bytes + kStlHeaderSize, sizeof count);
        const std::int64_t expected = kStlPrefixSize + std::int64_t{50} * count;
        // A binary header may well start with "solid" and hold a line feed;
        // a size that matches the records settles it.
        result.binaryLayout = count >= 0 && static_cast<std::uintmax_t>(expected) == size;
    }
    return result;
}

}  // namespace

AsciiStlCheck isAsciiStl(const std::string& path) { return isAsciiStl(ModelSource(path)); }

AsciiStlCheck isAsciiStl(const ModelSource& source) {
    if (!source.isOpen()) return AsciiStlCheck::cannotOpen;
    if (!source.regular()) return AsciiStlCheck::notAscii;  // the binary reader refuses it with a read error
    const StlSample sample = sampleOf(source);
    return sample.solidWord && sample.lineEnd && !sample.binaryLayout ? AsciiStlCheck::ascii
                                                                      : AsciiStlCheck::notAscii;
}

LoadResult readAsciiStl(const std::string& path, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    return readAsciiStl(ModelSource(path), solid);
}

LoadResult readAsciiStl(const ModelSource& source, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    if (!source.isOpen()) {
        return refusedBecause(kErrOpen, LoadStatus::cannotOpen, source.name(),
                              cannotOpenCause(source.openError()));
    }
    if (!source.regular()) return readBinaryStl(source, solid);
    const StlSample sample = sampleOf(source);
    if (sample.binaryLayout || (!sample.solidWord && !sample.lineEnd)) return readBinaryStl(source, solid);

    return weldAsciiStl(source, *solid);
}

}  // namespace prismet
