// The frame renderer: change test, fit, budgeted passes that give up when
// newer requests wait, axis arrows, transfer and the timing in the status bar.
#include "scene/frame_renderer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <thread>
#include <utility>

#include "display/sample_average.h"
#include "model/motion_copy.h"
#include "model/solid_table.h"
#include "platform/clock.h"
#include "platform/message_codes.h"
#include "platform/translation.h"
#include "render/problem_marks.h"
#include "render/section_outline.h"
#include "scene/light.h"

namespace prismet {

namespace {

// Draws a scene's frame in repeated passes until one is complete or fails. Each pass copies the
// scene's inputs, picks the exact Solids or their simplified motion copies, cuts them at the
// section plane, and draws the list in parallel bands under a facet budget. A pass given up for
// newer input may show its part, and the next one runs with a smaller share or with the copies. A
// complete pass gets the section outline and the arrows on top, is presented, and is timed for the
// status bar. frameMutex_ is held for the whole frame, while scene.mutex is taken briefly for
// copying values in and out.
constexpr int kStatusTimingField = 1;
// Taken of the home box's depth: a box 100 deep gives a tolerance of 0.0002.
constexpr double kDepthToleranceShare = 0.000002;
constexpr int kSectionOutlineWidth = 2;  // picture pixels
constexpr double kFirstBudgetShare = 0.65;
// A pass given up is shown only beyond this share: of 100000 facets, more than 2500 must have been
// processed.
constexpr double kPartialImageShare = 0.025;
constexpr float kAxisShaftPixels = 50.0f;
constexpr int kModuleDisplay = 1;
constexpr int kLocationNoFit = 613;
constexpr int kProblemLinePixels = 2;  // problem marks read on a large window

// A centre fit that was asked for is measured here, from the direction this
// frame draws, and kept unless a newer request came meanwhile.
void measureFitIfAsked(Scene& scene, const SolidList& solids, const Vec3f& centre, const ViewAngles& angles,
                       FramingState& framing) {
    if (framing.mode != Framing::centre || framing.fit.measured != 0) return;
    framing.fit = measureCentreFit(solids, centre, angles);
    // The fit was measured without scene.mutex, so the scene may have moved on. If the mode or
    // fitRequests differ by now, the scene keeps its own state and only this frame uses the fit
    // just measured.
    const std::lock_guard lock(scene.mutex);
    if (scene.framing.mode == Framing::centre && scene.framing.fitRequests == framing.fitRequests) {
        scene.framing.fit = framing.fit;
    }
}

// The records are compared as the bytes they are saved as: every field,
// reserved ones included, takes part, and -0.0 differs from 0.0.
template <typename T>
bool sameBytes(const T& a, const T& b) {
    // A NaN field equals itself this way, where == would report a change on every frame.
    return std::memcmp(&a, &b, sizeof(T)) == 0;  // NOLINT(bugprone-suspicious-memory-comparison)
}

// Converted to double before subtracting, so coordinates far apart cannot overflow the integer
// type.
double windowWidth(const ClientRect& rect) { return static_cast<double>(rect.xRight) - rect.xLeft; }
double windowHeight(const ClientRect& rect) { return static_cast<double>(rect.yTop) - rect.yBottom; }

// Shared by the scale test before the passes and by the passes themselves, so both get the same
// placement from the same inputs.
CentrePlacement placeInWindow(const FramingState& framing, const ViewState& view, const ClientRect& rect) {
    return placeCentreFit(framing.fit, view.sceneBounds, view.zoomFactor, windowWidth(rect),
                          windowHeight(rect));
}

// The scale of this frame: the origin framing's fit of the shown box, or the
// centre framing's fit of the measured scene. False for a negative factor.
bool frameScale(const ClientRect& rect, const FramingState& framing, const ViewState& view, double& scale) {
    if (framing.mode == Framing::centre) {
        scale = placeInWindow(framing, view, rect).scale;
        return true;
    }
    return originFitScale(view, windowWidth(rect), windowHeight(rect), scale);
}

void formatFixed(std::string& out, double value, int precision) {
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, precision);
    // A value too long for the buffer makes to_chars fail, and then nothing is appended instead of
    // half a number.
    out.append(buf, r.ec == std::errc{} ? r.ptr : buf);
}

}  // namespace

