// The Python Model: a library Model with what its file said about it.
#pragma once

#include <pybind11/pybind11.h>

#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "prismet/facts.h"
#include "prismet/model.h"

namespace prismet::python {

namespace py = pybind11;

struct PyModel {
    Model model;
    std::string format;  // the --info word; empty for a model made from arrays
    // A 3MF's support objects; its facts are those of the file's "support" entry.
    std::shared_ptr<PyModel> support;
    bool isSupport = false;
    std::string problem;  // why only part of the file was read; empty when read whole

    // Measured once, on first use, by whichever thread asks first.
    std::mutex factsMutex;
    std::optional<ModelFacts> facts;
    ModelFacts measured();
};

// Text from the library (paths, messages) as Python text: bytes that are not
// UTF-8 come through as the file system encoding's escapes, as os.fsdecode does.
py::str fsText(const std::string& text);

void bindModel(py::module_& m);
void bindRender(py::module_& m);

}  // namespace prismet::python
