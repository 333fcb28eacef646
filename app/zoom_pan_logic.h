// The zoom-and-pan dialog's arithmetic: the zoom field and its power-of-two
// slider, the relative pan step, OK, and the show-all fit of the view box.
//
// Threads: everything here runs on the main thread and writes the live
// scene.view while holding scene.mutex. The show-all only reads the counted
// Solids, so it runs beside drawing passes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "scene/scene.h"

namespace prismet {

inline constexpr int kZoomSliderPositions = 10;  // arm positions 0..9
inline constexpr int kZoomSliderOneToOne = 4;    // zoom = 2^(position - 4)
inline constexpr std::uint32_t kSliderGuardMs = 100;

// The texts of the entry fields and the "Screen pixels" button.
struct ZoomPanFields {
    std::string zoom;
    std::string panX;
    std::string panY;
    bool screenPixels = false;
};

// One open dialog: the time the slider guard was last started. Slider moves
// reported kSliderGuardMs or less after it are the echo of the dialog's own
// updates and are ignored.
struct ZoomPanSession {
    std::uint32_t guardStart = 0;
};

struct ZoomPanOpening {
    ZoomPanFields fields;
    std::optional<int> sliderArm;  // empty: leave the arm where it is
};

// Where the arm goes for a zoom factor: the binary exponent e of the factor
// (zoom = m 2^e, 0.5 <= |m| < 1) plus 4, raised to 0; none for 10 and above,
// which the slider cannot show.
std::optional<int> zoomSliderArm(float zoom);

// Opening: the fields show zoomFactor and panStep with "%.2f"; the zoom text
// is taken back at once, so zoomFactor keeps two decimals. Starts the guard.
ZoomPanOpening openZoomPan(Scene& scene, ZoomPanSession& session, std::uint32_t nowMs);

// Every change of the zoom field's text: a finite number above 0 becomes
// zoomFactor at once; other text leaves it. Restarts the guard.
void zoomTextChanged(Scene& scene, ZoomPanSession& session, std::string_view text, std::uint32_t nowMs);

// The slider's arm moved to `position`. Outside the guard time zoomFactor
// becomes 2^(position - 4) and the text for the zoom field is returned (taken
// back as zoomTextChanged would, so the factor keeps two decimals); inside it
// nothing happens.
std::optional<std::string> zoomSliderMoved(Scene& scene, ZoomPanSession& session, int position,
                                           std::uint32_t nowMs);

// OK: zoom from its field (a zoom that is not a finite number above 0 becomes
// 1.0); the pan step from X and Y, turned from pixels into model units when
// "Screen pixels" is checked and pixelScale is not 0; the shown box becomes
// the home box divided by the zoom in x and y; the view moves by the step.
// A step or offset that would not be a finite number keeps its old value.
void acceptZoomPan(Scene& scene, const ZoomPanFields& fields);

// Show all: pan offset 0, zoom 1, and the shown box fitted, symmetric about
// the origin, around every loaded Solid as the current view direction turns
// it; in centre framing the next frame also fits the whole scene anew.
void measureSceneExtents(Scene& scene);

// The same for View > Show All and the dialog's button.
void showWholeScene(Scene& scene);

}  // namespace prismet
