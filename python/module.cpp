// The compiled part of the Python package prismet: prismet._prismet.
#include <pybind11/pybind11.h>

#include "prismet/render.h"
#include "prismet/thumbnail.h"
#include "python/py_model.h"

// Fills the module when Python imports it, registering the Model class before the drawing
// functions that take it, so their signatures can name it, then copying the library's limits in as
// plain attributes.
PYBIND11_MODULE(_prismet, m) {
    m.doc() = "Prismet's library for Python: the compiled calls under the package prismet.";
    prismet::python::bindModel(m);
    prismet::python::bindRender(m);
    m.attr("MAX_IMAGE_WIDTH") = prismet::kMaxImageWidth;
    m.attr("MAX_IMAGE_HEIGHT") = prismet::kMaxImageHeight;
    m.attr("MAX_ANTIALIAS") = prismet::kMaxAntialias;
    m.attr("MAX_SCENE_MODELS") = prismet::kMaxSceneModels;
    m.attr("THUMBNAIL_SAMPLES") = prismet::kThumbnailSamples;
}
