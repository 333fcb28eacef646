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

// `size` is the size of the regular file being sampled.
StlSample sampleOf(std::FILE* file, std::uintmax_t size) {
    char bytes[kStlPrefixSize];
    const std::size_t n = std::fread(bytes, 1, sizeof bytes, file);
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

int isAsciiStl(const std::string& path) {
    const FileToRead opened = openToRead(path);
    if (!opened.file) return 2;
    if (!opened.regular) return 0;  // the binary reader refuses it with a read error
    const StlSample sample = sampleOf(opened.file.get(), opened.size);
    return sample.solidWord && sample.lineEnd && !sample.binaryLayout ? 1 : 0;
}

LoadResult readAsciiStl(const std::string& path, Solid* solid) {
    if (solid == nullptr) return {1, {}};
    StlSample sample;
    {
        const FileToRead opened = openToRead(path);
        if (!opened.file) return refusedBecause(kErrOpen, 2, path, openCause(opened));
        if (!opened.regular) return readBinaryStl(path, solid);
        sample = sampleOf(opened.file.get(), opened.size);
    }
    if (sample.binaryLayout || (!sample.solidWord && !sample.lineEnd)) return readBinaryStl(path, solid);

    return weldAsciiStl(path, *solid);
}

}  // namespace prismet
