// Rendering to PNG through the same frame renderer the viewer uses.
#include "cli/render_command.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string_view>

#include "app/viewer.h"
#include "display/frame_buffers.h"
#include "display/sample_average.h"
#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/png_file.h"
#include "platform/status_bar.h"
#include "scene/framing.h"
#include "scene/light.h"
#include "scene/standard_views.h"
#include "session/frame_pass.h"
#include "session/load_sequence.h"

namespace prismet {

namespace {

bool fail(const std::string& text) {
    std::fprintf(stderr, "prismet-render: %s\n", text.c_str());
    return false;
}

// The standard views by their command-line names; the isometric ones also
// answer to the usual spelling ("iso" beside the classic "izo").
const StandardView* viewNamed(std::string_view name) {
    if (name == "iso") return standardViewByName("izo");
    if (name == "iso1") return standardViewByName("izo1");
    if (name == "iso2") return standardViewByName("izo2");
    return standardViewByName(name);
}

bool parseAngles(const std::string& text, ViewAngles& angles) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    int v[3] = {};
    char c1 = 0;
    char c2 = 0;
    if (!(in >> v[0] >> c1 >> v[1] >> c2 >> v[2]) || c1 != ',' || c2 != ',' || !in.eof()) return false;
    for (int a : v) {
        if (a < 0 || a > 360) return false;
    }
    angles.turnAngle = static_cast<std::uint16_t>(v[0]);
    angles.tiltAngle = static_cast<std::uint16_t>(v[1]);
    angles.rollAngle = static_cast<std::uint16_t>(v[2]);
    return true;
}

// The window must be at least 1x1 and at most the largest one drawn whole.
bool sizeSupported(int width, int height) {
    const std::string size = std::to_string(width) + 'x' + std::to_string(height);
    if (width < 1 || height < 1) return fail("--size " + size + " is empty; the smallest window is 1x1");
    if (width > kMaxWindowWidth || height > kMaxWindowHeight) {
        return fail("--size " + size + " is larger than the largest supported window, " +
                    std::to_string(kMaxWindowWidth) + 'x' + std::to_string(kMaxWindowHeight));
    }
    return true;
}

// The drawing of an anti-aliased picture is as large as the window, samples
// times over; it too must fit the largest window drawn whole.
bool samplesSupported(int width, int height, int samples) {
    if (samples < 1 || samples > kMaxSampleFactor) {
        return fail("--antialias takes 1 to " + std::to_string(kMaxSampleFactor) + ", not " +
                    std::to_string(samples));
    }
    if (sampledSizeFits(width, height, samples)) return true;
    return fail("--antialias " + std::to_string(samples) + " at --size " + std::to_string(width) + 'x' +
                std::to_string(height) + " draws " + std::to_string(std::int64_t{width} * samples) + 'x' +
                std::to_string(std::int64_t{height} * samples) +
                " samples, larger than the largest window, " + std::to_string(kMaxWindowWidth) + 'x' +
                std::to_string(kMaxWindowHeight) + "; give a smaller factor or size");
}

// Painting options, view and light before anything is loaded.
bool applyOptions(Viewer& viewer, const RenderRequest& r) {
    Scene& scene = viewer.scene;
    if (!r.view.empty()) {
        const StandardView* view = viewNamed(r.view);
        if (view == nullptr) {
            return fail(
                "unknown view '" + r.view +
                "'; the views are top, bottom, front, back, left, right, iso (or izo), iso1 and iso2");
        }
        applyStandardView(*view, scene.angles);
    }
    if (r.angles && !parseAngles(*r.angles, scene.angles)) {
        return fail("--angles needs TURN,TILT,ROLL in degrees 0..360, not '" + *r.angles + "'");
    }
    const LightPosition* light = lightPositionByName(r.light);
    if (light == nullptr) return fail("unknown light position '" + r.light + "'");
    scene.light = lightVectorFor(light->code);
    viewer.settings.lightPosition = light->code;
    if (r.surfaces == "off") {
        viewer.settings.surfacePainting &= ~1;
    } else if (r.surfaces == "lambert") {
        viewer.settings.surfacePainting = 1;
    } else if (r.surfaces == "enhanced") {
        viewer.settings.surfacePainting = 3;
    } else if (r.surfaces == "gouraud") {
        viewer.settings.surfacePainting = 1 | kSurfaceGouraudBit;
    } else if (r.surfaces == "phong") {
        viewer.settings.surfacePainting = 1 | kSurfacePhongBit;
    } else if (!r.surfaces.empty()) {
        return fail("--surfaces takes off, lambert, enhanced, gouraud or phong");
    }
    if (r.edges == "off") {
        viewer.settings.edgePainting &= ~1;
    } else if (r.edges == "constant") {
        viewer.settings.edgePainting = 1;
    } else if (r.edges == "lambert") {
        viewer.settings.edgePainting = 3;
    } else if (!r.edges.empty()) {
        return fail("--edges takes off, constant or lambert");
    }
    if (r.axes == "on" || r.axes == "off") {
        viewer.settings.showAuxSolids = r.axes == "on" ? 1 : 0;
    } else if (!r.axes.empty()) {
        return fail("--axes takes on or off");
    }
    if (!parseFraming(r.framing, scene.framing.mode)) return fail("--framing takes centre or origin");
    if (r.zoom && !(*r.zoom > 0 && *r.zoom < 1e30)) return fail("--zoom needs a number above 0");
    if (!sizeSupported(r.width, r.height)) return false;
    return samplesSupported(r.width, r.height, r.antialias);
}

// The zoom as the zoom drag sets it: the shown box is the home box divided by
// the factor in x and y.
void applyZoom(Scene& scene, double zoom) {
    SceneBounds& b = scene.view.sceneBounds;
    scene.view.zoomFactor = static_cast<float>(zoom);
    for (int a = 0; a < 2; ++a) {
        b.viewHi[a] = b.homeHi[a] / scene.view.zoomFactor;
        b.viewLo[a] = b.homeLo[a] / scene.view.zoomFactor;
    }
}

bool parsePan(const std::string& text, float& x, float& y) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    char comma = 0;
    return (in >> x >> comma >> y) && comma == ',' && in.eof() && std::isfinite(x) && std::isfinite(y);
}

