// The size typed into Save Picture's dialog: "WIDTH x HEIGHT" in pixels,
// bounded as prismet-render's --size is.
#pragma once

#include <string>
#include <string_view>

namespace prismet {

enum class PictureSizeError { none, malformed, empty, tooLarge };

struct PictureSize {
    int width = 0;
    int height = 0;
    PictureSizeError error = PictureSizeError::none;
};

// Accepts two whole numbers with "x", "X", "×" or "*" between them and spaces
// around either; anything else is malformed. 0 in either direction is empty,
// more than kMaxWindowWidth x kMaxWindowHeight too large.
PictureSize parsePictureSize(std::string_view text);

std::string pictureSizeText(int width, int height);

}  // namespace prismet
