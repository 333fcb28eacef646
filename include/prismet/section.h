// Plane sections of a model: the plane a section cuts along, and the cut's
// figures (its inside's area, its outline's length and loops), as
// prismet-render --section draws and --info --section measures them.
#pragma once

#include <optional>
#include <string>

#include "prismet/export.h"
#include "prismet/model.h"

namespace prismet {

// A plane across x, y or z where that coordinate equals `at`, or ("view")
// a plane facing the viewer `at` model units from the scene's centre toward
// the viewer. A drawing leaves out the part above the plane (the part nearer
// the viewer for "view"), or the part below it with keepAbove.
struct SectionOptions {
    std::string axis = "z";  // x, y, z or view
    double at = 0;
    bool keepAbove = false;
};

// Reads "AXIS=AT" (for example "z=12.5" or "view=-3"): false, and `into`
// unchanged, unless AXIS is x, y, z or view and AT a finite number.
PRISMET_API bool parseSection(const std::string& text, SectionOptions& into);

struct SectionFacts {
    std::string axis;
    double at = 0;
    // Every piece of the outline closes into a loop, so the cut has an
    // inside; an open surface's cut has open chains and no area.
    bool closed = false;
    double area = 0;  // the inside, holes subtracted, in model units squared; 0 unless closed
    double perimeter = 0;
    int loops = 0;  // closed loops and open chains
};

// Cuts `model` by the plane of `section`, in double. Empty for an axis other
// than x, y or z (a plane facing the viewer depends on the view) or a
// non-finite `at`. Safe beside other threads that draw or measure the same
// Model.
PRISMET_API std::optional<SectionFacts> measureSection(const Model& model, const SectionOptions& section);

}  // namespace prismet
