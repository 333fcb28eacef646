// Drawing in bands of rows on several threads gives the picture of one
// thread to the bit: random models (shared edges, coplanar and duplicated
// facets, back faces, triangles reaching far outside), shaded flat and
// smoothly, drawn by drawSolid into short targets, and whole frames through
// the FrameRenderer, with one band and with several, compared cell by cell
// along with the codes and the status text. Run under ThreadSanitizer this also shows that the bands share
// only what they hand over at their meetings.
#include "render/draw_bands.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "display/frame_buffers.h"
#include "model/normal_table.h"
#include "model/solid_table.h"
#include "platform/clock.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "render/solid_drawer.h"
#include "scene/frame_renderer.h"
#include "scene/view_transform.h"
#include "tests/support/buffer_cells.h"
#include "tests/support/scene_solids.h"

namespace prismet {
namespace {

// A random solid in the box lo..hi: a random walk of vertices, so facets over
// nearby indices are small and share edges, a few facets over any vertices
// (long and thin), depths from `depthLevels` levels (0: any depth) so that
// facets lie in common planes, and every fourth facet the previous one again
// with its corners turned and another normal, an exact tie in another colour.
Solid randomSolid(unsigned seed, int vertexCount, int facetCount, Vec3f lo, Vec3f hi, int depthLevels) {
    std::mt19937 rng(seed);
    auto uniform = [&](float a, float b) { return std::uniform_real_distribution<float>(a, b)(rng); };
    Solid s;
    s.vertexCount = vertexCount;
    s.vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(vertexCount) + 1);
    const Vec3f size{hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]};
    Vec3f p{uniform(lo[0], hi[0]), uniform(lo[1], hi[1]), lo[2]};
    for (int i = 0; i < vertexCount; ++i) {
        for (int a = 0; a < 2; ++a) {
            p[a] += uniform(-0.08f, 0.08f) * size[a];
            if (p[a] < lo[a] || p[a] > hi[a]) p[a] = uniform(lo[a], hi[a]);
        }
        p[2] = depthLevels > 0
                   ? lo[2] + size[2] * static_cast<float>(rng() % static_cast<unsigned>(depthLevels)) /
                                 static_cast<float>(depthLevels)
                   : uniform(lo[2], hi[2]);
        s.vertices[i] = p;
    }
    s.facetCount = facetCount;
    s.facets = std::make_unique<Facet[]>(static_cast<std::size_t>(facetCount) + 1);
    const auto n = static_cast<unsigned>(vertexCount);
    for (int k = 0; k < facetCount; ++k) {
        Facet& f = s.facets[k];
        f.normalIndex = static_cast<int>(rng() % static_cast<unsigned>(directionCount()));
        if (k % 4 == 3) {
            const Facet& prev = s.facets[k - 1];
            f.corner[0] = prev.corner[1];
            f.corner[1] = prev.corner[2];
            f.corner[2] = prev.corner[0];
            continue;
        }
        const unsigned a = rng() % n;
        const bool far = k % 16 == 5;
        for (int c = 0; c < 3; ++c) f.corner[c] = far ? rng() % n : (a + rng() % 6) % n;
    }
    return s;
}

// The drawing options of a case, as flags.
enum Draw : unsigned {
    kFill = 1,
    kEdges = 2,
    kShadedEdges = 4,
    kArrows = 8,    // arrow style: filled, never given up
    kSupport = 16,  // the second solid is the support model
    kAxes = 32,     // frames: the axis arrows
    kGouraud = 64,  // smooth shading
    kPhong = 128,
};

RenderOptions optionsOf(unsigned draw) {
    RenderOptions o;
    o.fillSurfaces = (draw & kFill) != 0;
    o.drawEdges = (draw & kEdges) != 0;
    o.shadedEdges = (draw & kShadedEdges) != 0;
    o.arrowStyle = (draw & kArrows) != 0;
    o.showAxes = (draw & kAxes) != 0;
    o.shading = (draw & kGouraud) != 0 ? SurfaceShading::gouraud
                : (draw & kPhong) != 0 ? SurfaceShading::phong
                                       : SurfaceShading::flat;
    return o;
}

// ---- the bands' agreement

