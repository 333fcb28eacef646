// The public Renderer: a Scene, its frame renderer and a window in memory,
// set up as the viewer sets up a view for the same options.
#include <mutex>

#include "api/model_access.h"
#include "api/scene_bridge.h"
#include "api/scene_start.h"
#include "display/sample_average.h"
#include "platform/headless_surface.h"
#include "platform/png_file.h"
#include "platform/status_bar.h"
#include "prismet/render.h"
#include "scene/frame_renderer.h"
#include "scene/scene.h"
#include "session/frame_pass.h"

namespace prismet {

namespace {

// The zoom as the zoom drag sets it: the shown box is the home box divided by
// the factor in x and y.
void applyZoom(Scene& scene, double zoom) {
    // Works from the home box, not the current one, so repeated calls do not add up. With a home
    // box of -10 to 10, zoom 2 shows -5 to 5. The zoom must be above 0, which startScene has
    // checked.
    SceneBounds& b = scene.view.sceneBounds;
    scene.view.zoomFactor = static_cast<float>(zoom);
    for (int a = 0; a < 2; ++a) {
        b.viewHi[a] = b.homeHi[a] / scene.view.zoomFactor;
        b.viewLo[a] = b.homeLo[a] / scene.view.zoomFactor;
    }
}

// Null Solids of empty Models are kept, so that each Model's place in the list stays its slot;
// placeSolids puts an empty Solid in for them.
std::vector<std::shared_ptr<const Solid>> solidsOf(const std::vector<Model>& models) {
    std::vector<std::shared_ptr<const Solid>> solids;
    solids.reserve(models.size());
    for (const Model& model : models) solids.push_back(ModelAccess::solidOf(model));
    return solids;
}

// Held as a string at namespace scope because failure() returns a reference to it.
const std::string kNoScene = "there is no scene to draw";

}  // namespace

// Declared in the order they must be set up; the frame renderer, last, lets
// go of the surface and the status bar before they go.
struct Renderer::State {
    // The surface is measured in samples, not pixels: a 400x300 picture with antialias 2 needs an
    // 800x600 surface.
    State(int windowWidth, int windowHeight) : surface(windowWidth, windowHeight) {}

