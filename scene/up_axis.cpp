// Naming the up axis in files and on command lines.
#include "scene/up_axis.h"

namespace prismet {

std::optional<UpAxis> upAxisNamed(std::string_view name) {
    if (name == "z") return UpAxis::z;
    if (name == "y") return UpAxis::y;
    return std::nullopt;
}

std::string_view upAxisName(UpAxis axis) { return axis == UpAxis::y ? "y" : "z"; }

}  // namespace prismet