// A band that gave up decides for all: no facet after a transform any band
// gave up on, and the lowest code of those that gave up after a facet (a
// redraw arriving mid-solid can stop the bands at different facets).
TEST(DrawBandsGroup, bandsAgreeOnTheEarliestGiveUp) {
    struct Case {
        std::vector<bool> transformed;
        std::vector<int> codes;
        bool allTransformed;
        int outcome;
    };
    const Case cases[] = {
        {{true, true}, {0, 0}, true, 0},           {{true, false}, {0, 9}, false, 9},
        {{true, true}, {0, 9}, true, 9},           {{true, true}, {12, 0}, true, 12},
        {{true, true, true}, {12, 0, 7}, true, 7}, {{false, true, true}, {1, 1, 1}, false, 1},
    };
    for (const Case& c : cases) {
        const auto n = static_cast<int>(c.codes.size());
        DrawBands bands(n);
        std::vector<int> allTransformed(c.codes.size(), -1);
        std::vector<int> outcomes(c.codes.size(), -1);
        // Twice over, as the solids of a pass meet one after another.
        for (int solid = 0; solid < 2; ++solid) {
            bands.run([&](int band) {
                const auto b = static_cast<std::size_t>(band);
                allTransformed[b] = bands.group().allTransformed(band, c.transformed[b]) ? 1 : 0;
                outcomes[b] = bands.group().outcome(band, c.codes[b]);
            });
            for (std::size_t b = 0; b < c.codes.size(); ++b) {
                EXPECT_EQ(allTransformed[b], c.allTransformed ? 1 : 0) << "band " << b << " of " << n;
                EXPECT_EQ(outcomes[b], c.outcome) << "band " << b << " of " << n;
            }
        }
    }
}

// ---- drawSolid into targets of a few rows

struct SolidCase {
    const char* name;
    unsigned seed;
    int rows;     // the target's height (columns: 64)
    float reach;  // how far the vertices reach past each side, in target sizes
    unsigned draw;
    int budget;
    bool redraws;  // a redraw waits from the start
};

std::ostream& operator<<(std::ostream& os, const SolidCase& c) { return os << c.name; }

class DrawBandsSolids : public ::testing::TestWithParam<SolidCase> {
protected:
    static constexpr int kColumns = 64;

    void SetUp() override {
        shades.resize(directionCount());
        std::mt19937 rng(GetParam().seed);
        // Slots 3 (model) and 4 (current): about a third of the directions
        // face away.
        for (int slot = 3; slot <= 4; ++slot) {
            for (int i = 0; i < directionCount(); ++i) {
                shades.set(slot, i, rng() % 3 == 0 ? -1 : static_cast<int>(rng() & 0x00FFFFFFu));
            }
        }
        const SolidCase& c = GetParam();
        const float w = kColumns;
        const auto h = static_cast<float>(c.rows);
        const Vec3f lo{-c.reach * w, -c.reach * h, -1};
        const Vec3f hi{(1 + c.reach) * w, (1 + c.reach) * h, 1};
        solids.push_back(randomSolid(c.seed, 1500, 3000, lo, hi, 3));
        solids.push_back(randomSolid(c.seed + 1, 40, 120, lo, hi, 0));
        looks.resize(solids.size());
        looks[1].colourRole = kRoleCurrent;
        if ((c.draw & kSupport) != 0) looks[1].renderVariant = kSupportVariant;
        transform.screen = ScreenTransform{};  // model units are pixels
        for (int i = 0; i < 4; ++i) transform.screen.m[i][i] = 1;
        // Turned normals for the shaded edges: a few degrees about each axis.
        ViewRotation& r = transform.rotation;
        r.cosX = r.cosY = r.cosZ = 0.98f;
        r.sinX = 0.2f;
        r.sinY = -0.2f;
        r.sinZ = 0.2f;
    }

    struct Picture {
        std::vector<DepthCell> cells;
        std::vector<int> codes;  // per band per solid
    };

