// Text chunks of PNG files: written into encoded bytes, read from a file's head.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace prismet {

using PngTexts = std::vector<std::pair<std::string, std::string>>;

// Inserts a tEXt chunk for each key and value right after the IHDR chunk of
// the PNG in `png`. Keys are 1 to 79 Latin-1 characters, values Latin-1
// without NUL. Returns false, leaving `png` as it was, when `png` does not
// start with a PNG signature and IHDR.
bool addPngTexts(std::vector<std::uint8_t>& png, const PngTexts& texts);

// Reads the tEXt chunks that come before the image data of the PNG file at
// `path`, never the image itself. Returns false when the file cannot be read
// or does not start as a PNG; a chunk whose checksum is wrong is left out.
bool readPngTexts(const std::string& path, std::map<std::string, std::string>& texts);

}  // namespace prismet
