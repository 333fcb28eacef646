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

// Save Picture and Copy Picture draw kPictureSamples x kPictureSamples
// samples per pixel (anti-aliased: smooth edges at a cost the user waits
// for once), fewer where the drawing would exceed the largest window or
// kPictureSampleBudget samples (about 1 GB of buffers), none at all for the
// largest pictures.
inline constexpr int kPictureSamples = 4;
inline constexpr long long kPictureSampleBudget = 8192LL * 8192;

// The samples a picture of width x height gets.
int pictureSamples(int width, int height);

}  // namespace prismet
