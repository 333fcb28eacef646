// Thumbnails: the iso view of a model, smooth and without arrows, its
// background transparent.
#include "prismet/thumbnail.h"

namespace prismet {

SceneOptions thumbnailOptions(int size, int samples, const std::string& up) {
    SceneOptions options;
    options.up = up;
    options.width = size;
    options.height = size;
    options.view = "izo";
    options.axes = "off";        // the arrows tell nothing about the file
    options.surfaces = "phong";  // smooth, as a picture of a file looks best
    options.antialias = samples;
    return options;
}

ThumbnailResult makeThumbnail(const std::vector<Model>& models, int size, int samples,
                              const std::string& up) {
    SceneOptions options = thumbnailOptions(size, samples, up);
    options.models = models;
    ThumbnailResult result;
    Renderer renderer;
    result.problem = renderer.setScene(options);
    if (result.problem) return result;
    if (!renderer.draw()) {
        result.failure = renderer.failure();
        return result;
    }
    Image covered = renderer.coveredImage();
    bool anyCovered = false;
    for (std::size_t alpha = 3; alpha < covered.pixels.size() && !anyCovered; alpha += 4)
        anyCovered = covered.pixels[alpha] != 0;
    if (anyCovered) result.image = std::move(covered);
    return result;
}

}  // namespace prismet