// 0.25 seconds and 480 give "0.250 480.0K tps".
std::string frameStatusText(double elapsedSeconds, double kiloFacetsPerSecond) {
    std::string text;
    formatFixed(text, elapsedSeconds, 3);
    text += ' ';
    formatFixed(text, kiloFacetsPerSecond, 1);
    text += "K tps";
    return text;
}

// hardware_concurrency may return 0 when the count is unknown; that gives one thread.
int defaultDrawThreads() { return std::thread::hardware_concurrency() >= 2 ? 2 : 1; }

// Starting from 0.65 the shares run about 0.55, 0.45, 0.40 and on down in steps of 0.05. A share
// that is already zero or negative, as many pending redraws can make it, stays as it is.
double nextBudgetShare(double share) {
    if (share > 0.5) return share - 0.1;
    if (share > 0) return share - 0.05;
    return share;
}

FrameRenderer::FrameRenderer() = default;

FrameRenderer::FrameInputs FrameRenderer::copyInputs(Scene& scene) {
    FrameInputs in;
    {
        // One lock covers all the copies, so options, view, angles and Solids belong to the same
        // moment. It is released before measureFitIfAsked, which locks scene.mutex itself. solids_
        // shares ownership of the Solids, so they outlive a change of the scene's table during the
        // drawing.
        const std::lock_guard lock(scene.mutex);
        in = {scene.options, scene.view, scene.angles, scene.light, scene.framing, scene.table.handOvers};
        copyShownSolids(scene.table, scene.view, solids_);
    }
    measureFitIfAsked(scene, solids_, in.view.sceneBounds.centre, in.angles, in.framing);
    return in;
}

bool FrameRenderer::coversPixel(int x, int y) const {
    // Waits while another thread is inside renderFrame, so the depths read belong to a finished
    // frame and the buffers cannot be replaced meanwhile. x and y count the buffer's columns and
    // rows.
    const std::lock_guard frame(frameMutex_);
    if (buffers_.cells() == nullptr || x < 0 || y < 0 || x >= buffers_.width() || y >= buffers_.height()) {
        return false;
    }
    return buffers_.cells()[buffers_.rowStart()[y] + x].depth != kClearedDepth;
}

ShownView FrameRenderer::shownView() const {
    const std::lock_guard lock(shownMutex_);
    return shown_;
}

void FrameRenderer::present() {
    {
        // Records the transform and sample factor that belong to the image about to be shown,
        // partial ones included. shownMutex_ is separate from frameMutex_, so shownView can answer
        // while a frame is being drawn.
        const std::lock_guard lock(shownMutex_);
        shown_ = {true, view_.screen, sampleFactor_};
    }
    presentFrame(buffers_, surface_);
}

ClientRect FrameRenderer::queryClientRect() {
    const std::lock_guard lock(surface_.lock);
    return surface_.surface != nullptr ? surface_.surface->clientRect() : ClientRect{};
}

void FrameRenderer::fillEmptyView(const ClientRect& rect, int grey) {
    // Repeats the low byte in three channels: grey 200 becomes 200 + 51200 + 13107200 = 0xC8C8C8.
    const auto g = static_cast<std::uint32_t>(grey) & 0xFFu;
    const std::lock_guard lock(surface_.lock);
    if (surface_.surface != nullptr) surface_.surface->fillRect(rect, g + 256 * g + 65536 * g);
}

// Compares with the last drawn frame and then remembers the current one.
bool FrameRenderer::frameChanged(const ClientRect& rect, const FrameInputs& in) {
    // snapshotEmpty_ forces a change whatever the inputs are; setSampleFactor and the end of
    // motion use it to get a new drawing. handOvers comes from the scene's table, so a change
    // there counts even when view and options are the same.
    const FrameSnapshot& last = snapshot_;
    const bool changed = snapshotEmpty_ || !sameBytes(rect, last.rect) ||
                         !sameBytes(in.angles, last.angles) || in.options != last.options ||
                         !sameBytes(in.view, last.view) || !sameBytes(in.framing, last.framing) ||
                         in.handOvers != last.handOvers;
    snapshot_ = {rect, in.angles, in.options, in.view, in.framing, in.handOvers};
    snapshotEmpty_ = false;
    return changed;
}

