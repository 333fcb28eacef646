// RenderOptions: what the drawing needs to know of the user's painting
// choices, as named values. The programs derive it from their settings.
#pragma once

#include <cstdint>

namespace prismet {

struct RenderOptions {
    bool fillSurfaces = true;           // facets filled with their shade
    bool enhancedLight = false;         // Lambert Enhanced: a highlight near the light
    bool drawEdges = false;             // facet outlines
    bool shadedEdges = false;           // outlines in their facet's shade, else one colour
    bool arrowStyle = false;            // every facet facing the viewer filled, no edges, never given up
    bool showAxes = true;               // the axis arrows
    std::int32_t lampBrightness = 216;  // 1..255
    std::int32_t backgroundBrightness = 128;  // grey level of an empty view

    bool operator==(const RenderOptions&) const = default;
};

}  // namespace prismet
