// The view window's input as changes of the shared view state: scroll-bar
// steps turn the model, a vertical drag zooms, a drag of the other button pans.
// Every function runs on the GUI thread, writes under scene.mutex and asks
// for a frame through the RedrawEvent.
#pragma once

#include <optional>

#include "platform/redraw_event.h"
#include "scene/scene.h"

namespace prismet {

enum class ScrollAxis { turn, tilt };  // horizontal bar: turnAngle, vertical: tiltAngle

enum class ScrollCommand {
    lineUp = 1,    // also line left
    lineDown = 2,  // also line right
    pageUp = 3,
    pageDown = 4,
    sliderTrack = 5,
    sliderPosition = 6,
    endScroll = 7,
};

inline constexpr int kScrollRangeMax = 360;

// Applies one scroll-bar command to the angle of `axis`. Line steps move the
// angle by one within 0..360 and always count as a redraw request, even at a
// limit; the slider commands set the angle to `thumb` and count only when it
// changed; page and other commands do nothing. Returns the position the bar's
// thumb must take afterwards, if any (the line steps set it).
std::optional<int> scrollStep(Scene& scene, ScrollAxis axis, ScrollCommand command, int thumb,
                              RedrawEvent& redraw);

// Zoom limits. The drag formula can reach 0 (e^d underflows) or infinity
// (repeated long drags upward); either would make the shown box empty or
// infinite and the fit of the next frame meaningless, so the factor stays
// inside this range.
inline constexpr float kMinZoomFactor = 1e-6f;
inline constexpr float kMaxZoomFactor = 1e6f;

// The zoom factor after a vertical drag of `dy` pixels (positive upward):
// d = dy / 200; d > 0 multiplies by 1 + d, otherwise by e^d. The result is
// kept within kMinZoomFactor..kMaxZoomFactor; a non-finite factor (before or
// after) leaves `zoom` unchanged.
float zoomAfterDrag(float zoom, int dy);

// End of a zoom drag from startY to endY (window coordinates, y upward): sets
// zoomFactor and the shown box (viewLo and viewHi in x and y are homeLo and
// homeHi divided by the factor) and asks for a frame.
void zoomDrag(Scene& scene, int startY, int endY, RedrawEvent& redraw);

// End of a pan drag: with pixelScale not 0, panStep = the drag in model units
// (y upward); panOffset grows by panStep; asks for a frame. A step or offset
// that would not be finite leaves both unchanged.
void panDrag(Scene& scene, int startX, int startY, int endX, int endY, RedrawEvent& redraw);

}  // namespace prismet