void FrameRenderer::rebuildAxisArrowsIfScaleChanged(const ViewState& view) {
    const float pixelScale = view.pixelScale;
    if (pixelScale == axisBuiltScale_ && sampleFactor_ == axisBuiltFactor_) return;
    const Vec3f& hi = view.sceneBounds.viewHi;
    // Shafts of kAxisShaftPixels picture pixels: as many samples times the factor.
    const float shaftSamples = kAxisShaftPixels * static_cast<float>(sampleFactor_);
    // Dividing by the scale turns samples into model units, so the shaft keeps its size on screen
    // at every zoom. Factor 2 and scale 4 give 100 / 4 = 25, with a radius of 1.5625. A zero scale
    // falls back to a third of the larger of the box's upper x and y.
    const auto length = static_cast<float>(pixelScale != 0.0f ? shaftSamples / static_cast<double>(pixelScale)
                                                              : (hi[0] > hi[1] ? hi[0] : hi[1]) / 3.0);
    buildAxisSolids(axes_, length, length * 0.0625f);
    axisBuiltScale_ = pixelScale;
    axisBuiltFactor_ = sampleFactor_;
}

void FrameRenderer::setSampleFactor(int factor) {
    factor = std::clamp(factor, 1, kMaxSampleFactor);
    // The arrows need no reset here: axisBuiltFactor_ no longer matches, so the next drawAxes
    // builds them again.
    if (factor != sampleFactor_) snapshotEmpty_ = true;  // the same scene makes another drawing
    sampleFactor_ = factor;
}

void FrameRenderer::prepareLooks(const FrameInputs& in, const SolidList& list) {
    const RenderOptions& o = in.options;
    const bool smooth = o.shading != SurfaceShading::flat && o.fillSurfaces && !o.arrowStyle;
    // The arrow style draws no solid in the current colours.
    const int current = o.arrowStyle ? -1 : in.view.currentSolid;
    // looks_ runs parallel to the list being drawn, and currentSolid is compared with the list
    // index. Lists derived from solids_ therefore have to keep its order and its empty slots.
    looks_.resize(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const SolidEntry& entry = list[i];
        SolidLook& look = looks_[i];
        look.colourRole = static_cast<int>(i) == current ? kRoleCurrent : kRoleModel;
        look.renderVariant = entry.renderVariant;
        look.shading = smooth && entry.solid ? prepareSmoothShading(*entry.solid, smooth_) : nullptr;
        look.backFaces = o.markProblems ? BackFaces::tinted : BackFaces::culled;
    }
}

void FrameRenderer::setStatus(std::string_view text, int field) {
    if (status_ != nullptr) {
        status_->setFieldText(field, text);
    } else {
        setStatusText(text, field);
    }
}

void FrameRenderer::setDrawThreads(int threads) {
    threads = std::clamp(threads, 1, kMaxDrawBands);
    if (threads == drawThreads_) return;
    drawThreads_ = threads;
    // drawInBands makes a DrawBands only when there is none, so one built for the old count has to
    // go.
    bands_.reset();  // stops the workers; the next banded pass starts new ones
}

void FrameRenderer::drawInBands(const DrawContext& whole, int shownRows,
                                const std::function<void(const DrawContext&, int)>& draw) {
    const int count = drawThreads_;
    // A single band draws on the calling thread, straight into the target's own span table.
    if (count == 1) {
        draw(whole, 0);
        return;
    }
    if (!bands_) bands_ = std::make_unique<DrawBands>(count);
    // Every band needs a span table of its own: fillTriangle walks a triangle's edges over all its
    // rows, not just the band's, so bands sharing a table would overwrite each other's entries.
    for (int band = 0; band < count; ++band) {
        auto& spans = spans_[static_cast<std::size_t>(band)];
        if (!spans) spans = std::make_unique<SpanTable>();
    }
    // The lambda refers to locals of this call, and drawFrame reads its counts right afterwards,
    // so run may return only once every band has finished.
    bands_->run([&](int band) {
        DrawContext context = whole;
        context.target =
            bandOf(whole.target, *spans_[static_cast<std::size_t>(band)], band, count, shownRows);
        context.group = &bands_->group();
        context.band = band;
        draw(context, band);
    });
}

int FrameRenderer::fail(FrameFailure failure) {
    failure_ = std::move(failure);
    return kFrameFailed;
}

int FrameRenderer::renderFrame(Scene& scene) {
    const std::lock_guard frame(frameMutex_);
    const int result = drawFrame(scene);
    // Drops the shared references, so that solids_ does not keep Solids alive between frames after
    // the scene has replaced them.
    solids_.clear();
    return result;
}

