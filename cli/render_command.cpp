// Rendering to PNG through the library's Renderer, with the command line's
// own words for every problem.
#include "cli/render_command.h"

#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <sstream>

namespace prismet {

namespace {

// Turns a command-line request into a PNG file. runRender converts the request to SceneOptions,
// adds the settings file, has the library check the options, loads the models, and then draws and
// writes the picture. Text that does not parse becomes a value out of range, so that bad input
// takes the same path as any other refused option and optionProblemText words it. Messages go to
// stderr, and the exit status tells bad options or output (2) from failed loads or drawing (1).
int fail(const std::string& text, int status) {
    std::fprintf(stderr, "prismet-render: %s\n", text.c_str());
    return status;
}

// "TURN,TILT,ROLL"; the library checks the range.
bool parseAngles(const std::string& text, Orientation& angles) {
    // The classic locale keeps the user's number format out of the parsing. eof() is true only if
    // the last number ran to the end of the text, so "10,20,30x" and even a trailing space are
    // refused.
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    char c1 = 0;
    char c2 = 0;
    return (in >> angles.turn >> c1 >> angles.tilt >> c2 >> angles.roll) && c1 == ',' && c2 == ',' &&
           in.eof();
}

// May leave x or y changed when it fails: "5" sets x to 5 and then finds no comma. The caller must
// not use the values after false.
bool parsePan(const std::string& text, float& x, float& y) {
    std::istringstream in(text);
    in.imbue(std::locale::classic());
    char comma = 0;
    return (in >> x >> comma >> y) && comma == ',' && in.eof() && std::isfinite(x) && std::isfinite(y);
}

std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + 'x' + std::to_string(height);
}

// Tells the two antialias problems apart: a factor outside its range, or a valid factor whose
// sample grid is too large. A factor of 4 at 640x480 draws 2560x1920 samples.
std::string samplesText(const SceneOptions& o) {
    const int samples = o.antialias;
    if (samples < 1 || samples > kMaxAntialias) {
        return "--antialias takes 1 to " + std::to_string(kMaxAntialias) + ", not " + std::to_string(samples);
    }
    // The products are taken in 64 bits, since width times samples could overflow an int.
    return "--antialias " + std::to_string(samples) + " at --size " + sizeText(o.width, o.height) +
           " draws " + sizeText(std::int64_t{o.width} * samples, std::int64_t{o.height} * samples) +
           " samples, larger than the largest window, " + sizeText(kMaxImageWidth, kMaxImageHeight) +
           "; give a smaller factor or size";
}

// Copies the request without judging it; checkSceneOptions does that later. The settings and
// models are not filled in here but by runRender.
SceneOptions sceneOptionsOf(const RenderRequest& r) {
    SceneOptions o;
    o.up = r.up;
    o.view = r.view;
    if (r.angles) {
        Orientation angles;
        // Out of range, so that the library refuses what does not parse.
        if (!parseAngles(*r.angles, angles)) angles = {-1, -1, -1};
        o.orientation = angles;
    }
    o.light = r.light;
    o.surfaces = r.surfaces;
    o.edges = r.edges;
    o.axes = r.axes;
    o.problems = r.problems;
    o.framing = r.framing;
    o.zoom = r.zoom;
    o.width = r.width;
    o.height = r.height;
    o.antialias = r.antialias;
    o.threads = r.threads;
    // NaN marks a pan that does not parse, whatever parsePan left in panX. The user's own text
    // stays in r.pan for the message.
    if (r.pan && !parsePan(*r.pan, o.panX, o.panY)) o.panX = std::numeric_limits<float>::quiet_NaN();
    o.section = r.section;
    return o;
}

// Draws `frames` frames turning the model once around and prints the speed.
bool renderTurn(Renderer& renderer, int frames) {
    const Orientation start = renderer.orientation();
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i) {
        Orientation turned = start;
        // Each angle is computed from the start, not from the previous frame, so truncation does
        // not add up. From 350 with 8 frames, frame 1 is (350 + 45) % 360 = 35. The last frame
        // stops one step short of the start, and the renderer is left there, so that is the view
        // the PNG shows.
        turned.turn = static_cast<int>((start.turn + 360LL * i / frames) % 360);
        renderer.setOrientation(turned);
        if (!renderer.draw()) return false;
    }
    // The time covers turning and drawing only; loading came before and the PNG is written after.
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    const double facets = static_cast<double>(renderer.facetCount()) * frames;
    std::printf("status: %s\n", renderer.statusText().c_str());
    std::printf("%d frames in %.3f s: %.1f frames per second, %.1fK facets per second\n", frames, seconds,
                frames / seconds, facets / seconds / 1000.0);
    return true;
}

}  // namespace

