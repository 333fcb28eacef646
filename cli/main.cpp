// prismet-render: model facts and pictures of models without a window.
#include <CLI/CLI.hpp>
#include <charconv>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "cli/batch.h"
#include "cli/model_info.h"
#include "cli/render_command.h"
#include "cli/thumbnail.h"
#include "prismet/render.h"
#include "prismet/thumbnail.h"
#include "prismet_version.h"

namespace {

// A whole number; one beyond the range of int saturates, so that the size
// check can refuse it as too large (or empty) instead of calling it malformed.
const char* parseDimension(const char* begin, const char* end, int& value) {
    // Reading stops at the first character that is no digit, and the returned pointer says where,
    // so the caller decides what may follow. Neither leading spaces nor a '+' are accepted.
    const auto r = std::from_chars(begin, end, value);
    if (r.ec == std::errc::result_out_of_range) {
        // Out of range means that digits were read, so *begin exists. r.ptr is then already past
        // all the digits and parsing goes on as usual: "99999999999x10" gives the largest int and
        // 10.
        value = *begin == '-' ? std::numeric_limits<int>::min() : std::numeric_limits<int>::max();
    } else if (r.ec != std::errc{}) {
        return nullptr;
    }
    return r.ptr;
}

// "WxH" with two whole numbers.
bool parseSize(const std::string& text, int& width, int& height) {
    // For "640x480" the first call stops at the 'x' and the second must stop exactly at the end.
    // "640x480px" fails because characters remain, and "640x" because nullptr is not `end`.
    const char* end = text.data() + text.size();
    const char* x = parseDimension(text.data(), end, width);
    if (x == nullptr || x == end || *x != 'x') return false;
    return parseDimension(x + 1, end, height) == end;
}

// Declares the options, lets CLI11 fill the locals and `render`, then picks one mode in a fixed
// order: batch, thumbnail, info, drawing. The first that applies returns its own exit code; wrong
// usage found here gives 2.
int run(int argc, char** argv) {
    CLI::App app{"prismet-render: model facts and pictures of STL, .OBJ and 3MF models without a window"};
    prismet::RenderRequest render;
    bool info = false;
    bool json = false;
    // Kept as text because its form depends on the mode: WxH for a drawing, one whole number for
    // --batch.
    std::string size = "640x480";
    std::string angles;
    std::string pan;
    double zoom = 0;
    std::vector<std::string> thumbnail;
    bool batch = false;
    std::string outputDir;
    int jobs = 0;
    // The same positional list serves drawing, --info and --batch; only --thumbnail names its
    // input itself and so excludes it.
    auto* fileOption = app.add_option("FILE", render.files, "Model files: the model, then its support");
    // Exactly three values are demanded, so a vector that is not empty can be indexed 0 to 2 below
    // without another check.
    auto* thumbnailOption =
        app.add_option("--thumbnail", thumbnail,
                       "Write a SIZE x SIZE PNG of INPUT with a transparent background to OUTPUT, as file "
                       "managers ask (SIZE 1.." +
                           std::to_string(prismet::kMaxThumbnailSize) + ')')
            ->expected(3)
            ->type_name("SIZE INPUT OUTPUT")
            ->excludes(fileOption);
    app.add_flag("--batch", batch,
                 "Thumbnails of every FILE (folders searched down for .stl, .obj and .3mf files; - reads "
                 "a list of paths from stdin) into the thumbnail cache, --size 128, 256 (default), 512 or "
                 "1024, and one JSON line of facts per file on stdout")
        ->excludes(thumbnailOption);
    app.add_option("--output-dir", outputDir,
                   "With --batch: write FILE.png into this folder instead of the cache");
    app.add_option("--jobs", jobs, "With --batch: at most N worker processes (default one per core)")
        ->check(CLI::Range(1, 4096));
    app.set_version_flag("--version", std::string("prismet-render ") + PRISMET_VERSION);
    app.add_flag("--info", info, "Print each file's format, facet and vertex counts and bounds");
    app.add_flag("--json", json, "With --info: print a JSON array");
    app.add_option("-o,--output", render.output, "Write the picture to this PNG file");
    auto* sizeOption =
        app.add_option("--size", size,
                       "Window size WxH, at most " + std::to_string(prismet::kMaxImageWidth) + 'x' +
                           std::to_string(prismet::kMaxImageHeight) + " (default 640x480)");
    app.add_option("--view", render.view,
                   "top, bottom, front, back, left, right, iso, iso1 or iso2 (also izo, izo1, izo2)");
    app.add_option("--up", render.up,
                   "z (default) or y: the model axis that points up in the views, also of --thumbnail "
                   "and --batch");
    auto* anglesOption = app.add_option("--angles", angles, "TURN,TILT,ROLL in degrees");
    app.add_option("--light", render.light,
                   "upper-right, upper, upper-left, right, center, left, lower-right, lower or lower-left");
    app.add_option("--surfaces", render.surfaces, "off, lambert, enhanced, gouraud or phong");
    app.add_option("--edges", render.edges, "off, constant or lambert");
    app.add_option("--axes", render.axes, "on or off");
    app.add_flag("--problems", render.problems,
                 "Mark open edges red, non-manifold edges yellow, misoriented edges cyan, facets without "
                 "area green, and fill facets seen from behind in violet");
    auto* panOption = app.add_option("--pan", pan, "X,Y: move the scene by X, Y model units");
    auto* zoomOption = app.add_option("--zoom", zoom, "Zoom factor (1 shows the whole scene)");
    app.add_option("--framing", render.framing,
                   "centre: the whole scene, centred (default); origin: the model origin in the middle");
    app.add_option("--settings", render.settingsFile, "Start from this saved settings file (never written)");
    app.add_option("--frames", render.frames,
                   "Draw N frames turning the model once around and print the speed")
        ->check(CLI::Range(1, 100000));
    auto* antialiasOption = app.add_option("--antialias", render.antialias,
                                           "Draw N x N samples per pixel and average them (1..4; 1, the "
                                           "default, draws as the viewer; thumbnails " +
                                               std::to_string(prismet::kThumbnailSamples) + ')');
    app.add_option("--threads", render.threads,
                   "Drawing threads, each its own band of rows (default 2, or 1 on a machine with one core)")
        ->check(CLI::Range(1, prismet::kMaxDrawThreads));
    std::string section;
    auto* sectionOption =
        app.add_option("--section", section,
                       "AXIS=AT: cut the scene by the plane where x, y or z is AT (view=AT: "
                       "facing the viewer, AT from the centre toward it), leaving out the "
                       "part above; with --info, measure the cut of each model");
    // The check admits just these two words, so the later comparison with "above" settles the
    // choice.
    std::string keep = "below";
    app.add_option("--section-keep", keep, "below (default) or above: the part of the section drawn")
        ->check(CLI::IsMember({"below", "above"}));
    app.get_formatter()->column_width(34);
    // Returns from run() by itself on --help, --version or a parse error, so everything below sees
    // arguments that passed their checks.
    CLI11_PARSE(app, argc, argv);
    // This also catches --batch without a path, since its paths arrive in render.files.
    if (thumbnail.empty() && render.files.empty()) {
        std::fprintf(stderr,
                     "prismet-render: give a model FILE, --batch PATH..., or --thumbnail SIZE INPUT OUTPUT\n"
                     "Run with --help for more information.\n");
        return 2;
    }

    if (batch) {
        prismet::BatchRequest request;
        request.paths = render.files;
        request.outputDir = outputDir;
        request.jobs = jobs;
        request.up = render.up;
        // Whether the option was given decides, not its value: an explicit --antialias 1 is kept,
        // while leaving it out means the thumbnail default instead of the 1 that drawings start
        // from.
        request.samples = antialiasOption->count() > 0 ? render.antialias : prismet::kThumbnailSamples;
        // Without --size the request keeps its own default; the "640x480" above is meant for
        // drawings and would fail this parse.
        if (sizeOption->count() > 0) {
            const char* end = size.data() + size.size();
            const auto r = std::from_chars(size.data(), end, request.size);
            // The number must use up the whole text: "256x256" stops at the 'x' and is refused.
            // Whether the number is a permitted size is not decided here.
            if (r.ec != std::errc{} || r.ptr != end) {
                std::fprintf(stderr,
                             "prismet-render: --batch --size needs one whole number, for example 256\n");
                return 2;
            }
        }
        return prismet::runBatch(request);
    }
    // Batch mode has returned by now, so a folder given here would have no effect; it is reported
    // instead of ignored.
    if (!outputDir.empty()) {
        std::fprintf(stderr, "prismet-render: --output-dir goes with --batch\n");
        return 2;
    }
    if (!thumbnail.empty()) {
        const int samples = antialiasOption->count() > 0 ? render.antialias : prismet::kThumbnailSamples;
        return prismet::runThumbnail(thumbnail[0], thumbnail[1], thumbnail[2], samples, render.up);
    }
    // Parsed before the split between --info and drawing because both use it. When the option is
    // absent, render.section is left untouched.
    if (sectionOption->count() > 0) {
        prismet::SectionOptions parsed;
        if (!prismet::parseSection(section, parsed)) {
            std::fprintf(
                stderr,
                "prismet-render: --section needs AXIS=AT with AXIS x, y, z or view and AT a number, for "
                "example z=12.5, not '%s'\n",
                section.c_str());
            return 2;
        }
        // A "view" plane depends on the direction of looking, which only a drawing has.
        if (info && parsed.axis == "view") {
            std::fprintf(stderr,
                         "prismet-render: --info measures a section across x, y or z; a plane facing "
                         "the viewer has no view here\n");
            return 2;
        }
        parsed.keepAbove = keep == "above";
        render.section = parsed;
    }
    // Comes before the check for an output file, so --info works without -o, and with it still
    // prints facts and draws nothing.
    if (info) return prismet::printModelInfo(render.files, json, stdout, render.section);
    if (render.output.empty()) {
        std::fprintf(stderr, "prismet-render: give --info, or -o OUT.png to render\n");
        return 2;
    }
    // Only the form is checked here. A saturated or negative number passes and is left to the size
    // check behind runRender.
    if (!parseSize(size, render.width, render.height)) {
        std::fprintf(stderr, "prismet-render: --size needs WxH, for example 640x480\n");
        return 2;
    }
    // These three are handed over only when given, so the placeholders (0 and empty text) never
    // reach the request as if they were the user's choice.
    if (anglesOption->count() > 0) render.angles = angles;
    if (zoomOption->count() > 0) render.zoom = zoom;
    if (panOption->count() > 0) render.pan = pan;
    return prismet::runRender(render);
}

}  // namespace

int main(int argc, char** argv) {
    // Standard exceptions from any mode end as one line on stderr and exit code 2, the same code
    // as wrong usage.
    try {
        return run(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "prismet-render: %s\n", e.what());
        return 2;
    }
}