int FrameRenderer::drawFrame(Scene& scene) {
    if (!axesBuilt_) {
        // Gives every record a normal from facets thick enough to have one. Later builds keep
        // these proportions, the radius being a sixteenth of the length, so a facet that becomes
        // too thin at a large scale retains a normal that still fits.
        buildAxisSolids(axes_, 16, 1);
        axesBuilt_ = true;
    }
    std::uint32_t t0 = clock().milliseconds();
    // This copy serves the tests before the loop; each pass takes a fresh one.
    FrameInputs in = copyInputs(scene);
    // The copies of models the scene no longer holds go with them.
    if (motionCopiesOn_) copies_.forgetReleased();
    const SceneBounds& bounds = in.view.sceneBounds;
    const auto depthTolerance =
        static_cast<float>((static_cast<double>(bounds.homeHi[2]) - bounds.homeLo[2]) * kDepthToleranceShare);
    // Read once and used for every pass, so a resize during the frame is picked up by the next
    // call.
    const ClientRect rect = queryClientRect();
    // The model is framed within the window, so its rows carry the drawing.
    const int shownRows = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{rect.yTop} - rect.yBottom, 0, std::numeric_limits<int>::max()));

    if (solids_.empty()) {
        fillEmptyView(rect, in.options.backgroundBrightness);
        {
            const std::lock_guard lock(shownMutex_);
            // No model picture is on screen any more, so shownView must not offer the old
            // transform.
            shown_.valid = false;
        }
        scene.pendingRedraws = 0;
        return kFrameEmpty;
    }
    double scale = 0;
    if (!frameScale(rect, in.framing, in.view, scale)) return fail({0, "K1|K2<0 ", kLocationNoFit, 1});
    view_.scale = scale;
    // Set before frameChanged, so that the snapshot compares the scale of this frame and not the
    // value the scene's view happened to carry.
    in.view.pixelScale = static_cast<float>(scale);
    if (sharesPixelScale_) {
        const std::lock_guard lock(scene.mutex);
        scene.view.pixelScale = in.view.pixelScale;
    }
    if (!frameChanged(rect, in)) {
        // The buffers still hold the last drawing, so handing it over again is enough.
        present();
        scene.pendingRedraws = 0;
        return kFrameDrawn;
    }

    // Each waiting request lowers the start: two give 0.45, and seven give -0.05, which
    // nextBudgetShare then leaves alone.
    double budgetShare = kFirstBudgetShare - 0.1 * scene.pendingRedraws.load();
    long long drawn = 0;

    bool clearBuffers = true;
    // After a motion frame that found no input waiting: the exact picture,
    // shown only once it is whole.
    bool quiet = std::exchange(exactDue_, false);
    for (;;) {
        // Every pass starts from the newest angles, options and Solids.
        in = copyInputs(scene);
        const std::uint32_t passStart = clock().milliseconds();
        // motionListReady also fills motionList_, which is why it is called before the list is
        // picked, and only while moving.
        const bool motion = moving_ && motionListReady();
        const std::optional<SectionPlane> plane =
            sectionPlaneOf(in.options.section, in.angles, in.view.sceneBounds.centre);
        // The plane cuts whichever list was picked, so motion copies are sectioned just like the
        // exact Solids.
        const SolidList* drawnList = motion ? &motionList_ : &solids_;
        if (plane) {
            try {
                drawnList = &sections_.cut(*drawnList, *plane, in.options.section.keepAbove);
            } catch (const std::bad_alloc&) {
                return fail({kErrNoMemory, {}, static_cast<int>(BufferFailure::frameBitmap), kModuleDisplay});
            }
        } else {
            sections_.clear();
        }
        const SolidList& list = *drawnList;
        // Copies and exact Solids have their turned vertices in separate stores, so a motion pass
        // does not overwrite the exact ones.
        ViewVertexStore& vertices = motion ? motionVertices_ : viewVertices_;
        if (!vertices.prepare(list)) {
            return fail({kErrNoMemory, {}, static_cast<int>(BufferFailure::frameBitmap), kModuleDisplay});
        }
        if (clearBuffers) {
            const BufferFailure failure = buffers_.prepare(rect.xLeft, rect.yBottom, rect.xRight, rect.yTop);
            if (failure != BufferFailure::none) {
                return fail({kErrNoMemory, {}, static_cast<int>(failure), kModuleDisplay});
            }
        }
        // Holds a pointer to the buffer's cells, so it is made after prepare, and anew for each
        // pass.
        const RasterTarget target = rasterTargetOf(buffers_, *spans_[0], depthTolerance);
        const int count = static_cast<int>(list.size());
        long long total = 0;
        for (const SolidEntry& entry : list) total += entry.solid ? entry.solid->facetCount : 0;
        // The exact pass after motion stops at the next input, whenever it
        // comes: its picture is shown only whole, and the copy follows.
        const auto facetBudget =
            quiet ? -1LL : static_cast<long long>(static_cast<double>(total) * budgetShare);
        const bool centred = in.framing.mode == Framing::centre;
        const CentrePlacement place = centred ? placeInWindow(in.framing, in.view, rect) : CentrePlacement{};
        // The centre scale follows the newest inputs of each pass; the origin framing goes on with
        // the scale found before the loop.
        if (centred) scale = place.scale;
        in.view.pixelScale = static_cast<float>(scale);
        {
            const std::lock_guard lock(scene.mutex);
            scene.angles.scrolledFlag = 0;
        }
        // The count starts the pass at zero, so a rise while drawing means that newer input waits.
        scene.pendingRedraws = 0;
        setRotationFromViewAngles(view_.rotation, in.angles);
        if (centred) {
            updateViewTransformPlaced(view_, shades_, in.view.sceneBounds.centre, place.offset, place.scale,
                                      in.options, in.light);
        } else {
            updateViewTransform(view_, shades_, true, in.view.sceneBounds, scale, in.options, in.light);
        }
        if (sampleFactor_ > 1) {
            // Sample k of the drawing shows the picture's point (k - shift) / factor.
            const float shift = static_cast<float>(sampleFactor_ - 1) * 0.5f;
            // Factor 2 shifts by 0.5 and factor 3 by 1, which puts each picture point at the
            // middle of its samples: with factor 2, point 0 falls between samples 0 and 1. This
            // has to follow the transform update of the pass, and the shifted matrix is also the
            // one present() publishes.
            view_.screen.m[3][0] += shift;
            view_.screen.m[3][1] += shift;
        }
        // Done once ahead of the bands, which only read looks_.
        prepareLooks(in, list);
        // A motion pass watches noRedraws_ in place of the scene's counter, so newer input does
        // not cut it short. Whether input is waiting is looked at after it has been shown.
        DrawContext context{target,
                            view_.screen,
                            view_.rotation,
                            shades_,
                            in.options,
                            in.light,
                            motion ? noRedraws_ : scene.pendingRedraws};
        context.smooth = &smooth_;
        // Marks go over the exact drawing only, not over motion copies.
        const bool marks = in.options.markProblems && !motion;
        const std::vector<const MeshProblems*>* problemLists = nullptr;
        if (marks) {
            problemLists = &problems_.listsFor(list);
        } else if (!in.options.markProblems) {
            // While moving with marks switched on neither branch runs, so the lists stay for the
            // exact pass that follows.
            problems_.clear();
        }
        // Must come after prepareLooks, which sets backFaces for every Solid and would undo this.
        if (plane) fillClosedCuts();
        // Every band walks the solids alike: drawSolid returns the same code
        // in each, so all stop at the same solid; band 0 keeps the counts.
        drawn = 0;
        int r = 0;
        int completed = 0;
        drawInBands(context, shownRows, [&](const DrawContext& bandContext, int band) {
            // Budget and counts are local to each band, so the bands share no counters and reach
            // the same decisions from the same numbers.
            long long remaining = facetBudget;
            long long bandDrawn = 0;
            int code = 0;
            int done = 0;
            for (int i = 0; i < count && code == 0; ++i) {
                const auto index = static_cast<std::size_t>(i);
                const Solid* solid = list[index].solid.get();
                if (solid == nullptr) {
                    ++done;  // an empty slot draws as a Solid without facets
                    continue;
                }
                const int budget = static_cast<int>(std::clamp<long long>(remaining, INT32_MIN, INT32_MAX));
                // 0 means the Solid was finished. Any other code is used below as one more than
                // the facets processed before the stop, so 1 means none.
                code = drawSolid(bandContext, *solid, looks_[index], vertices.of(index), budget);
                if (code == 0) {
                    ++done;
                    remaining -= solid->facetCount;
                    bandDrawn += solid->facetCount;
                }
            }
            // Every band agreed on the code, and every Solid's vertices are turned.
            if (code == 0 && problemLists != nullptr) {
                drawListedProblems(bandContext.target, list, *problemLists, vertices,
                                   plane ? &sections_.firstCrossings() : nullptr);
            }
            if (band == 0) {
                drawn = bandDrawn;
                r = code;
                completed = done;
            }
        });
        if (motionCopiesOn_ && !motion) {
            const std::uint32_t passMs = clock().milliseconds() - passStart;
            // With a first Solid of 1000 facets finished and the second stopped with code 301,
            // this is 300 + 1000 = 1300; in 2 ms that makes 650000 facets a second. Motion passes
            // are not measured, and a pass of 0 ms is skipped because it would divide by zero.
            const long long processed = r == 0 ? drawn : r - 1 + drawn;
            if (passMs > 0) requestMotionCopies(static_cast<double>(processed) * 1000.0 / passMs);
        }
        if (r == 0) {
            if (plane) {
                // A second round of bands, begun when all surfaces are finished, so that no later
                // Solid paints over the outline.
                drawInBands(context, shownRows, [&](const DrawContext& bandContext, int) {
                    drawSectionOutline(bandContext, sections_.outlines(), kSectionOutlineColour,
                                       kSectionOutlineWidth * sampleFactor_);
                });
            }
            if (in.options.showAxes) drawAxes(in, depthTolerance, shownRows, scene.pendingRedraws);
            present();
            // Unsigned subtraction stays right when the millisecond counter wraps. 120000 facets
            // in 250 ms give a rate of 480.
            const std::uint32_t ms = clock().milliseconds() - t0;
            const double elapsed = ms / 1000.0;
            const double rate = ms != 0 ? static_cast<double>(drawn) / elapsed / 1000.0 : 0.0;
            std::string status = frameStatusText(elapsed, rate);
            if (motion) status += translate("Status", ", simplified");
            setStatus(status, kStatusTimingField);
            // If input is already waiting, moving_ stays set and the next frame tries the copies
            // again.
            if (motion && scene.pendingRedraws == 0) {
                // The input has stopped: the exact picture follows in the
                // next frame, which draws even though nothing changed.
                moving_ = false;
                exactDue_ = true;
                snapshotEmpty_ = true;
                scene.pendingRedraws = 1;
            }
            return kFrameDrawn;
        }

        budgetShare = nextBudgetShare(budgetShare);
        // Needs a copy of every large Solid; until they all exist, the exact passes go on with
        // smaller budgets.
        if (motionCopiesOn_ && motionListReady()) {
            // Newer input waits: the copy follows, drawn whole, instead of a
            // part of the exact picture.
            moving_ = true;
            clearBuffers = true;
        } else if (completed == 0 && r == 1) {
            clearBuffers = false;  // nothing was drawn, the buffers are still clear
        } else {
            if (!quiet &&
                static_cast<double>(r - 1 + drawn) / static_cast<double>(total) > kPartialImageShare)
                present();
            clearBuffers = true;
        }
        // The status bar then shows the time of the pass that was completed, not of those given up
        // before it.
        t0 = clock().milliseconds();
    }
}