    // Draws both solids in `bandCount` bands (1: the single-thread path),
    // splitting the lowest `shownRows` rows evenly.
    Picture draw(int bandCount, int shownRows = 0) {
        const SolidCase& c = GetParam();
        FrameBuffers buffers;
        EXPECT_EQ(buffers.prepare(0, 0, kColumns - 33, 32), BufferFailure::none);  // 64 x 64 cells
        EXPECT_EQ(buffers.width(), kColumns);
        std::vector<SpanTable> spans(static_cast<std::size_t>(bandCount));
        RasterTarget whole = rasterTargetOf(buffers, spans[0], 0.01f);
        whole.height = whole.rowEnd = c.rows;  // the rows below stay cleared
        const RenderOptions options = optionsOf(c.draw);
        const Vec3f light{0.3f, 0.4f, 0.866f};
        std::atomic<int> redraws{c.redraws ? 1 : 0};
        Picture out;
        out.codes.assign(static_cast<std::size_t>(bandCount) * solids.size(), -1);
        std::vector<std::vector<Vec3f>> turned;
        for (const Solid& solid : solids)
            turned.emplace_back(static_cast<std::size_t>(solid.vertexCount) + 1);
        auto drawBand = [&](const DrawContext& context, int band) {
            for (std::size_t i = 0; i < solids.size(); ++i) {
                out.codes[static_cast<std::size_t>(band) * solids.size() + i] =
                    drawSolid(context, solids[i], looks[i], turned[i].data(), c.budget);
            }
        };
        DrawContext context{whole, transform.screen, transform.rotation, shades, options, light, redraws};
        SmoothScratch smooth;
        for (std::size_t i = 0; i < solids.size(); ++i)
            looks[i].shading = prepareSmoothShading(solids[i], smooth);
        context.smooth = &smooth;
        if (bandCount == 1) {
            drawBand(context, 0);
        } else {
            DrawBands bands(bandCount);
            bands.run([&](int band) {
                DrawContext mine = context;
                mine.target =
                    bandOf(whole, spans[static_cast<std::size_t>(band)], band, bandCount, shownRows);
                mine.group = &bands.group();
                mine.band = band;
                drawBand(mine, band);
            });
        }
        out.cells = test::bufferCells(buffers);
        return out;
    }

    ShadeTable shades;
    ViewTransform transform;
    std::vector<Solid> solids;
    std::vector<SolidLook> looks;  // per solid: the second is the current one, or the support
};

// Cells compared as bytes: a NaN depth or -0.0 would hide from ==.
::testing::AssertionResult sameCells(const std::vector<DepthCell>& a, const std::vector<DepthCell>& b) {
    if (a.size() != b.size()) return ::testing::AssertionFailure() << "sizes differ";
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::memcmp(&a[i], &b[i], sizeof(DepthCell)) != 0) {
            return ::testing::AssertionFailure()
                   << "cell " << i << ": " << a[i].depth << "/" << std::hex << a[i].colour << " against "
                   << std::dec << b[i].depth << "/" << std::hex << b[i].colour;
        }
    }
    return ::testing::AssertionSuccess();
}

TEST_P(DrawBandsSolids, everyBandCountDrawsTheSingleThreadPicture) {
    const Picture single = draw(1);
    int covered = 0;
    for (const DepthCell& cell : single.cells) covered += cell.colour != kClearedColour ? 1 : 0;
    EXPECT_GT(covered, 0) << "a case that draws nothing shows nothing";
    // Shown rows: all of them, the lower half (a window lower than its
    // buffers), and none.
    const int rows = GetParam().rows;
    for (int bandCount : {2, 3}) {
        for (int shownRows : {rows, rows / 2, 0}) {
            const Picture banded = draw(bandCount, shownRows);
            EXPECT_TRUE(sameCells(banded.cells, single.cells))
                << bandCount << " bands, " << shownRows << " shown";
            for (int band = 0; band < bandCount; ++band) {
                for (std::size_t i = 0; i < solids.size(); ++i) {
                    EXPECT_EQ(banded.codes[static_cast<std::size_t>(band) * solids.size() + i],
                              single.codes[i])
                        << bandCount << " bands, " << shownRows << " shown: band " << band << ", solid " << i;
                }
            }
        }
    }
}