long long sceneFacets(Scene& scene) {
    long long total = 0;
    for (const SolidEntry& entry : scene.solids()) total += entry.solid ? entry.solid->facetCount : 0;
    return total;
}

// Draws `frames` frames turning the model once around and prints the speed.
void renderTurn(FrameRenderer& renderer, Scene& scene, int frames, const HeadlessStatusBar& status) {
    const std::uint16_t start = scene.angles.turnAngle;
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        scene.angles.turnAngle = static_cast<std::uint16_t>((start + 360LL * i / frames) % 360);
        drawFrameOrEnd(renderer, scene);
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double facets = static_cast<double>(sceneFacets(scene)) * frames;
    std::printf("status: %s\n", status.fieldText(1).c_str());
    std::printf("%d frames in %.3f s: %.1f frames per second, %.1fK facets per second\n", frames, seconds,
                frames / seconds, facets / seconds / 1000.0);
}

}  // namespace

int drawRequest(const RenderRequest& r, const std::function<int(const DrawnFrame&)>& finish) {
    Viewer viewer;
    Scene& scene = viewer.scene;
    if (!r.settingsFile.empty()) {
        const SettingsLoad load = loadSettings(r.settingsFile, viewer.settings, scene.view, scene.angles);
        if (load.result != 0) {
            fail("cannot use settings file '" + r.settingsFile + "' (missing, or not a settings block)");
            return 2;
        }
    }
    if (!applyOptions(viewer, r)) return 2;
    publishOptions(viewer);
    float panX = 0;
    float panY = 0;
    if (r.pan && !parsePan(*r.pan, panX, panY)) {
        fail("--pan needs X,Y in model units, not '" + *r.pan + "'");
        return 2;
    }

    HeadlessSurface surface(r.width * r.antialias, r.height * r.antialias);
    HeadlessStatusBar status;
    FrameRenderer renderer;
    renderer.setStatusBar(&status);
    renderer.setSurface(&surface);
    renderer.setSampleFactor(r.antialias);
    if (r.threads != 0) renderer.setDrawThreads(r.threads);
    bool allLoaded = true;
    for (const auto& file : r.files) {
        if (performLoad(scene, file) != LoadStatus::ok) allLoaded = false;
    }
    {
        const std::lock_guard lock(scene.mutex);
        requestCentreFit(scene.framing, scene.view);  // the whole scene from the chosen direction
    }
    if (r.zoom) applyZoom(scene, *r.zoom);
    scene.view.sceneBounds.panOffset[0] += panX;
    scene.view.sceneBounds.panOffset[1] += panY;

    if (r.frames > 0) {
        renderTurn(renderer, scene, r.frames, status);
    } else {
        drawFrameOrEnd(renderer, scene);
    }
    return finish(DrawnFrame{surface, renderer, allLoaded, r.antialias});
}

int runRender(const RenderRequest& r) {
    return drawRequest(r, [&r](const DrawnFrame& frame) {
        std::string error;
        const int written =
            frame.samples == 1
                ? writeWindowPng(frame.surface, r.output, &error)
                : writePngRgb(r.output, r.width, r.height,
                              frame.surface.windowRgbAveraged(frame.samples).data(), false, &error);
        if (written != 0) {
            fail("cannot write '" + r.output + "': " + error);
            return 2;
        }
        return frame.allLoaded ? 0 : 1;
    });
}

}  // namespace prismet
