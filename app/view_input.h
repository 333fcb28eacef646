// The view window's input as changes of the shared view state: scroll-bar
// steps and the arrow keys turn the model, a vertical drag, the wheel and the
// + and - keys zoom, a drag of the other button pans, a middle-button drag
// turns; the viewer's own mouse turns the model as a turntable, pans while it
// moves and centres the view on a double-clicked point. Every function runs
// on the GUI thread and writes under scene.mutex; those given the RedrawEvent
// ask for the frame themselves.
#pragma once

#include <optional>
#include <utility>

#include "model/view_state.h"
#include "platform/redraw_event.h"
#include "scene/scene.h"
#include "scene/up_axis.h"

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

// One notch of the wheel, and the + and - keys, zoom by this factor.
inline constexpr double kZoomStep = 1.2;
inline constexpr int kWheelNotch = 120;  // eighths of a degree, as mice report a notch

// The zoom factor of a wheel turn of `angleDelta` eighths of a degree
// (positive away from the user): kZoomStep per notch, and the same share of it
// for the small steps of smooth-scrolling touchpads.
double wheelZoomFactor(int angleDelta);

// Where a zoom is centred: a point of the view window, in pixels from its
// lower-left corner with y upward (the rows of the frame count bottom-up), in
// a window of width x height pixels as the frame is drawn.
struct ZoomCentre {
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
};

// Zooms by `factor` about `at`: the model point drawn there stays there.
// Centre framing multiplies zoomFactor; origin framing does the same and
// shows the home box divided by it, as a zoom drag does; in both the pan
// offset moves so the pointed point keeps its place. The zoom stays within
// kMinZoomFactor..kMaxZoomFactor, and a pan that would not be finite, or a
// window the scene cannot be fitted to, leaves the pan as it was; a zoom that
// would not be finite changes nothing. Raises pendingRedraws, so a running
// frame gives up for it as for a scroll step; the caller asks for the frame.
void zoomAbout(Scene& scene, double factor, const ZoomCentre& at);

// Turns by `turnDegrees` and tilts by `tiltDegrees`, each angle kept within
// the scroll bars' 0..360, and counts the request like a scroll step when
// either is not 0. Returns the angles for the scroll bars; the caller asks for
// the frame.
ViewAngles turnBy(Scene& scene, int turnDegrees, int tiltDegrees);

// A drag with the middle button turns the scene by one degree per
// kPixelsPerDegree pixels: across for the turn, down for the tilt (the
// thumbs follow the pointer). Feed it every pointer position of the drag.
inline constexpr int kPixelsPerDegree = 2;

class TurnDrag {
public:
    void start(int x, int y) {
        anchorX_ = x;
        anchorY_ = y;
    }
    // Whole degrees moved since the last call (x to the right, y downward);
    // the pixels left over count towards the next degree.
    std::pair<int, int> moveTo(int x, int y);

private:
    int anchorX_ = 0;
    int anchorY_ = 0;
};

// A drag with the left button turns the model as a turntable
// (scene/turntable.h): across spins it about its up axis (model z or y, as
// given at the start), up and down tilts
// it, one degree per kPixelsPerDegree pixels counted from where the drag
// began, so the rounding to whole degrees never adds up.
class TurntableDrag {
public:
    void start(const ViewAngles& angles, int x, int y, UpAxis up = UpAxis::z) {
        start_ = angles;
        x_ = x;
        y_ = y;
        up_ = up;
    }
    // The angles for the pointer at (x, y), y downward.
    ViewAngles anglesAt(int x, int y) const;

private:
    ViewAngles start_{};
    int x_ = 0;
    int y_ = 0;
    UpAxis up_ = UpAxis::z;
};

// Sets turnAngle, tiltAngle and rollAngle to those of `angles` and counts the
// request like a scroll step; false, with nothing counted, when they were
// already so. The caller moves the thumbs and asks for the frame.
bool turnTo(Scene& scene, const ViewAngles& angles);

// Moves the picture by (dx, dy) pixels (y upward) in a window of width x
// height pixels, at the scale the next frame draws: the model point under
// the pointer stays under it. panStep stays, being the step of the zoom and
// pan dialog and of the classic pan drag. False, with nothing changed, when
// the scene cannot be fitted to the window (or centre framing has not
// measured it yet) or the pan would not be finite. Raises pendingRedraws;
// the caller asks for the frame.
bool panBy(Scene& scene, double dx, double dy, double width, double height);

// Pans so that the pixel at (at.x, at.y) comes to the middle of the window
// (at.width x at.height); false as panBy.
bool centreOn(Scene& scene, const ZoomCentre& at);

}  // namespace prismet