// Heights of 1 and 2 rows leave a band of 3 empty; a reach past the sides
// sends facets and edges through the clipped paths, far reaches through the
// skips over rows and steps outside the target.
const SolidCase kSolidCases[] = {
    {"filled", 1, 31, 0.0f, kFill, 1 << 20, false},
    {"filledReachingOut", 2, 31, 0.6f, kFill, 1 << 20, false},
    {"filledFarOut", 3, 17, 40.0f, kFill | kEdges, 1 << 20, false},
    {"oneRow", 4, 1, 0.3f, kFill | kEdges, 1 << 20, false},
    {"twoRows", 5, 2, 0.3f, kFill | kEdges | kShadedEdges, 1 << 20, false},
    {"edges", 6, 29, 0.2f, kFill | kEdges, 1 << 20, false},
    {"shadedEdges", 7, 32, 0.2f, kFill | kEdges | kShadedEdges, 1 << 20, false},
    {"wireframe", 8, 23, 0.5f, kEdges, 1 << 20, false},
    {"shadedWireframe", 9, 7, 0.5f, kEdges | kShadedEdges, 1 << 20, false},
    {"support", 10, 27, 0.2f, kFill | kEdges | kSupport, 1 << 20, false},
    {"arrows", 11, 19, 0.2f, kArrows | kEdges, 0, true},  // arrows never give up
    // A redraw waits from the start: the facets stop after the budget, the
    // vertices without one.
    {"givesUpAfterTheBudget", 12, 31, 0.2f, kFill | kEdges, 700, true},
    {"givesUpInTheVertices", 13, 31, 0.2f, kFill, 0, true},
    {"budgetWithoutRedraws", 14, 31, 0.2f, kFill, 0, false},
    // Smooth shading: its vertex values are shared out like the vertices.
    {"gouraud", 15, 31, 0.0f, kFill | kGouraud, 1 << 20, false},
    {"gouraudReachingOut", 16, 29, 0.6f, kFill | kEdges | kGouraud, 1 << 20, false},
    {"phongFarOut", 17, 17, 40.0f, kFill | kEdges | kShadedEdges | kPhong, 1 << 20, false},
    {"phongTwoRows", 18, 2, 0.3f, kFill | kEdges | kPhong, 1 << 20, false},
    {"gouraudSupport", 19, 27, 0.2f, kFill | kEdges | kSupport | kGouraud, 1 << 20, false},
    {"phongGivesUpAfterTheBudget", 20, 31, 0.2f, kFill | kEdges | kPhong, 700, true},
    {"gouraudGivesUpInTheVertices", 34, 31, 0.2f, kFill | kGouraud, 0, true},
    {"gouraudWireframe", 22, 23, 0.5f, kEdges | kGouraud, 1 << 20, false},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawBandsSolids, ::testing::ValuesIn(kSolidCases),
                         [](const auto& c) { return std::string(c.param.name); });

// ---- whole frames

// Each reading a few milliseconds later, so the status text carries the facet
// count a frame reports.
class StepClock final : public Clock {
public:
    std::uint32_t milliseconds() override { return now += 7; }
    std::uint32_t now = 0;
};

struct FrameCase {
    const char* name;
    unsigned seed;
    int width, height;
    unsigned draw;
    float reach;  // how far the vertices reach past the shown box, in box sizes
};

std::ostream& operator<<(std::ostream& os, const FrameCase& c) { return os << c.name; }

class DrawBandsFrames : public ::testing::TestWithParam<FrameCase> {
protected:
    void SetUp() override { installClock(&clock_); }
    void TearDown() override { installClock(nullptr); }

    // Two solids (the second the current one, or the support model) in a
    // shown box of 100 x 80 x 60 around the origin.
    static void load(Scene& scene, const FrameCase& c) {
        const Vec3f boxLo{-50, -40, -30};
        const Vec3f boxHi{50, 40, 30};
        Vec3f lo;
        Vec3f hi;
        for (int a = 0; a < 3; ++a) {
            const float reach = c.reach * (boxHi[a] - boxLo[a]);
            lo[a] = boxLo[a] - reach;
            hi[a] = boxHi[a] + reach;
        }
        test::installSolid(scene, 0, randomSolid(c.seed, 1200, 2400, lo, hi, 4));
        test::installSolid(scene, 1, randomSolid(c.seed + 1, 300, 600, lo, hi, 0),
                           (c.draw & kSupport) != 0 ? kSupportVariant : 0);
        SceneBounds& b = scene.view.sceneBounds;
        b.viewLo = b.homeLo = boxLo;
        b.viewHi = b.homeHi = boxHi;
        scene.view.currentSolid = (c.draw & kSupport) != 0 ? -1 : 1;
        scene.options = optionsOf(c.draw);
        storeSolidCount(scene.view, 2);
    }

