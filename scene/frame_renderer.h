// FrameRenderer: everything one view draws with (buffers, span scratch, view
// transform, shade table, smooth shading's values, axis arrows, the band workers, the last frame's
// snapshot and the surface it hands images to). A program owns one per view; two renderers
// draw two scenes on two threads without sharing anything they write.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "display/frame_buffers.h"
#include "display/frame_transfer.h"
#include "model/view_state.h"
#include "platform/status_bar.h"
#include "platform/view_surface.h"
#include "render/draw_bands.h"
#include "render/raster_target.h"
#include "render/render_options.h"
#include "render/shade_table.h"
#include "render/solid_drawer.h"
#include "scene/axis_arrows.h"
#include "scene/framing.h"
#include "scene/motion_copies.h"
#include "scene/problem_lists.h"
#include "scene/scene.h"
#include "scene/section_cuts.h"
#include "scene/view_transform.h"
#include "scene/view_vertex_store.h"

namespace prismet {

// The state of the last drawn frame, compared byte for byte with the current
// one.
struct FrameSnapshot {
    ClientRect rect{};
    ViewAngles angles{};
    RenderOptions options{};
    ViewState view{};
    FramingState framing{};
    std::uint64_t handOvers = 0;  // the table's, for the Solids the view state does not name
};

// What renderFrame returns.
inline constexpr int kFrameDrawn = 0;
inline constexpr int kFrameEmpty = 1;    // no Solid loaded: the view filled with the background grey
inline constexpr int kFrameFailed = -1;  // see failure(): the program reports it and ends

// How the last frame handed to the surface maps model points to its
// samples: what a click on the shown picture is taken back through.
struct ShownView {
    bool valid = false;  // false until a frame of a Solid was shown, and after an empty one
    ScreenTransform screen{};
    int sampleFactor = 1;
};

// A condition no frame can be drawn under, as the fatal box names it.
struct FrameFailure {
    int code = 0;  // message-box code
    std::string text;
    int location = 0;
    int module = 0;
};

// Two bands where there are two cores to draw them, else one.
int defaultDrawThreads();

class FrameRenderer {
public:
    FrameRenderer();
    FrameRenderer(const FrameRenderer&) = delete;
    FrameRenderer& operator=(const FrameRenderer&) = delete;

    // The window the frames go to; the front end installs it before drawing
    // starts and removes it (nullptr) after drawing has stopped.
    void setSurface(ViewSurface* surface) { surface_.install(surface); }
    // The status bar the timing goes to; nullptr (the default) means the one
    // the program installed (platform/status_bar.h).
    void setStatusBar(StatusBarService* bar) { status_ = bar; }

    // Draws one frame of `scene`: each pass copies the scene's records and
    // its list of Solids under the scene's lock and draws from the copy
    // without it. kFrameDrawn, kFrameEmpty, or kFrameFailed with failure() set
    // (out of memory for the buffers, or a window the shown box cannot be
    // fitted into). One thread at a time per renderer.
    int renderFrame(Scene& scene);
    const FrameFailure& failure() const { return failure_; }

    // How many threads draw a pass, each its own band of rows (1 to
    // kMaxDrawBands; by default 2, or 1 on a machine with one core): the
    // picture is the same for any number.
    // Between frames, from the thread that draws them.
    void setDrawThreads(int threads);
    int drawThreads() const { return drawThreads_; }

    // Anti-aliasing: the surface is a picture `factor` times larger in both
    // directions (1 to kMaxSampleFactor; 1, the default, draws as always),
    // whose factor x factor blocks are averaged into the picture's pixels.
    // Each pass shifts the drawing by (factor - 1) / 2 samples, so a block's
    // samples lie evenly about the point its pixel shows, and the axis
    // arrows keep their length in picture pixels. Between frames.
    void setSampleFactor(int factor);
    int sampleFactor() const { return sampleFactor_; }

    // Whether each frame hands its pixel scale to the scene's view state,
    // where pan drags and the zoom dialog read it: true (the default) for the
    // renderer of the scene's window, false for one that draws the scene at a
    // size of its own (a saved picture), so that it writes nothing of the
    // scene. Between frames.
    void setSharesPixelScale(bool shares) { sharesPixelScale_ = shares; }

    // Motion copies, for the renderer of a window the user turns: once a
    // pass of a large scene is given up for newer input, the passes draw a
    // coarse copy of each large Solid (scene/motion_copies.h) whole, until a
    // pass finds no input waiting; the exact picture then follows in the
    // next frame (the renderer asks for it through the scene's redraw
    // count), shown only once it is whole. A copy is asked for when a
    // pass shows that the scene takes longer than a sixtieth of a second,
    // sized to that time at the measured rate, or to `frameFacets` facets
    // for the whole scene when that is not 0. Off by default: pictures,
    // thumbnails and prismet-render draw exact frames only. Between frames.
    void setMotionCopies(bool on, std::uint64_t frameFacets = 0);
    // Returns once the copies asked for are made (for tests).
    void waitForMotionCopies() { copies_.waitUntilIdle(); }

