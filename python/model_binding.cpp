// prismet._prismet.Model and reading models: files, or numpy arrays.
#include <pybind11/numpy.h>
#include <pybind11/stl.h>

#include <array>
#include <utility>

#include "python/py_model.h"

namespace prismet::python {

namespace {

// Turns a library mesh into the Python class Model and offers two functions that make one, from a
// path or from two numpy arrays. Both do their long work with the interpreter lock released, build
// the PyModel once it is held again, and return a pair of model and problem. The array properties
// look straight into the mesh's memory and hold the Python object as their base, so the mesh must
// stay unchanged once handed out. Facts are measured on first request and cached in the PyModel,
// then copied into a new dict for each caller.
static_assert(sizeof(std::array<float, 3>) == 12, "vertices are packed x, y, z triples");

py::array readOnly(py::array array) {
    array.attr("setflags")(py::arg("write") = false);
    return array;
}

// The vertices where the Model keeps them; the array's base is the Python
// Model, which keeps the mesh alive.
py::array verticesOf(const py::object& self) {
    const auto& model = self.cast<const PyModel&>().model;
    const auto vertices = model.vertices();
    // An empty mesh has no first vertex to take an address from, so it gets a fresh array whose 0
    // x 3 shape still has two dimensions.
    if (vertices.empty()) return readOnly(py::array_t<float>(std::vector<py::ssize_t>{0, 3}));
    // Rows lie 12 bytes apart and numbers 4, so z of vertex 2 is at byte 2 x 12 + 2 x 4 = 32.
    // Passing self as the base makes pybind11 refer to this memory; without a base it would copy
    // it.
    return readOnly(py::array(py::dtype::of<float>(),
                              {static_cast<py::ssize_t>(vertices.size()), py::ssize_t{3}},
                              {py::ssize_t{12}, py::ssize_t{4}}, vertices.data()->data(), self));
}

// The triangles' corners inside the Model's facets: a strided view.
py::array facesOf(const py::object& self) {
    const TriangleCorners corners = self.cast<const PyModel&>().model.triangleCorners();
    if (corners.count == 0) return readOnly(py::array_t<std::uint32_t>(std::vector<py::ssize_t>{0, 3}));
    // Corner j of triangle i is read at i x strideBytes + j x 4 bytes past corners.first, so the
    // three indices of a facet must lie side by side.
    return readOnly(
        py::array(py::dtype::of<std::uint32_t>(), {static_cast<py::ssize_t>(corners.count), py::ssize_t{3}},
                  {static_cast<py::ssize_t>(corners.strideBytes), py::ssize_t{4}}, corners.first, self));
}

py::object textOrNone(const std::string& text) {
    return text.empty() ? py::object(py::none()) : fsText(text);
}

// Widening to double keeps the float's exact value, so a stored 0.1f shows in Python as
// 0.10000000149011612.
py::list floats(const auto& values) {
    py::list list;
    for (const auto v : values) list.append(static_cast<double>(v));
    return list;
}

// The keys and values prismet-render --info --json gives a model.
void putSolid(py::dict& d, const ModelFacts& f) {
    d["facets"] = f.facets;
    d["vertices"] = f.vertices;
    // Without vertices there is no extent, and the three keys are left out rather than set to
    // zeros.
    if (f.vertices > 0) {
        d["min"] = floats(f.min);
        d["max"] = floats(f.max);
        d["size"] = floats(f.size);
    }
    d["area"] = f.area;
    d["volume"] = f.volume;
    d["zero_area_facets"] = f.zeroAreaFacets;
    // A missing "closed" means the edges were not counted, which differs from a mesh found to be
    // open.
    if (f.edgesCounted) {
        d["closed"] = f.closed;
        d["edges"] = f.edges;
        d["open_edges"] = f.openEdges;
        d["nonmanifold_edges"] = f.nonmanifoldEdges;
        d["misoriented_edges"] = f.misorientedEdges;
    }
    if (f.beams > 0) {
        d["beams"] = f.beams;
        d["beam_facets"] = f.beamFacets;
    }
}

// Takes the PyModel non-const because measured() fills its cache.
py::dict factsOf(PyModel& m) {
    const ModelFacts facts = m.measured();
    py::dict d;
    putSolid(d, facts);
    // A support model's facts end here, which keeps the nested "support" dict to the keys of
    // putSolid.
    if (m.isSupport) return d;
    if (m.format == "3mf") d["unit"] = fsText(m.model.unit());
    if (m.support) {
        py::dict support;
        // Goes through the support's own cache, so asking for model.support.facts later does not
        // measure it again.
        putSolid(support, m.support->measured());
        d["support"] = support;
    }
    if (!m.model.warnings().empty()) {
        py::list warnings;
        for (const std::string& w : m.model.warnings()) warnings.append(fsText(w));
        d["warnings"] = warnings;
    }
    return d;
}

py::tuple corner(const std::array<float, 3>& v) { return py::make_tuple(v[0], v[1], v[2]); }

// (Model or None, None or (message, path, cause)): the package raises.
py::tuple load(const std::string& path) {
    ModelFile file;
    {
        // Other Python threads run while the file is read; nothing in this block may touch a
        // Python object.
        py::gil_scoped_release unlocked;
        file = loadModelFile(path);
    }
    py::object problem = py::none();
    if (file.problem) {
        problem = py::make_tuple(fsText(file.problem->message), fsText(file.problem->path),
                                 fsText(file.problem->cause));
    }
    // A problem alone does not mean failure: a partly read file returns both a model and a
    // problem, a refused one None and the problem.
    if (!file.loaded) return py::make_tuple(py::none(), problem);
    auto model = std::make_shared<PyModel>();
    model->model = std::move(file.model);
    model->format = formatWord(file.format);
    // The model keeps just the message; path and cause travel in the returned tuple.
    if (file.problem) model->problem = file.problem->message;
    if (file.support) {
        model->support = std::make_shared<PyModel>();
        model->support->model = std::move(*file.support);
        model->support->format = model->format;
        // Tells factsOf to stop after the mesh's own keys.
        model->support->isSupport = true;
    }
    return py::make_tuple(model, problem);
}

using Vertices = py::array_t<float, py::array::c_style>;
using Indices = py::array_t<std::uint32_t, py::array::c_style>;

// (Model or None, the library's message): the package checked the shapes and
// converted the types.
py::tuple fromArrays(const Vertices& vertices, const Indices& faces) {
    ArrayModel made;
    {
        py::gil_scoped_release unlocked;
        // Both spans point into the numpy buffers, which the arguments keep alive during the call.
        // size() counts numbers, not rows: a 4 x 3 array passes 12.
        made = modelFromArrays({vertices.data(), static_cast<std::size_t>(vertices.size())},
                               {faces.data(), static_cast<std::size_t>(faces.size())});
    }
    if (made.problem != ArrayProblem::none) return py::make_tuple(py::none(), made.message);
    auto model = std::make_shared<PyModel>();
    // Format and problem stay empty, which the properties show as None.
    model->model = std::move(made.model);
    return py::make_tuple(model, py::none());
}

}  // namespace

ModelFacts PyModel::measured() {
    // The interpreter lock goes before the mutex is taken, and comes back after the mutex is
    // freed, since locals are destroyed in reverse order. Swapped, a thread could hold the mutex
    // while waiting for the interpreter, and another hold the interpreter while waiting for the
    // mutex. The caller must hold the interpreter lock.
    py::gil_scoped_release unlocked;
    const std::lock_guard lock(factsMutex);
    // If measuring throws, facts stays empty and the next call tries again.
    if (!facts) facts = measureModel(model);
    return *facts;
}

py::str fsText(const std::string& text) {
    PyObject* decoded = PyUnicode_DecodeFSDefaultAndSize(text.data(), static_cast<Py_ssize_t>(text.size()));
    // A null result means Python has already set its error; this carries it on as the C++
    // exception.
    if (decoded == nullptr) throw py::error_already_set();
    // The decoder returned a new reference, so it is taken over; borrowing it would leak the
    // string.
    return py::reinterpret_steal<py::str>(decoded);
}

void bindModel(py::module_& m) {
    // The holder is a shared_ptr so that Python and a parent's support field can own the same
    // PyModel. No constructor is bound, so Python gets instances from the functions below or from
    // the support property.
    py::class_<PyModel, std::shared_ptr<PyModel>>(m, "Model",
                                                  R"(A triangle mesh, read from a file or made from arrays.

Immutable: vertices and faces are read-only views of the model's own memory,
shared by every thread that draws or measures it.)")
        .def_property_readonly(
            "format", [](const PyModel& p) { return textOrNone(p.format); },
            "The file's format as prismet-render --info names it: 'binary', 'ascii', 'text', "
            "'wavefront' or '3mf'; None for a model made from arrays.")
        .def_property_readonly(
            "unit", [](const PyModel& p) { return textOrNone(p.model.unit()); },
            "A 3MF model's unit ('millimeter', ...); None for the other formats.")
        .def_property_readonly(
            "path", [](const PyModel& p) { return textOrNone(p.model.path()); },
            "The file the model was read from; None for one made from arrays.")
        .def_property_readonly(
            "vertex_count", [](const PyModel& p) { return p.model.vertexCount(); }, "The number of vertices.")
        .def_property_readonly(
            "face_count", [](const PyModel& p) { return p.model.facetCount(); }, "The number of triangles.")
        .def_property_readonly(
            "bounds",
            [](const PyModel& p) {
                return py::make_tuple(corner(p.model.boundsMin()), corner(p.model.boundsMax()));
            },
            "((min x, y, z), (max x, y, z)) over the vertices; both (0, 0, 0) without vertices.")
        .def_property_readonly(
            "facts", &factsOf,
            "The model's facts as a dict: the keys and values prismet-render --info --json "
            "gives the file, without 'path' and 'format'. Measured on first use.")
        .def_property_readonly(
            "support", [](const PyModel& p) { return p.support; },
            "A 3MF package's support objects as a Model of their own; None when there are none.")
        .def_property_readonly(
            "warnings",
            [](const PyModel& p) {
                // Builds a new list on each access, so a caller who changes it leaves the model
                // alone.
                py::list list;
                for (const std::string& w : p.model.warnings()) list.append(fsText(w));
                return list;
            },
            "What the reader noted about a model it read whole but may show incompletely.")
        .def_property_readonly(
            "problem", [](const PyModel& p) { return textOrNone(p.problem); },
            "Why only part of the file could be read; None when it was read whole.")
        .def_property_readonly("vertices", &verticesOf,
                               "The vertices, an N x 3 read-only float32 array over the model's memory.")
        .def_property_readonly(
            "faces", &facesOf,
            "The triangles' vertex indices, an M x 3 read-only uint32 array over the "
            "model's memory (strided: each triangle's record holds more than its corners).")
        .def("__repr__", [](const PyModel& p) {
            // Gives, for example, "<prismet.Model binary, 8 vertices, 12 faces>".
            return "<prismet.Model " + (p.format.empty() ? std::string("from arrays") : p.format) + ", " +
                   std::to_string(p.model.vertexCount()) + " vertices, " +
                   std::to_string(p.model.facetCount()) + " faces>";
        });
    m.def("_load", &load, py::arg("path"));
    m.def("_from_arrays", &fromArrays, py::arg("vertices"), py::arg("faces"));
}

}  // namespace prismet::python