    Scene scene;
    HeadlessSurface surface;
    HeadlessStatusBar status;
    FrameRenderer renderer;
    // The size of the finished picture in pixels; the surface is `samples` times as large each
    // way.
    int width = 0;
    int height = 0;
    int samples = 1;
    std::string failure;
};

// These are defaulted here, after State is defined, because destroying what state_ points to needs
// the complete type.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;
Renderer::Renderer(Renderer&&) noexcept = default;
Renderer& Renderer::operator=(Renderer&&) noexcept = default;

// The old scene goes first, so after a refused option the Renderer has no scene at all, and draw()
// and image() answer accordingly.
SceneProblem Renderer::setScene(const SceneOptions& o) {
    state_.reset();
    SceneStart start;
    if (SceneProblem problem = startScene(o, start)) return problem;

    // startScene has already checked that both products fit the largest window, so it must run
    // before this multiplication.
    auto state = std::make_unique<State>(o.width * o.antialias, o.height * o.antialias);
    state->width = o.width;
    state->height = o.height;
    state->samples = o.antialias;
    Scene& scene = state->scene;
    scene.view = start.records.view;
    scene.angles = start.records.angles;
    scene.light = start.light;
    scene.framing.mode = start.framing;
    scene.options = renderOptionsFrom(start.records.settings);
    scene.options.section = start.section;
    scene.options.markProblems = o.problems;

    FrameRenderer& renderer = state->renderer;
    // The frame renderer keeps working with the status bar and surface inside the same State.
    // State lives on the heap, so handing its pointer to state_ later does not move them.
    renderer.setStatusBar(&state->status);
    renderer.setSurface(&state->surface);
    renderer.setSampleFactor(o.antialias);
    if (o.threads != 0) renderer.setDrawThreads(o.threads);

    // placeSolids takes scene.mutex itself, so the lock below is taken only after it returns. The
    // fit has to follow, since placing the Solids is what builds the scene bounds.
    placeSolids(scene, solidsOf(o.models));
    {
        const std::lock_guard lock(scene.mutex);
        requestCentreFit(scene.framing, scene.view);  // the whole scene from the chosen direction
    }
    // Comes after the Solids are placed, because the zoom divides the home box of the scene they
    // make up.
    if (o.zoom) applyZoom(scene, *o.zoom);
    // The pan is added to the offset already in the view and does not replace it.
    scene.view.sceneBounds.panOffset[0] += o.panX;
    scene.view.sceneBounds.panOffset[1] += o.panY;
    // The State is handed over last, once it is completely set up.
    state_ = std::move(state);
    return {};
}

bool Renderer::hasScene() const { return state_ != nullptr; }

Orientation Renderer::orientation() const {
    if (!state_) return {};
    const std::lock_guard lock(state_->scene.mutex);
    const ViewAngles& a = state_->scene.angles;
    return {a.turnAngle, a.tiltAngle, a.rollAngle};
}

// All three angles are tested before one is written, so {90, 361, 0} returns false and leaves the
// view unchanged. The range also means the casts to 16 bits lose nothing. Both 0 and 360 are
// accepted.
bool Renderer::setOrientation(const Orientation& o) {
    const auto inDegrees = [](int angle) { return angle >= 0 && angle <= 360; };
    if (!state_ || !inDegrees(o.turn) || !inDegrees(o.tilt) || !inDegrees(o.roll)) return false;
    const std::lock_guard lock(state_->scene.mutex);
    ViewAngles& a = state_->scene.angles;
    a.turnAngle = static_cast<std::uint16_t>(o.turn);
    a.tiltAngle = static_cast<std::uint16_t>(o.tilt);
    a.rollAngle = static_cast<std::uint16_t>(o.roll);
    return true;
}

// Draws one frame of the current scene. The old failure text is cleared first, so that after a
// good draw failure() is empty again.
bool Renderer::draw() {
    if (!state_) return false;
    state_->failure.clear();
    if (state_->renderer.renderFrame(state_->scene) != kFrameFailed) return true;
    state_->failure = frameFailureCause(state_->renderer.failure());
    return false;
}

// The reference points into the current State, so setScene ends its life and the next draw changes
// its text.
const std::string& Renderer::failure() const { return state_ ? state_->failure : kNoScene; }

// Three bytes per pixel. With antialias above 1 each pixel is the average of its samples, which
// brings the larger window back to the picture's size.
Image Renderer::image() const {
    if (!state_) return {};
    const State& s = *state_;
    return {s.width, s.height, 3,
            s.samples == 1 ? s.surface.windowRgb() : s.surface.windowRgbAveraged(s.samples)};
}

// `error` may be null when there is no scene; otherwise it is passed on to the PNG writer.
bool Renderer::writeImagePng(const std::string& path, std::string* error) const {
    if (!state_) {
        if (error != nullptr) *error = kNoScene;
        return false;
    }
    const State& s = *state_;
    // One sample per pixel: straight from the window's own memory.
    const int failed = s.samples == 1
                           ? writeWindowPng(s.surface, path, error)
                           : writePngRgb(path, s.width, s.height,
                                         s.surface.windowRgbAveraged(s.samples).data(), false, error);
    return failed == 0;
}

// Built from the frame renderer's own buffers, not from the window, with four bytes per pixel; the
// fourth is the alpha that makeThumbnail looks through.
Image Renderer::coveredImage() const {
    if (!state_) return {};
    const State& s = *state_;
    return {s.width, s.height, 4, averageCoveredCells(s.renderer.buffers(), s.width, s.height, s.samples)};
}

std::string Renderer::statusText() const { return state_ ? state_->status.fieldText(1) : std::string(); }

long long Renderer::facetCount() const { return state_ ? sceneFacetCount(state_->scene) : 0; }

// Draws one picture with a Renderer of its own. `problem` tells of an option that was refused,
// `failure` of a draw that went wrong; in both cases the image is left unset.
RenderResult renderImage(const SceneOptions& options) {
    RenderResult result;
    Renderer renderer;
    result.problem = renderer.setScene(options);
    if (result.problem) return result;
    if (!renderer.draw()) {
        result.failure = renderer.failure();
        return result;
    }
    result.image = renderer.image();
    return result;
}

}  // namespace prismet
