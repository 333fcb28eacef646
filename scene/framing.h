// The two framings of the view. "origin" fits the shown box with the model
// origin at its middle, exactly as the program always drew. "centre" fits the
// whole scene as the current direction shows it, centred in the window with a
// margin, and zooms about the middle of the window.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/solid_table.h"
#include "model/view_state.h"
#include "scene/matrix.h"

namespace prismet {

enum class Framing : std::int32_t { origin = 0, centre = 1 };

// The scene as centre framing fitted it: the extents of every loaded Solid,
// turned about the scene centre as the view direction at the fit turned it, in
// model units. Laid out without padding: the frame driver compares it byte by
// byte with the last drawn frame.
struct CentreFit {
    std::int32_t measured = 0;  // 0: measure at the next frame
    std::int32_t reserved = 0;
    double loX = 0, loY = 0;  // view-space low corner of the extents
    double hiX = 0, hiY = 0;  // view-space high corner
};

struct FramingState {
    Framing mode = Framing::origin;
    std::int32_t fitRequests = 0;  // counts requests: a fit measured for an older one is not kept
    CentreFit fit{};
};

// The share of the window left free on each side of a fitted scene.
inline constexpr double kFitMargin = 0.05;

// Asks for a new fit: the next frame measures the scene from its direction,
// with zoom 1 and no pan. Does nothing in origin framing. The caller holds
// the lock that guards both records.
void requestCentreFit(FramingState& framing, ViewState& view);

// Asks the next frame to measure the scene again from its direction, keeping
// the zoom and pan: the view was turned by a command, and the scene's middle
// as now seen goes back to where the pan puts it. Does nothing in origin
// framing. The caller holds the lock that guards the framing.
void requestCentreRemeasure(FramingState& framing);

// Extents of the Solids of `solids` turned as `angles` turns them about
// `centre` (non-finite corners are left out). measured stays 0 when no
// corner is finite.
CentreFit measureCentreFit(const SolidList& solids, const Vec3f& centre, const ViewAngles& angles);

// Where centre framing puts the scene in a window of w x h pixels.
struct CentrePlacement {
    double scale = 0;  // pixels per model unit
    Vec3d offset{};    // p' = ((p - centre) R + centre + offset) scale
};

// The fit fills the window in its tighter direction less the margins, times
// the zoom; the middle of the fitted extents, moved by the pan offset, lands
// at the middle of the window. Depth keeps the origin framing's offset. A
// scene with no extent (one point) is drawn at one pixel per unit.
CentrePlacement placeCentreFit(const CentreFit& fit, const SceneBounds& bounds, float zoom, double w,
                               double h);

// Origin framing's scale in a window of w x h pixels: the factor that fits
// the shown box (viewLo..viewHi) in both directions (the width's on a tie),
// times the zoom. False for a negative factor.
bool originFitScale(const ViewState& view, double w, double h, double& scale);

// "origin" or "centre" (also "center"); nullopt-like false for anything else.
bool parseFraming(std::string_view text, Framing& framing);

}  // namespace prismet
