// Drawing models into numpy arrays, thumbnails and PNG files.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <memory>
#include <utility>
#include <vector>

#include "prismet/image.h"
#include "prismet/render.h"
#include "prismet/thumbnail.h"
#include "python/py_model.h"

namespace prismet::python {

namespace {

// The picture's own pixels as an H x W x channels array, without a copy: the
// array's base owns them.
py::array arrayOf(Image&& image) {
    // Moving the vector to the heap keeps its buffer at one address after the Image is gone.
    auto pixels = std::make_unique<std::vector<std::uint8_t>>(std::move(image.pixels));
    std::uint8_t* data = pixels->data();
    // Until the capsule exists the unique_ptr still owns the vector, so a throw here frees it.
    // Releasing it afterwards leaves one owner, whose deleter runs when the last array over the
    // pixels goes.
    py::capsule owner(pixels.get(), [](void* p) { delete static_cast<std::vector<std::uint8_t>*>(p); });
    static_cast<void>(pixels.release());  // the capsule owns them now
    // No strides are given, so rows are packed in C order: in a picture 640 wide with 3 channels,
    // row 1, column 2 starts at byte (640 + 2) x 3 = 1926.
    return py::array_t<std::uint8_t>(
        {static_cast<py::ssize_t>(image.height), static_cast<py::ssize_t>(image.width),
         static_cast<py::ssize_t>(image.channels)},
        data, owner);
}

std::vector<Model> modelsOf(const std::vector<std::shared_ptr<PyModel>>& models) {
    std::vector<Model> list;
    list.reserve(models.size());
    // None in the Python list arrives as a null pointer and becomes an empty Model, so the later
    // models keep their positions.
    for (const auto& m : models) list.push_back(m ? m->model : Model{});
    return list;
}

// bindRender fills this by position, so the order of the fields must match its braces. Many
// neighbours are strings, and two of them swapped would still compile.
struct Scene {
    std::vector<std::shared_ptr<PyModel>> models;
    int width = 640;
    int height = 480;
    std::string view;
    std::optional<std::array<int, 3>> angles;
    std::string light;
    std::string surfaces;
    std::string edges;
    std::string axes;
    std::string framing;
    std::optional<double> zoom;
    std::array<float, 2> pan{};
    int antialias = 1;
    int threads = 0;
    std::string up;
    bool problems = false;
    std::string section;      // "AXIS=AT", empty: none
    std::string sectionKeep;  // below (also empty) or above
};

// The words are prismet-render's; empty ones keep its defaults.
py::array render(const Scene& s) {
    SceneOptions options;
    options.models = modelsOf(s.models);
    options.up = s.up;
    options.view = s.view;
    if (s.angles) options.orientation = Orientation{(*s.angles)[0], (*s.angles)[1], (*s.angles)[2]};
    // An empty word here would overwrite the default that SceneOptions brings, so it is skipped;
    // framing is treated alike, while the other words are passed on even when empty.
    if (!s.light.empty()) options.light = s.light;
    options.surfaces = s.surfaces;
    options.edges = s.edges;
    options.axes = s.axes;
    if (!s.framing.empty()) options.framing = s.framing;
    options.zoom = s.zoom;
    options.panX = s.pan[0];
    options.panY = s.pan[1];
    options.width = s.width;
    options.height = s.height;
    options.antialias = s.antialias;
    options.threads = s.threads;
    options.problems = s.problems;
    // The section words are checked before any drawing starts, and sectionKeep is looked at only
    // when a section is given.
    if (!s.section.empty()) {
        SectionOptions section;
        if (!parseSection(s.section, section)) {
            throw py::value_error("section needs AXIS=AT with AXIS x, y, z or view and AT a number, not '" +
                                  s.section + "'");
        }
        if (!s.sectionKeep.empty() && s.sectionKeep != "below" && s.sectionKeep != "above") {
            throw py::value_error("section_keep takes below or above, not '" + s.sectionKeep + "'");
        }
        // Empty and "below" both give false here; the check above has turned away other words.
        section.keepAbove = s.sectionKeep == "above";
        options.section = section;
    }
    RenderResult result;
    {
        // The options hold their own Model objects and strings, so drawing needs no Python object
        // and other threads can run.
        py::gil_scoped_release unlocked;
        result = renderImage(options);
    }
    // A problem with the request becomes ValueError, a failure while drawing RuntimeError. Both
    // are raised after the block, with the interpreter lock held again.
    if (result.problem) throw py::value_error(result.problem.message);
    if (!result.failure.empty()) throw std::runtime_error("the picture cannot be drawn: " + result.failure);
    return arrayOf(std::move(result.image));
}

// None when nothing at all was drawn.
py::object thumbnail(const std::vector<std::shared_ptr<PyModel>>& models, int size, int samples,
                     const std::string& up) {
    const std::vector<Model> list = modelsOf(models);
    ThumbnailResult result;
    {
        py::gil_scoped_release unlocked;
        result = makeThumbnail(list, size, samples, up);
    }
    if (result.problem) throw py::value_error(result.problem.message);
    if (!result.failure.empty()) throw std::runtime_error("the thumbnail cannot be drawn: " + result.failure);
    // Tested after the problem and the failure, so None stands for a run without error that left
    // no picture.
    if (result.image.empty()) return py::none();
    return arrayOf(std::move(result.image));
}

// The package checked the array: H x W x 3 or 4, uint8, C order. Returns the
// reason it could not be written, or None.
py::object savePng(const py::array_t<std::uint8_t, py::array::c_style>& pixels, const std::string& path) {
    Image image;
    // Numpy puts rows first: shape (480, 640, 3) means height 480 and width 640.
    image.height = static_cast<int>(pixels.shape(0));
    image.width = static_cast<int>(pixels.shape(1));
    image.channels = static_cast<int>(pixels.shape(2));
    // Copies size() bytes, 480 x 640 x 3 = 921600 in that case, in one run, which relies on the C
    // order the parameter type asks for. The copy also lets Python change the array while the file
    // is being written.
    image.pixels.assign(pixels.data(), pixels.data() + pixels.size());
    std::string error;
    bool written = false;
    {
        py::gil_scoped_release unlocked;
        written = writePngFile(image, path, &error);
    }
    // Both branches are spelled as py::object because the conditional needs one common type. The
    // error goes through fsText so that bytes that are not UTF-8 still decode.
    return written ? py::object(py::none()) : py::object(fsText(error));
}

}  // namespace

void bindRender(py::module_& m) {
    m.def(
        "_render",
        [](std::vector<std::shared_ptr<PyModel>> models, int width, int height, std::string view,
           std::optional<std::array<int, 3>> angles, std::string light, std::string surfaces,
           std::string edges, std::string axes, std::string framing, std::optional<double> zoom,
           std::array<float, 2> pan, int antialias, int threads, std::string up, bool problems,
           std::string section, std::string sectionKeep) {
            // The order here is that of Scene's fields, not of their names; a new option has to go
            // in at the same place in the struct, the lambda's parameters and the py::arg list.
            return render(Scene{std::move(models), width, height, std::move(view), angles, std::move(light),
                                std::move(surfaces), std::move(edges), std::move(axes), std::move(framing),
                                zoom, pan, antialias, threads, std::move(up), problems, std::move(section),
                                std::move(sectionKeep)});
        },
        py::arg("models"), py::arg("width"), py::arg("height"), py::arg("view"), py::arg("angles"),
        py::arg("light"), py::arg("surfaces"), py::arg("edges"), py::arg("axes"), py::arg("framing"),
        py::arg("zoom"), py::arg("pan"), py::arg("antialias"), py::arg("threads"), py::arg("up"),
        py::arg("problems"), py::arg("section"), py::arg("section_keep"));
    // No argument has a default, here or in _render, so the caller must pass each one.
    m.def("_thumbnail", &thumbnail, py::arg("models"), py::arg("size"), py::arg("samples"), py::arg("up"));
    m.def("_save_png", &savePng, py::arg("pixels"), py::arg("path"));
}

}  // namespace prismet::python
