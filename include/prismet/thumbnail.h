// Thumbnails: the small picture a file manager shows for a model file.
#pragma once

#include <string>
#include <vector>

#include "prismet/export.h"
#include "prismet/image.h"
#include "prismet/model.h"
#include "prismet/render.h"

namespace prismet {

// Samples per pixel in each direction that a thumbnail is drawn with unless
// told otherwise.
inline constexpr int kThumbnailSamples = 4;

// How a thumbnail of `size` x `size` pixels is drawn: the iso view with `up`
// as SceneOptions::up (empty: z), centre framing, smooth (Phong) surfaces, no
// axis arrows, `samples` x `samples` samples per pixel. The models are left
// empty.
PRISMET_API SceneOptions thumbnailOptions(int size, int samples = kThumbnailSamples,
                                          const std::string& up = {});

struct ThumbnailResult {
    // RGBA, alpha the share of each pixel something covers; empty when
    // nothing at all was drawn, or on a problem or failure.
    Image image;
    SceneProblem problem;
    std::string failure;  // the frame could not be drawn: why
};

// Draws `models` (the model, then its support) as thumbnailOptions says.
PRISMET_API ThumbnailResult makeThumbnail(const std::vector<Model>& models, int size,
                                          int samples = kThumbnailSamples, const std::string& up = {});

}  // namespace prismet
