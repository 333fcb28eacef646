// Looking up and applying the standard views.
#include "scene/standard_views.h"

namespace prismet {

// Finds a row of the constant view table by linear search and copies its angle triple for the
// chosen up axis into a scene's angles; a returned pointer refers to that table, so it stays valid
// for the whole run.
const StandardView* standardViewByCommand(int command) {
    for (const StandardView& v : kStandardViews) {
        if (v.command == command) return &v;
    }
    return nullptr;
}

const StandardView* standardViewByName(std::string_view name) {
    for (const StandardView& v : kStandardViews) {
        if (v.name == name) return &v;
    }
    return nullptr;
}

ViewTriple standardViewAngles(const StandardView& view, UpAxis up) {
    if (up == UpAxis::y) return view.yUp;
    return {view.turnAngle, view.tiltAngle, view.rollAngle};
}

void applyStandardView(const StandardView& view, ViewAngles& angles, UpAxis up) {
    const ViewTriple triple = standardViewAngles(view, up);
    angles.turnAngle = triple.turnAngle;
    angles.tiltAngle = triple.tiltAngle;
    angles.rollAngle = triple.rollAngle;
}

void turnOver(ViewAngles& angles) {
    // The sum is taken in int, so it cannot wrap before the modulo: 270 gives 450, then 90.
    angles.turnAngle = static_cast<std::uint16_t>((angles.turnAngle + 180) % 360);
}

}  // namespace prismet
