// Helpers of the library's tests: the sample models, loading files as
// prismet-render loads its FILE arguments, and pictures compared pixel for
// pixel with the PNG files prismet-render writes.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "prismet/prismet.h"
#include "tests/cli/png_image.h"

namespace prismet::testing {

inline std::string sourcePath(const std::string& relative) {
    return std::string(PRISMET_SOURCE_DIR) + "/" + relative;
}

inline std::string realModel(const std::string& name) {
    return std::string(PRISMET_REAL_MODELS_DIR) + "/" + name;
}

// The first file's support objects apart, every later file whole.
inline std::vector<Model> loadScene(const std::vector<std::string>& paths) {
    std::vector<Model> models;
    for (const std::string& path : paths) {
        ModelFile file = loadModelFile(path, LoadOptions{.separateSupport = models.empty()});
        models.push_back(file.model);
        if (file.support) models.push_back(*file.support);
    }
    return models;
}

// A PNG file's pixels with `channels` (3 or 4); empty when unreadable.
inline Image readPngImage(const std::string& path, int channels) {
    Image image;
    image.channels = channels;
    if (!test::readPngAs(path, channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB, image.width, image.height,
                         image.pixels)) {
        return {};
    }
    return image;
}

// Equal size, channels and every pixel; else where the first difference is.
inline ::testing::AssertionResult samePixels(const Image& actual, const Image& expected) {
    if (actual.width != expected.width || actual.height != expected.height ||
        actual.channels != expected.channels) {
        return ::testing::AssertionFailure()
               << actual.width << 'x' << actual.height << 'x' << actual.channels << " against "
               << expected.width << 'x' << expected.height << 'x' << expected.channels;
    }
    if (actual.pixels.size() != expected.pixels.size()) {
        return ::testing::AssertionFailure() << "the pixel arrays are " << actual.pixels.size() << " and "
                                             << expected.pixels.size() << " bytes";
    }
    int differing = 0;
    int firstX = -1;
    int firstY = -1;
    for (int y = 0; y < actual.height; ++y) {
        for (int x = 0; x < actual.width; ++x) {
            const auto at = (static_cast<std::size_t>(y) * actual.width + x) * actual.channels;
            bool same = true;
            for (int c = 0; c < actual.channels; ++c)
                same = same && actual.pixels[at + c] == expected.pixels[at + c];
            if (same) continue;
            if (differing++ == 0) {
                firstX = x;
                firstY = y;
            }
        }
    }
    if (differing == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << differing << " pixels differ, the first at (" << firstX << ", " << firstY << ")";
}

}  // namespace prismet::testing
