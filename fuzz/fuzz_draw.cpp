// Fuzzes drawing: a small Solid built from the input, seen from the input's
// angles in a window of the input's size, with the input's painting options
// and framing,
// drawn by renderFrame (and so by drawSolid) into a HeadlessSurface.
#include <cstring>
#include <memory>

#include "app/viewer.h"
#include "display/frame_buffers.h"
#include "fuzz/fuzz_support.h"
#include "model/normal_table.h"
#include "model/prepare_solid.h"
#include "platform/clock.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "readers/stl_read.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"

namespace {

using namespace prismet;

fuzz::FuzzWorkspace workspace;

// Takes the input front to back; past its end every read yields zero.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    std::uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    std::uint16_t word() { return static_cast<std::uint16_t>(byte() | (byte() << 8)); }
    // Raw bits (NaN and infinities included) or a small whole coordinate.
    float coordinate(bool raw) {
        if (!raw) return static_cast<float>(static_cast<std::int8_t>(byte()));
        const std::uint32_t bits = word() | (static_cast<std::uint32_t>(word()) << 16);
        float value;
        std::memcpy(&value, &bits, sizeof value);
        return value;
    }

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

void buildSolid(ByteReader& in, Solid& solid) {
    const bool raw = (in.byte() & 1) != 0;
    const int vertexCount = 3 + in.byte() % 14;
    const int facetCount = 1 + in.byte() % 24;
    solid.vertexCount = vertexCount;
    solid.vertices = std::make_unique<Vec3f[]>(vertexCount + 1);
    for (int v = 0; v < vertexCount; ++v) {
        for (float& c : solid.vertices[v]) c = in.coordinate(raw);
    }
    solid.facetCount = facetCount;
    solid.facets = std::make_unique<Facet[]>(facetCount + 1);
    for (int f = 0; f < facetCount; ++f) {
        StlFacetRecord record{};
        Facet& facet = solid.facets[f];
        for (int k = 0; k < 3; ++k) {
            facet.corner[k] = in.byte() % static_cast<unsigned>(vertexCount);
            std::memcpy(record.vertex[k], solid.vertices[facet.corner[k]].data(), sizeof record.vertex[k]);
        }
        facetNormal(record);
        facet.normalIndex = normalIndexOf({record.normal[0], record.normal[1], record.normal[2]});
    }
}

void chooseView(Viewer& viewer, ByteReader& in) {
    Scene& scene = viewer.scene;
    // Bits 2 and 3 choose Gouraud or Phong shading in place of bit 1, as the
    // options dialog writes them.
    const int surfaces = in.byte();
    viewer.settings.surfacePainting = (surfaces & 4) != 0   ? (surfaces & 1) | 4
                                      : (surfaces & 8) != 0 ? (surfaces & 1) | 8
                                                            : surfaces & 3;
    viewer.settings.edgePainting = in.byte() & 3;
    viewer.settings.showAuxSolids = in.byte() & 1;
    viewer.settings.lampBrightness = in.byte();
    scene.angles.turnAngle = in.word() % 360;
    scene.angles.tiltAngle = in.word() % 360;
    scene.angles.rollAngle = in.word() % 360;
    scene.view.zoomFactor = 0.25f + static_cast<float>(in.byte()) / 16.0f;
}

// Mostly small windows. The top bit of the first size word stretches the
// width, else that of the second the height, up to the largest window drawn
// whole; the other side stays small so that no input needs big buffers.
void chooseWindow(ByteReader& in, int& width, int& height) {
    const std::uint16_t w = in.word();
    const std::uint16_t h = in.word();
    constexpr std::uint16_t kLong = 0x8000;
    const bool wide = (w & kLong) != 0;
    const bool tall = !wide && (h & kLong) != 0;
    width = 1 + (wide ? (w & ~kLong) % kMaxWindowWidth : (w & ~kLong) % 320);
    height = 1 + (tall ? (h & ~kLong) % kMaxWindowHeight : (h & ~kLong) % 240);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    ByteReader in(data, size);
    int width = 0;
    int height = 0;
    chooseWindow(in, width, height);
    HeadlessSurface surface(width, height);
    HeadlessStatusBar statusBar;
    ManualClock clock;
    installStatusBar(&statusBar);
    installClock(&clock);
    FrameRenderer renderer;
    renderer.setSurface(&surface);
    Viewer viewer;
    Scene& scene = viewer.scene;
    chooseView(viewer, in);
    publishOptions(viewer);
    Solid solid;
    buildSolid(in, solid);
    prepareSolid(solid, 0);
    handOverSolids(scene.table, scene.view, 0, {std::make_shared<const Solid>(std::move(solid))});
    // Last, so that older seeds keep their meaning: past the end is origin.
    scene.framing.mode = (in.byte() & 1) != 0 ? Framing::centre : Framing::origin;
    requestCentreFit(scene.framing, scene.view);
    fuzz::check(renderer.renderFrame(scene) == 0, "a loaded Solid is drawn");
    scene.angles.turnAngle = static_cast<std::uint16_t>((scene.angles.turnAngle + 90) % 360);
    fuzz::check(renderer.renderFrame(scene) == 0, "a turned Solid is drawn");
    fuzz::check(surface.transferCount() == 2, "both frames reach the window");
    installStatusBar(nullptr);
    installClock(nullptr);
    return 0;
}