    // The transform of the last pass (its fit scale, matrix and rotation).
    const ViewTransform& transform() const { return view_; }
    // The buffers of the last pass: a cell still at kClearedDepth is one no
    // facet, edge or arrow covers. Between frames, on the drawing thread.
    const FrameBuffers& buffers() const { return buffers_; }
    // Whether a facet, edge or arrow of the last frame covers pixel (x, y) of
    // the buffers (row 0 at the bottom); false outside them. Any thread: it
    // waits for a frame being drawn to end.
    bool coversPixel(int x, int y) const;
    // The transform of the frame last handed to the surface. Any thread,
    // without waiting for a frame being drawn.
    ShownView shownView() const;

private:
    // The scene's records as one consistent copy.
    struct FrameInputs {
        RenderOptions options;
        ViewState view;
        ViewAngles angles;
        Vec3f light;
        FramingState framing;
        std::uint64_t handOvers = 0;
    };

    int fail(FrameFailure failure);
    ClientRect queryClientRect();
    void fillEmptyView(const ClientRect& rect, int grey);
    bool frameChanged(const ClientRect& rect, const FrameInputs& in);
    void rebuildAxisArrowsIfScaleChanged(const ViewState& view);
    int drawFrame(Scene& scene);
    // How the pass draws each Solid of `list`: the current one's highlight,
    // the support's style and, in smooth shading, their shading vertices.
    void prepareLooks(const FrameInputs& in, const SolidList& list);
    // The pass's list with each large Solid's motion copy in its place;
    // false while a Solid that needs one has none yet.
    bool motionListReady();
    // Asks for the copies a scene drawn at `facetsPerSecond` needs.
    void requestMotionCopies(double facetsPerSecond);
    // The closed parts of a section show their cut filled.
    void fillClosedCuts();
    // The problem marks of each Solid of `list`, over the pass's drawing;
    // with a section, `cutRims` holds each part's first vertex on the plane,
    // so that the rim the cut opened is not marked.
    void drawListedProblems(const RasterTarget& target, const SolidList& list,
                            const std::vector<const MeshProblems*>& problems, ViewVertexStore& vertices,
                            const std::vector<std::uint32_t>* cutRims) const;
    void drawAxes(const FrameInputs& in, float depthTolerance, int shownRows, std::atomic<int>& redraws);
    // The records, and the Solids into solids_, under one hold of the lock.
    FrameInputs copyInputs(Scene& scene);
    void setStatus(std::string_view text, int field);
    // Hands the buffers to the surface and notes the transform they show.
    void present();
    // Runs draw(context, band) for every band, the context's target limited
    // to the band's rows; the `shownRows` the window shows are shared evenly.
    void drawInBands(const DrawContext& whole, int shownRows,
                     const std::function<void(const DrawContext&, int)>& draw);

    FrameBuffers buffers_;
    std::array<std::unique_ptr<SpanTable>, kMaxDrawBands> spans_{std::make_unique<SpanTable>()};
    int drawThreads_ = defaultDrawThreads();
    std::unique_ptr<DrawBands> bands_;  // the workers, started at the first banded pass
    ViewTransform view_;
    ShadeTable shades_;
    // Held by renderFrame throughout: the buffers it draws into are read
    // between frames by coversPixel.
    mutable std::mutex frameMutex_;
    // The pass's Solids, copied from the scene; emptied when the frame ends,
    // so a frame keeps a Solid alive no longer than it draws it.
    SolidList solids_;
    std::vector<SolidLook> looks_;  // per entry of solids_
    ViewVertexStore viewVertices_;
    bool motionCopiesOn_ = false;
    std::uint64_t motionFrameFacets_ = 0;  // 0: measured
    bool moving_ = false;                  // the user's input came faster than exact passes
    bool exactDue_ = false;                // the input stopped after a motion frame
    MotionCopies copies_;
    SolidList motionList_;            // solids_ with the copies in place
    ViewVertexStore motionVertices_;  // the copies' own, so neither list takes the other's arrays
    std::atomic<int> noRedraws_{0};   // a motion pass never gives up
    SectionCuts sections_;            // the kept parts of a section, and its outline
    SmoothScratch smooth_;            // the shading vertices' values of the solid being drawn
    ProblemLists problems_;           // the shown Solids' faults, while problems are marked
    AxisArrows axes_;
    bool axesBuilt_ = false;  // built at the first frame
    float axisBuiltScale_ = 0.0f;
    int axisBuiltFactor_ = 1;
    int sampleFactor_ = 1;
    bool sharesPixelScale_ = true;
    bool snapshotEmpty_ = true;  // the first change test always reports a change
    FrameSnapshot snapshot_{};
    SurfaceSlot surface_;
    mutable std::mutex shownMutex_;  // guards shown_ alone, never held while drawing
    ShownView shown_;
    StatusBarService* status_ = nullptr;
    FrameFailure failure_;
};

// The facet share of the next pass after one was given up: 0.1 less while
// above 0.5, then 0.05 less while above 0, then unchanged.
double nextBudgetShare(double share);

// "%.3f %.1fK tps" without the process locale's decimal comma.
std::string frameStatusText(double elapsedSeconds, double kiloFacetsPerSecond);

}  // namespace prismet