std::string optionProblemText(const SceneProblem& problem, const SceneOptions& o, const RenderRequest& r) {
    switch (problem.field) {
        case SceneField::up:
            return "--up takes z or y, not '" + o.up + "'";
        case SceneField::view:
            return "unknown view '" + o.view +
                   "'; the views are top, bottom, front, back, left, right, iso (or izo), iso1 and iso2";
        case SceneField::orientation:
            // Quotes the request, because the options may hold only the -1 angles put in for text
            // that did not parse.
            return "--angles needs TURN,TILT,ROLL in degrees 0..360, not '" + r.angles.value_or("") + "'";
        case SceneField::light:
            return "unknown light position '" + o.light + "'";
        case SceneField::surfaces:
            return "--surfaces takes off, lambert, enhanced, gouraud or phong";
        case SceneField::edges:
            return "--edges takes off, constant or lambert";
        case SceneField::axes:
            return "--axes takes on or off";
        case SceneField::framing:
            return "--framing takes centre or origin";
        case SceneField::zoom:
            return "--zoom needs a number above 0";
        case SceneField::size:
            // An empty size is tested first, so what remains of the size problems is worded as too
            // large.
            if (o.width < 1 || o.height < 1) {
                return "--size " + sizeText(o.width, o.height) + " is empty; the smallest window is 1x1";
            }
            return "--size " + sizeText(o.width, o.height) +
                   " is larger than the largest supported window, " +
                   sizeText(kMaxImageWidth, kMaxImageHeight);
        case SceneField::antialias:
            return samplesText(o);
        case SceneField::pan:
            return "--pan needs X,Y in model units, not '" + r.pan.value_or("") + "'";
        // These fields have no wording of their own here and fall through to the library's
        // message.
        case SceneField::section:  // read and checked with the command line
        case SceneField::threads:
        case SceneField::models:
        case SceneField::none:
            break;
    }
    return problem.message;
}

bool loadModels(const std::vector<std::string>& files, std::vector<Model>& models) {
    bool allLoaded = true;
    for (const std::string& file : files) {
        // Tested before each file against the models, not the files: a support object split off
        // the first file takes a place as well. The loop goes on, so that each file left out gets
        // its own message.
        if (models.size() >= static_cast<std::size_t>(kMaxSceneModels)) {
            std::fprintf(stderr, "Cannot read %s: the viewer already holds %d models, the most it can\n",
                         file.c_str(), kMaxSceneModels);
            allLoaded = false;
            continue;
        }
        // Only the first model of a scene has a 3MF's support objects apart.
        ModelFile loaded = loadModelFile(file, LoadOptions{.separateSupport = models.empty()});
        if (loaded.problem) std::fprintf(stderr, "%s\n", loaded.problem->message.c_str());
        std::fflush(stderr);
        // Only `loaded` decides the result; a file that loaded but came with a message still
        // counts as loaded.
        allLoaded = allLoaded && loaded.loaded;
        // Appended even after a failed load, so the next file keeps its position and is not taken
        // for the first model.
        models.push_back(std::move(loaded.model));
        if (loaded.support) models.push_back(std::move(*loaded.support));
    }
    return allLoaded;
}

void reportFrameFailure(const std::string& cause) {
    std::fprintf(stderr, "The view cannot be drawn, and Prismet has to end: %s\n", cause.c_str());
    std::fflush(stderr);
}

int runRender(const RenderRequest& r) {
    SceneOptions options = sceneOptionsOf(r);
    if (!r.settingsFile.empty()) {
        const SettingsFile settings = readSettingsFile(r.settingsFile);
        if (!settings.ok) {
            return fail(
                "cannot use settings file '" + r.settingsFile + "' (missing, or not a settings block)", 2);
        }
        // Has to come before checkSceneOptions, so that the check sees the options complete except
        // for the models.
        options.settings = settings.settings;
    }
    // Every option is checked before the first file is read.
    if (const SceneProblem problem = checkSceneOptions(options)) {
        return fail(optionProblemText(problem, options, r), 2);
    }
    // A failed load does not stop the run; the result is kept for the exit status at the end.
    const bool allLoaded = loadModels(r.files, options.models);

    Renderer renderer;
    // setScene can still refuse the scene now that the models are in it, so its problem is
    // reported in the same way.
    if (const SceneProblem problem = renderer.setScene(options)) {
        return fail(optionProblemText(problem, options, r), 2);
    }
    const bool drawn = r.frames > 0 ? renderTurn(renderer, r.frames) : renderer.draw();
    if (!drawn) {
        // Returns before the write, so a failed frame leaves no new picture at the output path.
        reportFrameFailure(renderer.failure());
        return 1;
    }
    std::string error;
    if (!renderer.writeImagePng(r.output, &error))
        return fail("cannot write '" + r.output + "': " + error, 2);
    return allLoaded ? 0 : 1;
}

}  // namespace prismet
