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

// A section: the scene cut by a plane across x, y or z at the coordinate
// `at`, or by a plane facing the viewer `at` model units from the scene's
// centre toward the viewer. The side above the plane (nearer the viewer,
// for a plane facing the viewer) is not drawn, unless keepAbove; the cut's
// outline is drawn in a colour of its own and, for a closed model, the cut
// is filled.
enum class SectionMode : std::uint8_t { off, x, y, z, facing };
struct SectionView {
    SectionMode mode = SectionMode::off;
    double at = 0;
    bool keepAbove = false;

    bool operator==(const SectionView&) const = default;
};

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
    SectionView section;                      // off: the whole scene is drawn
    // Open, non-manifold and misoriented edges and facets without area marked
    // in their own colours over the drawing, and facets seen from behind
    // tinted instead of culled, so that an inside-out part shows as such.
    bool markProblems = false;

    bool operator==(const RenderOptions&) const = default;
};

}  // namespace prismet
