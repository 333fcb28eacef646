// The model axis that points up on the screen: z, as the viewer always had
// it, or y, as many Wavefront exporters write their models.
#pragma once

#include <optional>
#include <string_view>

namespace prismet {

enum class UpAxis { z, y };

// "z" or "y"; nullopt for anything else.
std::optional<UpAxis> upAxisNamed(std::string_view name);

// "z" or "y".
std::string_view upAxisName(UpAxis axis);

}  // namespace prismet
