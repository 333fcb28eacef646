// The frame driver: change test, fit, budgeted passes that give up when newer
// requests wait, axis arrows, transfer and the timing in the status bar.
#include "scene/frame_driver.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstring>

#include "STLCOMMO/solid_table.h"
#include "app/error_report.h"
#include "app/process_end.h"
#include "display/frame_buffers.h"
#include "display/frame_transfer.h"
#include "platform/clock.h"
#include "platform/status_bar.h"
#include "render/raster_target.h"
#include "render/solid_drawer.h"
#include "scene/axis_arrows.h"
#include "scene/light.h"
#include "scene/view_transform.h"

namespace prismet {

// Draws one frame of the scene per call of renderFrame, which holds scene.passMutex throughout. It
// copies the shared records under scene.mutex, settles the scale, and only presents the existing
// buffers again when frameChanged finds nothing new. Otherwise it draws the solids in passes: an
// interrupted pass lowers the facet budget and starts again from freshly copied inputs, until one
// pass finishes. The axis arrows, the transfer to the window and the status text follow that last
// pass. The snapshot, the arrows and their build scale live in frameDriverState between calls.
FrameDriverState frameDriverState;

namespace {

constexpr int kStatusTimingField = 1;
constexpr double kDepthToleranceShare = 0.000002;
constexpr double kFirstBudgetShare = 0.65;
constexpr double kPartialImageShare = 0.025;
constexpr float kAxisShaftPixels = 50.0f;
constexpr int kModuleDisplay = 1;

// The buffers and the filler's span scratch of the program's one DrawThread.
struct FrameRaster {
    FrameBuffers buffers;
    SpanTable spans{};
};

FrameRaster& frameRaster() {
    static FrameRaster raster;
    return raster;
}

// Out of memory for a frame's buffers ends the process, naming the buffer.
void prepareOrEnd(FrameBuffers& buffers, const ClientRect& rect) {
    // The failure value doubles as the detail number of the fatal report, so the enum's values
    // show up in what is reported.
    const BufferFailure failure = buffers.prepare(rect.xLeft, rect.yBottom, rect.xRight, rect.yTop);
    if (failure == BufferFailure::none) return;
    reportFatal(kErrNoMemory, {}, static_cast<int>(failure), kModuleDisplay);
    endProcess(1);
}

// The live records as one consistent copy.
struct FrameInputs {
    RenderOptions options;
    ViewState view;
    ViewAngles angles;
    Vec3f light;
    FramingState framing;
};

// A centre fit that was asked for is measured here, from the direction this
// frame draws, and kept unless a newer request came meanwhile.
void measureFitIfAsked(Scene& scene, FrameInputs& in) {
    // Only a centre framing whose fit is still marked unmeasured gets past this line, so a stored
    // fit is reused by later frames and passes.
    if (in.framing.mode != Framing::centre || in.framing.fit.measured != 0) return;
    in.framing.fit = measureCentreFit(scene.table, in.view.sceneBounds.centre, in.angles, scene.solidCount());
    // Measuring ran without the lock, so the request may have changed meanwhile. Comparing
    // fitRequests keeps an old result from overwriting a newer request; this frame still uses its
    // own fit.
    const std::lock_guard lock(scene.mutex);
    if (scene.framing.mode == Framing::centre && scene.framing.fitRequests == in.framing.fitRequests) {
        scene.framing.fit = in.framing.fit;
    }
}

FrameInputs copyInputs(Scene& scene) {
    FrameInputs in;
    {
        // The inner scope releases the mutex before measureFitIfAsked, which takes it again
        // itself.
        const std::lock_guard lock(scene.mutex);
        in = {scene.options, scene.view, scene.angles, scene.light, scene.framing};
    }
    measureFitIfAsked(scene, in);
    return in;
}

ClientRect queryClientRect() {
    // The view can go away between two calls, so each use takes the lock and tests the pointer
    // anew; without a view the rectangle is the default one.
    const std::lock_guard lock(viewPSLock);
    return viewPS != nullptr ? viewPS->clientRect() : ClientRect{};
}

void fillEmptyView(const ClientRect& rect, int grey) {
    // Only the low byte counts and is repeated in three bytes: 128 gives 0x808080.
    const auto g = static_cast<std::uint32_t>(grey) & 0xFFu;
    const std::lock_guard lock(viewPSLock);
    if (viewPS != nullptr) viewPS->fillRect(rect, g + 256 * g + 65536 * g);
}

// The records are compared as the bytes they are saved as: every field,
// reserved ones included, takes part, and -0.0 differs from 0.0.
template <typename T>
bool sameBytes(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

// Compares with the last drawn frame and then remembers the current one.
bool frameChanged(const ClientRect& rect, const FrameInputs& in) {
    FrameDriverState& d = frameDriverState;
    const bool changed = d.snapshotEmpty || !sameBytes(rect, d.snapshot.rect) ||
                         !sameBytes(in.angles, d.snapshot.angles) || in.options != d.snapshot.options ||
                         !sameBytes(in.view, d.snapshot.view) || !sameBytes(in.framing, d.snapshot.framing);
    // Stored even when nothing changed, and before anything is drawn; renderFrame must therefore
    // call this once per frame, and only when it goes on to draw on a true result.
    d.snapshot = {rect, in.angles, in.options, in.view, in.framing};
    d.snapshotEmpty = false;
    return changed;
}

// The scale that fits the shown box into the window in both directions (K1
// on a tie), times the zoom. Returns false for a negative factor.
bool fitScale(const ClientRect& rect, const ViewState& view, double& scale) {
    const Vec3f& a = view.sceneBounds.viewLo;
    const Vec3f& b = view.sceneBounds.viewHi;
    const double w = static_cast<double>(rect.xRight) - rect.xLeft;
    const double h = static_cast<double>(rect.yTop) - rect.yBottom;
    const double k1 = w / (static_cast<double>(b[0]) - a[0]);
    const double k2 = h / (static_cast<double>(b[1]) - a[1]);
    if (k1 < 0 || k2 < 0) return false;
    // Picks the smaller factor. A window of 800 x 600 and a box of 4 x 2 give k1 = 200 and k2 =
    // 300; 200 * 2 = 400 fits into 600, so k1 is taken. A box of 2 x 4 gives 400 and 150; 1600
    // does not fit, so k2 is taken. A box of zero width makes k1 infinite and falls to k2 as well.
    const double k = k1 * (static_cast<double>(b[1]) - a[1]) <= h ? k1 : k2;
    scale = view.zoomFactor * k;
    return true;
}

double windowWidth(const ClientRect& rect) { return static_cast<double>(rect.xRight) - rect.xLeft; }
double windowHeight(const ClientRect& rect) { return static_cast<double>(rect.yTop) - rect.yBottom; }

CentrePlacement placeInWindow(const FrameInputs& in, const ClientRect& rect) {
    return placeCentreFit(in.framing.fit, in.view.sceneBounds, in.view.zoomFactor, windowWidth(rect),
                          windowHeight(rect));
}

// The scale of this frame: the origin framing's fit of the shown box, or the
// centre framing's fit of the measured scene. False for a negative factor.
bool frameScale(const ClientRect& rect, const FrameInputs& in, double& scale) {
    // The placement computes its own scale and has no failure result, so only the origin framing
    // can return false.
    if (in.framing.mode == Framing::centre) {
        scale = placeInWindow(in, rect).scale;
        return true;
    }
    return fitScale(rect, in.view, scale);
}

void rebuildAxisArrowsIfScaleChanged(const ViewState& view) {
    FrameDriverState& d = frameDriverState;
    const float pixelScale = view.pixelScale;
    // Exact comparison is enough: the same stored float comes back while the scale stays put, and
    // any other value rebuilds the arrows.
    if (pixelScale == d.axisBuiltScale) return;
    const Vec3f& hi = view.sceneBounds.viewHi;
    // Dividing by the scale keeps the shaft 50 pixels long at any zoom: at 2 pixels per unit it is
    // 25 units long with radius 1.5625. At scale 0 a third of the larger upper bound stands in,
    // avoiding the division.
    const auto length =
        static_cast<float>(pixelScale != 0.0f ? kAxisShaftPixels / static_cast<double>(pixelScale)
                                              : (hi[0] > hi[1] ? hi[0] : hi[1]) / 3.0);
    buildAxisSolids(d.axes, length, length * 0.0625f);
    d.axisBuiltScale = pixelScale;
}

void drawAxisArrows(const RasterTarget& target, RenderOptions options, const Vec3f& light,
                    const std::atomic<int>& redraws) {
    // options is a copy, so the caller's arrowStyle stays as it was.
    options.arrowStyle = true;
    for (Solid& arrow : frameDriverState.axes.solids)
        drawSolid(target, arrow, arrow.facetCount, options, light, redraws);
}

void formatFixed(std::string& out, double value, int precision) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    // If the number does not fit into the buffer, the range is empty and nothing is appended.
    out.append(buf, r.ec == std::errc{} ? r.ptr : buf);
}

}  // namespace

std::string frameStatusText(double elapsedSeconds, double kiloFacetsPerSecond) {
    // For example, 0.25 and 1234.56 give "0.250 1234.6K tps".
    std::string text;
    formatFixed(text, elapsedSeconds, 3);
    text += ' ';
    formatFixed(text, kiloFacetsPerSecond, 1);
    text += "K tps";
    return text;
}

double nextBudgetShare(double share) {
    // From 0.65 the share goes to 0.55, 0.45, 0.40 and on in steps of 0.05; once it is zero or
    // negative it stays put.
    if (share > 0.5) return share - 0.1;
    if (share > 0) return share - 0.05;
    return share;
}

FrameBuffers& frameBuffers() { return frameRaster().buffers; }

void resetFrameDriver() {
    // No lock is taken here, so this must not run while renderFrame is at work on the same state.
    frameDriverState = FrameDriverState{};
    frameRaster().buffers.release();
}

int renderFrame(Scene& scene) {
    const std::lock_guard pass(scene.passMutex);
    FrameDriverState& d = frameDriverState;
    if (d.firstCall) {
        // The same 16 to 1 proportion as the later rebuilds, so the arrows have a mesh before a
        // scale is known.
        buildAxisSolids(d.axes, 16, 1);
        d.firstCall = false;
    }
    std::uint32_t t0 = clock().milliseconds();
    FrameInputs in = copyInputs(scene);
    const SceneBounds& bounds = in.view.sceneBounds;
    FrameRaster& raster = frameRaster();
    // Worked out once, before the loop overwrites the record that bounds refers to. A home box 100
    // units deep gives 0.0002.
    const auto depthTolerance =
        static_cast<float>((static_cast<double>(bounds.homeHi[2]) - bounds.homeLo[2]) * kDepthToleranceShare);
    const ClientRect rect = queryClientRect();

    if (scene.solidCount() == 0) {
        fillEmptyView(rect, in.options.backgroundBrightness);
        scene.pendingRedraws = 0;
        return 1;
    }
    double scale = 0;
    if (!frameScale(rect, in, scale)) {
        reportFatal(0, "K1|K2<0 ", 613, 1);
        endProcess(1);
    }
    viewScale = scale;
    // Set before frameChanged, so the comparison sees this frame's scale and not the one copied
    // from the scene.
    in.view.pixelScale = static_cast<float>(scale);
    {
        const std::lock_guard lock(scene.mutex);
        scene.view.pixelScale = in.view.pixelScale;
    }
    // Returns before frameChanged, so the snapshot still describes the last compared frame when
    // loading ends.
    if (scene.table.loadingFlag != 0) {
        presentFrame(raster.buffers);
        scene.pendingRedraws = 0;
        return 0;
    }
    if (!frameChanged(rect, in)) {
        presentFrame(raster.buffers);
        scene.pendingRedraws = 0;
        return 0;
    }

    const int count = scene.solidCount();
    long long total = 0;
    for (int i = 0; i < count; ++i) total += scene.table.solids[static_cast<std::size_t>(i)].facetCount;
    // Each request already waiting lowers the starting share by 0.1: two of them give 0.45, and
    // seven or more make the budget negative.
    double budgetShare = kFirstBudgetShare - 0.1 * scene.pendingRedraws.load();
    auto facetBudget = static_cast<long long>(static_cast<double>(total) * budgetShare);
    long long drawn = 0;

    bool clearBuffers = true;
    for (;;) {
        // rect was read once at the start, so all passes of this call use the same buffer size.
        if (clearBuffers) prepareOrEnd(raster.buffers, rect);
        const RasterTarget target = rasterTargetOf(raster.buffers, raster.spans, depthTolerance);
        // Every pass starts from the newest angles and options.
        in = copyInputs(scene);
        const bool centred = in.framing.mode == Framing::centre;
        const CentrePlacement place = centred ? placeInWindow(in, rect) : CentrePlacement{};
        if (centred) scale = place.scale;
        // The fresh copy brought back the scene's stored value, so this pass's scale has to be
        // written in again.
        in.view.pixelScale = static_cast<float>(scale);
        {
            const std::lock_guard lock(scene.mutex);
            scene.angles.scrolledFlag = 0;
        }
        // drawSolid is handed this same counter, so it starts from zero and then shows requests
        // arriving during the pass.
        scene.pendingRedraws = 0;
        setRotationFromViewAngles(in.angles);
        if (centred) {
            updateViewTransformPlaced(in.view.sceneBounds.centre, place.offset, place.scale, in.options,
                                      in.light);
        } else {
            updateViewTransform(true, in.view.sceneBounds, scale, in.options, in.light);
        }

        const int current = in.view.currentSolid;
        Solid* highlighted = nullptr;
        if (!in.options.arrowStyle && current >= 0 && current < count) {
            highlighted = &scene.table.solids[static_cast<std::size_t>(current)];
            // The role is changed only for this pass; the matching reset after the loop runs for
            // finished and interrupted passes alike, as the next copy may name another current
            // solid.
            highlighted->colourRole = kRoleCurrent;
        }
        drawn = 0;
        long long remaining = facetBudget;
        int r = 0;
        int completed = 0;
        for (int i = 0; i < count && r == 0; ++i) {
            Solid& solid = scene.table.solids[static_cast<std::size_t>(i)];
            // The remainder turns negative when a solid larger than the budget still finishes:
            // 65000 less 80000 passes -15000 to the next solid. Clamping keeps the narrowing to
            // int from wrapping.
            const int budget = static_cast<int>(std::clamp<long long>(remaining, INT32_MIN, INT32_MAX));
            r = drawSolid(target, solid, budget, in.options, in.light, scene.pendingRedraws);
            if (r == 0) {
                ++completed;
                remaining -= solid.facetCount;
                drawn += solid.facetCount;
            }
        }
        if (highlighted != nullptr) highlighted->colourRole = kRoleModel;
        if (r == 0) break;

        budgetShare = nextBudgetShare(budgetShare);
        facetBudget = static_cast<long long>(static_cast<double>(total) * budgetShare);
        if (completed == 0 && r == 1) {
            clearBuffers = false;  // nothing was drawn, the buffers are still clear
        } else {
            // r - 1 counts the facets drawn of the interrupted solid. With r = 401, 2000 facets in
            // finished solids and a total of 90000, the share is 2400 / 90000 = 0.027, just enough
            // to show the partial image.
            if (static_cast<double>(r - 1 + drawn) / static_cast<double>(total) > kPartialImageShare)
                presentFrame(raster.buffers);
            clearBuffers = true;
        }
        // Restarting the clock leaves interrupted passes out of the reported time.
        t0 = clock().milliseconds();
    }

    if (in.options.showAxes) {
        // Uses the last pass's view, so the arrows match the scale the model was just drawn with.
        rebuildAxisArrowsIfScaleChanged(in.view);
        drawAxisArrows(rasterTargetOf(raster.buffers, raster.spans, depthTolerance), in.options, in.light,
                       scene.pendingRedraws);
    }
    presentFrame(raster.buffers);
    // Unsigned subtraction stays right when the millisecond counter wraps between the two
    // readings.
    const std::uint32_t ms = clock().milliseconds() - t0;
    const double elapsed = ms / 1000.0;
    // 50000 facets in 250 ms give 200.0. A time of 0 ms reports 0 instead of dividing by zero.
    // Arrow facets are not in drawn, though their time is included.
    const double rate = ms != 0 ? static_cast<double>(drawn) / elapsed / 1000.0 : 0.0;
    setStatusText(frameStatusText(elapsed, rate), kStatusTimingField);
    return 0;
}

}  // namespace prismet