void FrameRenderer::fillClosedCuts() {
    const std::vector<const Section*>& outlines = sections_.outlines();
    const std::vector<bool>& closed = sections_.closedSurfaces();
    // All three lists go by the Solid's place in the drawn list, and the shortest one ends the
    // loop. Solids that are open, or that the plane misses, keep the back faces prepareLooks
    // chose.
    for (std::size_t i = 0; i < looks_.size() && i < outlines.size() && i < closed.size(); ++i) {
        const Section& cut = *outlines[i];
        // Seen through the opening of a closed surface, its inside is the
        // cut: its back faces fill exactly the cut's place in the picture.
        if (closed[i] && cut.closed && !cut.loops.empty()) {
            looks_[i].backFaces = BackFaces::flat;
            looks_[i].backColour = kSectionFillColour;
        }
    }
}

void FrameRenderer::drawListedProblems(const RasterTarget& target, const SolidList& list,
                                       const std::vector<const MeshProblems*>& problems,
                                       ViewVertexStore& vertices,
                                       const std::vector<std::uint32_t>* cutRims) const {
    // The line width is in picture pixels, so it grows with the samples: factor 3 makes it 6.
    const int width = kProblemLinePixels * sampleFactor_;
    for (std::size_t i = 0; i < list.size() && i < problems.size(); ++i) {
        if (list[i].solid && problems[i] != nullptr) {
            // Without a section plane there is no rim list, and every Solid gets kNoCutRim.
            const std::uint32_t rim = cutRims != nullptr && i < cutRims->size() ? (*cutRims)[i] : kNoCutRim;
            drawProblemMarks(target, *list[i].solid, *problems[i], vertices.of(i), width, rim);
        }
    }
}

