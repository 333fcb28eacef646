// Checking a scene's options and applying them to its records, in the order
// prismet-render has always checked its own.
#include "api/scene_start.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>

#include "display/frame_buffers.h"
#include "display/sample_average.h"
#include "model/solid_table.h"
#include "render/draw_bands.h"
#include "scene/light.h"
#include "scene/standard_views.h"
#include "scene/up_axis.h"

namespace prismet {

// The public headers state these limits as numbers of their own. If one side changes without the
// other, the build stops here.
static_assert(kMaxImageWidth == kMaxWindowWidth && kMaxImageHeight == kMaxWindowHeight);
static_assert(kMaxAntialias == kMaxSampleFactor);
static_assert(kMaxDrawThreads == kMaxDrawBands);
static_assert(kMaxSceneModels == kSolidSlots);
static_assert(kMaxModelVertices == kMaxVertexCount);

namespace {

SceneProblem problem(SceneField field, std::string message) { return {field, std::move(message)}; }

std::string quoted(std::string_view word) {
    std::string text(1, '\'');
    text += word;
    text += '\'';
    return text;
}

// The isometric views also answer to the usual spelling ("iso" beside the
// classic "izo").
const StandardView* viewNamed(std::string_view name) {
    if (name == "iso") return standardViewByName("izo");
    if (name == "iso1") return standardViewByName("izo1");
    if (name == "iso2") return standardViewByName("izo2");
    return standardViewByName(name);
}

// Both ends count, so 360 is accepted as well as 0. Any angle that passes fits the 16-bit fields.
bool inDegrees(int angle) { return angle >= 0 && angle <= 360; }

// Turns the option words into the bits of the settings. An empty word keeps what the saved
// settings had; an unknown one is refused, though words handled before it have by then been
// applied.
SceneProblem applyPainting(const SceneOptions& o, Settings& settings) {
    const std::string& s = o.surfaces;
    if (s == "off") {
        // Clears the lowest bit alone, so the chosen kind of shading is remembered: 3 becomes 2.
        // The other words replace the whole value.
        settings.surfacePainting &= ~1;
    } else if (s == "lambert") {
        settings.surfacePainting = 1;
    } else if (s == "enhanced") {
        settings.surfacePainting = 3;
    } else if (s == "gouraud") {
        settings.surfacePainting = 1 | kSurfaceGouraudBit;
    } else if (s == "phong") {
        settings.surfacePainting = 1 | kSurfacePhongBit;
    } else if (!s.empty()) {
        return problem(SceneField::surfaces,
                       "surfaces takes off, lambert, enhanced, gouraud or phong, not " + quoted(s));
    }
    const std::string& e = o.edges;
    if (e == "off") {
        // As with the surfaces, "off" drops the lowest bit and keeps the rest.
        settings.edgePainting &= ~1;
    } else if (e == "constant") {
        settings.edgePainting = 1;
    } else if (e == "lambert") {
        settings.edgePainting = 3;
    } else if (!e.empty()) {
        return problem(SceneField::edges, "edges takes off, constant or lambert, not " + quoted(e));
    }
    if (o.axes == "on" || o.axes == "off") {
        settings.showAuxSolids = o.axes == "on" ? 1 : 0;
    } else if (!o.axes.empty()) {
        return problem(SceneField::axes, "axes takes on or off, not " + quoted(o.axes));
    }
    return {};
}

// Takes 64-bit numbers so that the sample sizes in checkSize, a product of width and antialias,
// can be written without overflow.
std::string sizeText(std::int64_t width, std::int64_t height) {
    return std::to_string(width) + 'x' + std::to_string(height);
}

// The picture must be at least 1x1, and its samples must fit the largest
// window drawn whole.
SceneProblem checkSize(const SceneOptions& o) {
    const std::string largest = sizeText(kMaxWindowWidth, kMaxWindowHeight);
    if (o.width < 1 || o.height < 1) {
        return problem(SceneField::size, "the size " + sizeText(o.width, o.height) + " is empty");
    }
    // Width, height and antialias are each limited before sampledSizeFits combines them.
    if (o.width > kMaxWindowWidth || o.height > kMaxWindowHeight) {
        return problem(SceneField::size,
                       "the size " + sizeText(o.width, o.height) + " is larger than the largest, " + largest);
    }
    if (o.antialias < 1 || o.antialias > kMaxSampleFactor) {
        return problem(SceneField::antialias, "antialias takes 1 to " + std::to_string(kMaxSampleFactor) +
                                                  ", not " + std::to_string(o.antialias));
    }
    // A size and a factor that are fine alone can be too much together: a picture of the largest
    // width with antialias 2 would need twice the widest window. Renderer::setScene multiplies
    // them in int and counts on this check.
    if (!sampledSizeFits(o.width, o.height, o.antialias)) {
        return problem(SceneField::antialias, "antialias " + std::to_string(o.antialias) + " draws " +
                                                  sizeText(std::int64_t{o.width} * o.antialias,
                                                           std::int64_t{o.height} * o.antialias) +
                                                  " samples, more than the largest picture, " + largest);
    }
    return {};
}

// Accepts "view" besides the three axes, for a cut that faces the viewer.
SceneProblem applySection(const SectionOptions& o, SectionView& into) {
    const std::string& a = o.axis;
    into.mode = a == "x"      ? SectionMode::x
                : a == "y"    ? SectionMode::y
                : a == "z"    ? SectionMode::z
                : a == "view" ? SectionMode::facing
                              : SectionMode::off;
    // Each accepted word sets a mode other than off, so off here means the word was not known. An
    // empty axis is refused too.
    if (into.mode == SectionMode::off) {
        return problem(SceneField::section, "a section is across x, y, z or view, not " + quoted(a));
    }
    if (!std::isfinite(o.at))
        return problem(SceneField::section, "a section's place must be a finite number");
    into.at = o.at;
    into.keepAbove = o.keepAbove;
    return {};
}

}  // namespace

// Later steps build on earlier ones, so the order decides both the outcome and which of several
// bad options is reported.
SceneProblem startScene(const SceneOptions& o, SceneStart& start) {
    // This is a copy, so the changes below do not reach the caller's saved settings.
    start.records = SettingsAccess::recordsOf(o.settings);
    ViewAngles& angles = start.records.angles;
    // Without a word, z is up. A wrong word is refused even when no view is named, though the axis
    // is used just for a named view.
    std::optional<UpAxis> up = UpAxis::z;
    if (!o.up.empty()) up = upAxisNamed(o.up);
    if (!up) return problem(SceneField::up, "up takes z or y, not " + quoted(o.up));
    // With no view named, the angles from the saved settings stay.
    if (!o.view.empty()) {
        const StandardView* view = viewNamed(o.view);
        if (view == nullptr) {
            return problem(
                SceneField::view,
                "unknown view " + quoted(o.view) +
                    "; the views are top, bottom, front, back, left, right, iso (or izo), iso1 and iso2");
        }
        applyStandardView(*view, angles, *up);
    }
    // Comes after the named view and sets all three angles, so an orientation given together with
    // a view wins.
    if (o.orientation) {
        const Orientation& a = *o.orientation;
        if (!inDegrees(a.turn) || !inDegrees(a.tilt) || !inDegrees(a.roll)) {
            return problem(SceneField::orientation,
                           "the angles must be whole degrees from 0 to 360, not " + std::to_string(a.turn) +
                               ',' + std::to_string(a.tilt) + ',' + std::to_string(a.roll));
        }
        angles.turnAngle = static_cast<std::uint16_t>(a.turn);
        angles.tiltAngle = static_cast<std::uint16_t>(a.tilt);
        angles.rollAngle = static_cast<std::uint16_t>(a.roll);
    }
    // Unlike the view or the painting words, this one has no test for empty: whatever `light`
    // holds is looked up. The result is stored twice, as the vector the scene uses and as the code
    // in the settings.
    const LightPosition* light = lightPositionByName(o.light);
    if (light == nullptr) return problem(SceneField::light, "unknown light position " + quoted(o.light));
    start.light = lightVectorFor(light->code);
    start.records.settings.lightPosition = light->code;
    if (SceneProblem p = applyPainting(o, start.records.settings)) return p;
    if (!parseFraming(o.framing, start.framing)) {
        return problem(SceneField::framing, "framing takes centre or origin, not " + quoted(o.framing));
    }
    // Written as "not in range" so that NaN, which fails every comparison, is refused as well. The
    // upper bound shuts out infinity; 0.5 is fine and shows more than the home box.
    if (o.zoom && !(*o.zoom > 0 && *o.zoom < 1e30)) {
        return problem(SceneField::zoom, "the zoom must be a number above 0");
    }
    if (SceneProblem p = checkSize(o)) return p;
    if (!std::isfinite(o.panX) || !std::isfinite(o.panY)) {
        return problem(SceneField::pan, "the pan must be two finite numbers");
    }
    // 0 passes here, and setScene then leaves the frame renderer's own thread count alone.
    // Negative counts are refused.
    if (o.threads != 0 && (o.threads < 1 || o.threads > kMaxDrawBands)) {
        return problem(SceneField::threads, "threads takes 1 to " + std::to_string(kMaxDrawBands) +
                                                " (or 0 for the default), not " + std::to_string(o.threads));
    }
    // Needed because placeSolids takes only the first kSolidSlots Solids and would drop the rest
    // without a word.
    if (o.models.size() > static_cast<std::size_t>(kSolidSlots)) {
        return problem(SceneField::models, "a scene holds at most " + std::to_string(kSolidSlots) +
                                               " models, not " + std::to_string(o.models.size()));
    }
    // With no section asked for, start.section keeps the value it came with.
    if (o.section) return applySection(*o.section, start.section);
    return {};
}

// Runs the same checks as setScene on records that are then thrown away, so options can be tested
// without loading a scene or making a surface.
SceneProblem checkSceneOptions(const SceneOptions& options) {
    SceneStart start;
    return startScene(options, start);
}

}  // namespace prismet