    struct Frame {
        std::vector<DepthCell> cells;
        std::vector<std::uint8_t> window;
        std::string status;
    };

    // The frames a renderer with `threads` threads draws turning the scene.
    std::vector<Frame> render(int threads) {
        const FrameCase& c = GetParam();
        Scene scene;
        load(scene, c);
        HeadlessSurface surface(c.width, c.height);
        HeadlessStatusBar status;
        FrameRenderer renderer;
        renderer.setSurface(&surface);
        renderer.setStatusBar(&status);
        renderer.setDrawThreads(threads);
        EXPECT_EQ(renderer.drawThreads(), threads);
        clock_.now = 0;
        std::vector<Frame> frames;
        for (int turn = 0; turn < 3; ++turn) {
            scene.angles = ViewAngles{static_cast<std::uint16_t>(40 + 70 * turn), 30, 10, 0};
            EXPECT_EQ(renderer.renderFrame(scene), kFrameDrawn);
            const FrameBuffers& buffers = renderer.buffers();
            Frame f;
            f.cells = test::bufferCells(buffers);
            f.window = surface.windowRgb();
            f.status = std::string(status.fieldText(1));
            frames.push_back(std::move(f));
        }
        return frames;
    }

    StepClock clock_;
};

TEST_P(DrawBandsFrames, everyThreadCountDrawsTheSingleThreadFrames) {
    const std::vector<Frame> single = render(1);
    int covered = 0;
    for (const DepthCell& cell : single.back().cells) covered += cell.colour != kClearedColour ? 1 : 0;
    EXPECT_GT(covered, 0) << "a case that draws nothing shows nothing";
    for (int threads : {2, 3}) {
        const std::vector<Frame> banded = render(threads);
        ASSERT_EQ(banded.size(), single.size());
        for (std::size_t i = 0; i < single.size(); ++i) {
            EXPECT_TRUE(sameCells(banded[i].cells, single[i].cells)) << threads << " threads, frame " << i;
            EXPECT_EQ(banded[i].window, single[i].window) << threads << " threads, frame " << i;
            EXPECT_EQ(banded[i].status, single[i].status) << threads << " threads, frame " << i;
        }
    }
}

// Windows of odd heights, down to one and two rows, and scenes reaching far
// past the window (the clipped paths).
const FrameCase kFrameCases[] = {
    {"shaded", 21, 161, 121, kFill, 0.0f},
    {"shadedWithAxes", 22, 200, 97, kFill | kAxes, 0.1f},
    {"edgesReachingOut", 23, 131, 75, kFill | kEdges, 0.8f},
    {"shadedEdgesFarOut", 24, 90, 63, kFill | kEdges | kShadedEdges | kAxes, 30.0f},
    {"wireframe", 25, 120, 81, kEdges, 0.3f},
    {"shadedWireframe", 26, 77, 33, kEdges | kShadedEdges | kAxes, 0.3f},
    {"support", 27, 150, 101, kFill | kEdges | kSupport | kAxes, 0.2f},
    {"oneRow", 28, 120, 1, kFill | kEdges | kAxes, 0.2f},
    {"twoRows", 29, 120, 2, kFill | kEdges, 0.2f},
    {"gouraud", 30, 161, 121, kFill | kGouraud | kAxes, 0.0f},
    {"phongEdgesReachingOut", 31, 131, 75, kFill | kEdges | kPhong, 0.8f},
    {"gouraudSupport", 32, 150, 101, kFill | kEdges | kSupport | kGouraud | kAxes, 0.2f},
    {"phongOneRow", 33, 120, 1, kFill | kPhong, 0.2f},
};

INSTANTIATE_TEST_SUITE_P(Cases, DrawBandsFrames, ::testing::ValuesIn(kFrameCases),
                         [](const auto& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace prismet