void FrameRenderer::drawAxes(const FrameInputs& in, float depthTolerance, int shownRows,
                             std::atomic<int>& redraws) {
    // Comes before the bands start, as they read the arrows' meshes and write into their vertex
    // arrays.
    rebuildAxisArrowsIfScaleChanged(in.view);
    RenderOptions arrows = in.options;
    // Changed in a copy, so the frame's own options stay as they were compared and drawn.
    arrows.arrowStyle = true;
    // The same buffers as the model's, not cleared in between, so the arrows are depth-tested
    // against it.
    const RasterTarget target = rasterTargetOf(buffers_, *spans_[0], depthTolerance);
    const DrawContext context{target, view_.screen, view_.rotation, shades_, arrows, in.light, redraws};
    drawInBands(context, shownRows, [this](const DrawContext& bandContext, int) {
        for (std::size_t a = 0; a < axes_.solids.size(); ++a) {
            const Solid& arrow = axes_.solids[a];
            const SolidLook look{axisColourRole(static_cast<int>(a))};
            drawSolid(bandContext, arrow, look, axes_.viewVertices[a].data(), arrow.facetCount);
        }
    });
}

void FrameRenderer::setMotionCopies(bool on, std::uint64_t frameFacets) {
    motionCopiesOn_ = on;
    // 0 leaves the number of facets per frame to the measured drawing speed; see
    // requestMotionCopies.
    motionFrameFacets_ = frameFacets;
    moving_ = false;
}

