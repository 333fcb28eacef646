// Frames while the view moves: once a large model's motion copy exists,
// every image a frame shows during a held turn is the whole copy (never a
// part of the exact picture), the status says so, and the picture after
// the input stops is exactly a fresh render of the scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "model/motion_copy.h"
#include "model/prepare_solid.h"
#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 240;

// Every image the renderer hands over, as the window then shows it.
class RecordingSurface final : public ViewSurface {
public:
    ClientRect clientRect() const override { return window_.clientRect(); }
    void fillRect(const ClientRect& rect, std::uint32_t colour) override { window_.fillRect(rect, colour); }
    void transferImage(const FrameImage& image) override {
        window_.transferImage(image);
        const std::lock_guard lock(mutex_);
        shown_.push_back(window_.windowRgb());
    }
    std::vector<std::vector<std::uint8_t>> takeShown() {
        const std::lock_guard lock(mutex_);
        return std::exchange(shown_, {});
    }

private:
    HeadlessSurface window_{kWidth, kHeight};
    std::mutex mutex_;
    std::vector<std::vector<std::uint8_t>> shown_;
};

std::shared_ptr<const Solid> torusSolid() {
    Solid s = testing::torus(400, 200).solid();  // 160,000 facets
    prepareSolid(s, kPrepareModel);
    return std::make_shared<const Solid>(std::move(s));
}

// Origin framing: the picture depends on the bounds and the angles alone,
// which the copy shares with its model.
void show(Scene& scene, const std::shared_ptr<const Solid>& solid, std::uint16_t turn) {
    const std::lock_guard lock(scene.mutex);
    handOverSolids(scene.table, scene.view, 0, {solid});
    scene.angles = ViewAngles{turn, 120, 30, 0};
    scene.framing.mode = Framing::origin;
}

// What a renderer of its own draws of `solid` at `turn`, exactly.
std::vector<std::uint8_t> freshRender(const std::shared_ptr<const Solid>& solid, std::uint16_t turn) {
    Scene scene;
    show(scene, solid, turn);
    HeadlessSurface surface(kWidth, kHeight);
    HeadlessStatusBar status;
    FrameRenderer renderer;
    renderer.setSurface(&surface);
    renderer.setStatusBar(&status);
    EXPECT_EQ(renderer.renderFrame(scene), kFrameDrawn);
    return surface.windowRgb();
}

TEST(MotionFrames, aHeldTurnShowsTheWholeCopyAndTheExactPictureFollows) {
    const auto model = torusSolid();
    Scene scene;
    show(scene, model, 200);
    RecordingSurface window;
    HeadlessStatusBar status;
    FrameRenderer renderer;
    renderer.setSurface(&window);
    renderer.setStatusBar(&status);
    renderer.setMotionCopies(true, 20000);
    ASSERT_EQ(renderer.renderFrame(scene), kFrameDrawn);  // exact, and asks for the copy
    EXPECT_EQ(window.takeShown().back(), freshRender(model, 200));
    renderer.waitForMotionCopies();

    // The user holds a turn key: input keeps coming while frames are drawn,
    // for at most a few seconds, so that a renderer that never draws a pass
    // whole under endless input fails here rather than hangs.
    std::atomic<bool> holding{true};
    std::thread keys([&] {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (holding && std::chrono::steady_clock::now() < until) {
            ++scene.pendingRedraws;
            std::this_thread::yield();
        }
    });
    std::vector<std::uint16_t> turns;
    for (std::uint16_t turn = 201; turn < 209; ++turn) {
        {
            const std::lock_guard lock(scene.mutex);
            scene.angles.turnAngle = turn;
        }
        ASSERT_EQ(renderer.renderFrame(scene), kFrameDrawn);
        turns.push_back(turn);
    }
    holding = false;
    keys.join();
    const std::vector<std::vector<std::uint8_t>> moving = window.takeShown();
    EXPECT_NE(status.fieldText(1).find("simplified"), std::string::npos) << status.fieldText(1);

    // Each image shown while the key was held is a whole picture, of the
    // copy (or, where a pass ran to its end before the next input, of the
    // model) at one of the frames' angles: a part of a picture matches none.
    const std::shared_ptr<const Solid> copy = makeMotionCopy(*model, 20000);
    ASSERT_NE(copy, nullptr);
    std::vector<std::vector<std::uint8_t>> wholeCopies;
    std::vector<std::vector<std::uint8_t>> wholeModels;
    for (std::uint16_t turn : turns) {
        wholeCopies.push_back(freshRender(copy, turn));
        wholeModels.push_back(freshRender(model, turn));
    }
    int copiesShown = 0;
    for (const auto& image : moving) {
        const bool ofCopy = std::find(wholeCopies.begin(), wholeCopies.end(), image) != wholeCopies.end();
        const bool ofModel = std::find(wholeModels.begin(), wholeModels.end(), image) != wholeModels.end();
        EXPECT_TRUE(ofCopy || ofModel);
        if (ofCopy) ++copiesShown;
    }
    EXPECT_GT(copiesShown, 0);

    // The input has stopped: the frames the draw thread draws while a redraw
    // waits end with the exact picture.
    scene.pendingRedraws = 1;
    {
        const std::lock_guard lock(scene.mutex);
        scene.angles.turnAngle = 210;
    }
    for (int frames = 0; scene.pendingRedraws != 0 && frames < 3; ++frames) {
        ASSERT_EQ(renderer.renderFrame(scene), kFrameDrawn);
    }
    EXPECT_EQ(scene.pendingRedraws, 0);
    const auto still = window.takeShown();
    ASSERT_FALSE(still.empty());
    EXPECT_EQ(still.back(), freshRender(model, 210));
}

}  // namespace
}  // namespace prismet
