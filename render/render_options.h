// RenderOptions: what the drawing needs to know of the user's painting
// choices, as named values. The programs derive it from their settings.
#pragma once

#include <cstdint>

namespace prismet {

// How filled facets are shaded: one shade per facet (the facet's table
// direction, lit once per direction), or smoothly across facets from the
// normals at their corners: Gouraud lights the corners and blends their
// brightness, Phong blends the normals and lights every pixel, with the
// Lambert Enhanced highlight.
enum class SurfaceShading : std::uint8_t { flat, gouraud, phong };

struct RenderOptions {
    bool fillSurfaces = true;    // facets filled with their shade
    bool enhancedLight = false;  // Lambert Enhanced: a highlight near the light
    SurfaceShading shading = SurfaceShading::flat;
    bool drawEdges = false;             // facet outlines
    bool shadedEdges = false;           // outlines in their facet's shade, else one colour
    bool arrowStyle = false;            // every facet facing the viewer filled, no edges, never given up
    bool showAxes = true;               // the axis arrows
    std::int32_t lampBrightness = 216;  // 1..255
    std::int32_t backgroundBrightness = 128;  // grey level of an empty view
    // Open, non-manifold and misoriented edges and facets without area marked
    // in their own colours over the drawing, and facets seen from behind
    // tinted instead of culled, so that an inside-out part shows as such.
    bool markProblems = false;

    bool operator==(const RenderOptions&) const = default;
};

}  // namespace prismet