bool FrameRenderer::motionListReady() {
    // Starts as a copy of solids_ and swaps only the meshes, so indices, empty slots and render
    // variants stay valid for prepareLooks.
    motionList_ = solids_;
    bool anyCopy = false;
    for (SolidEntry& entry : motionList_) {
        if (!entry.solid || entry.solid->facetCount <= static_cast<int>(kMinMotionCopyFacets)) continue;
        std::shared_ptr<const Solid> copy = copies_.copyOf(entry.solid.get());
        if (!copy) {
            // One missing copy rejects the whole list, since a single large exact Solid could take
            // up the time the copies save. Clearing also lets go of the Solids already entered.
            motionList_.clear();
            return false;
        }
        entry.solid = std::move(copy);
        anyCopy = true;
    }
    // With only small Solids the list would equal solids_, so the caller is told to draw the exact
    // ones.
    if (!anyCopy) motionList_.clear();
    return anyCopy;
}

void FrameRenderer::requestMotionCopies(double facetsPerSecond) {
    long long total = 0;
    for (const SolidEntry& entry : solids_) total += entry.solid ? entry.solid->facetCount : 0;
    // The facets one frame may draw, shared among the Solids by their size.
    const std::uint32_t frame =
        motionFrameFacets_ != 0
            ? static_cast<std::uint32_t>(std::min<std::uint64_t>(motionFrameFacets_, UINT32_MAX))
            : motionCopyFacets(static_cast<std::uint64_t>(total), facetsPerSecond);
    // Nothing to simplify when the whole model already fits into one frame's facets.
    if (frame == 0 || total <= static_cast<long long>(frame)) return;
    for (const SolidEntry& entry : solids_) {
        if (!entry.solid || entry.solid->facetCount <= static_cast<int>(kMinMotionCopyFacets)) continue;
        // For a frame of 100000 facets and a model of 1000000, a Solid of 250000 gets a quarter,
        // 25000, or kMinMotionCopyFacets if that is more. Because of this minimum the targets can
        // add up to more than the frame's number.
        const double share = static_cast<double>(entry.solid->facetCount) / static_cast<double>(total);
        const auto target = static_cast<std::uint32_t>(
            std::max<double>(kMinMotionCopyFacets, std::floor(share * static_cast<double>(frame))));
        copies_.request(entry.solid, target);
    }
}

}  // namespace prismet
