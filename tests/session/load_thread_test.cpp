// The load thread: it reads beside a frame being drawn, shows its progress,
// hands the support over in its style, reports a failed file once with its
// path, runs one load at a time, measures what it loaded without holding up
// the next start, and stays clean while scroll steps and frame passes go on
// around it.
#include "session/load_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "app/view_input.h"
#include "display/frame_transfer.h"
#include "platform/headless_surface.h"
#include "platform/message_service.h"
#include "platform/view_surface.h"
#include "session/draw_thread.h"
#include "session/frame_pass.h"
#include "session/load_sequence.h"
#include "session/loaded_facts.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

const std::string kModel = PRISMET_SOURCE_DIR "/examples/torus.stl";
const std::string kSupport = PRISMET_SOURCE_DIR "/examples/torus_support.stl";

// Keeps every status write in order, and lets a test wait for one.
class StatusHistory final : public StatusBarService {
public:
    void setFieldText(int field, std::string_view text) override {
        const std::lock_guard lock(mutex_);
        writes_.emplace_back(field, std::string(text));
        changed_.notify_all();
    }
    void waitFor(int field, const std::string& text) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return indexOf(field, text) >= 0; });
    }
    // Position of the first write of `text` into `field`, or -1.
    int firstIndexOf(int field, const std::string& text) {
        const std::lock_guard lock(mutex_);
        return indexOf(field, text);
    }

private:
    int indexOf(int field, const std::string& text) const {
        for (std::size_t i = 0; i < writes_.size(); ++i) {
            if (writes_[i] == std::make_pair(field, text)) return static_cast<int>(i);
        }
        return -1;
    }
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::pair<int, std::string>> writes_;
};

// A square grid of n x n cells, two facets each, as a vertex/facet list: big
// enough that a load overlaps many frame passes.
std::string writeGridModel(const std::string& name, int n) {
    std::ofstream out(name);
    for (int y = 0; y <= n; ++y) {
        for (int x = 0; x <= n; ++x) out << "v " << x << ' ' << y << ' ' << (x * y) % 7 << '\n';
    }
    for (int y = 0; y < n; ++y) {
        for (int x = 0; x < n; ++x) {
            const int a = y * (n + 1) + x;
            out << "f " << a << ' ' << a + 1 << ' ' << a + n + 2 << '\n';
            out << "f " << a << ' ' << a + n + 2 << ' ' << a + n + 1 << '\n';
        }
    }
    return name;
}

// A window whose first clientRect call waits until the test lets it go: a
// frame that has copied its Solids and is still being drawn.
class HeldSurface final : public ViewSurface {
public:
    ClientRect clientRect() const override {
        std::unique_lock lock(mutex_);
        entered_ = true;
        changed_.notify_all();
        changed_.wait(lock, [this] { return released_; });
        return {0, 0, 64, 48};
    }
    void fillRect(const ClientRect& /*rect*/, std::uint32_t /*colour*/) override {}
    void transferImage(const FrameImage& /*image*/) override {}
    void waitUntilEntered() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return entered_; });
    }
    void release() {
        const std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }

private:
    mutable std::mutex mutex_;
    mutable std::condition_variable changed_;
    mutable bool entered_ = false;
    bool released_ = false;
};

// Message boxes that stay open until the test closes them, as a user's do:
// the load that shows one is still busy, its Solids already handed over.
class HeldBoxes final : public MessageService {
public:
    void showMessage(const MessageBoxRequest& request) override {
        std::unique_lock lock(mutex_);
        texts_.push_back(request.text);
        changed_.notify_all();
        changed_.wait(lock, [this] { return closed_; });
    }
    void waitUntilShown() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return !texts_.empty(); });
    }
    void close() {
        const std::lock_guard lock(mutex_);
        closed_ = true;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<std::string> texts_;
    bool closed_ = false;
};

// A binary STL that promises two facets and holds one: read in part, with a note.
std::string writeShortStl(const std::string& name) {
    std::string bytes(84 + 50, '\0');
    bytes[80] = 2;
    const float v[12] = {0, 0, 0, 0, 0, 0, 10, 0, 0, 10, 10, 10};
    std::memcpy(&bytes[84], v, sizeof v);
    std::ofstream(name, std::ios::binary) << bytes;
    return name;
}

class LoadThreadTest : public test::SharedStateTest {
protected:
    void SetUp() override { installStatusBar(&history_); }
    // Starts a load and returns the future of its done notice.
    std::future<void> startLoad(const std::string& path) {
        auto done = std::make_shared<std::promise<void>>();
        std::future<void> future = done->get_future();
        EXPECT_TRUE(loader_.start(path, [done] { done->set_value(); }));
        return future;
    }
    void load(const std::string& path) { startLoad(path).wait(); }

    testing::WorkingScratchDir dir_;  // the ASCII reader's temporary file goes here
    StatusHistory history_;
    LoadThread loader_{scene};
};

// A load goes ahead while a frame is being drawn: the frame draws the Solids
// it copied and keeps them alive until it ends, whatever the load does to the
// table meanwhile.
TEST_F(LoadThreadTest, readsWhileAFrameIsDrawnAndTheFrameKeepsItsSolids) {
    load(kModel);
    const std::weak_ptr<const Solid> old = scene.solidAt(0);
    HeldSurface window;
    FrameRenderer renderer;
    renderer.setSurface(&window);
    std::future<int> frame = std::async(std::launch::async, [&] { return renderer.renderFrame(scene); });
    window.waitUntilEntered();
    {
        const std::lock_guard lock(scene.mutex);
        storeSolidCount(scene.view, 0);  // what Open Model does
    }
    load(kSupport);
    EXPECT_EQ(scene.solidCount(), 1);
    EXPECT_NE(scene.solidAt(0), old.lock());
    EXPECT_FALSE(old.expired());  // the frame still draws it
    const int reading = history_.firstIndexOf(0, kReadingText);
    EXPECT_GE(reading, 0);
    EXPECT_LT(reading, history_.firstIndexOf(0, ""));
    EXPECT_FALSE(loader_.busy());
    window.release();
    EXPECT_EQ(frame.get(), kFrameDrawn);
    EXPECT_TRUE(old.expired());
    renderer.setSurface(nullptr);
}

TEST_F(LoadThreadTest, supportModelIsDrawnInTheAlternativeStyle) {
    load(kModel);
    load(kSupport);
    EXPECT_EQ(scene.solidCount(), 2);
    EXPECT_EQ(scene.view.currentSolid, 0);
    EXPECT_EQ(scene.table.entries[0].renderVariant, 0);
    EXPECT_EQ(scene.table.entries[1].renderVariant, 2);
}

// The support's style comes with its hand-over: while the note on the
// partly read support is still open, every frame already sees it as the
// support, and the model as the current one.
TEST_F(LoadThreadTest, supportStyleComesWithTheHandOver) {
    load(kModel);
    HeldBoxes boxes;
    const ScopedMessageService held(boxes);
    std::future<void> done = startLoad(writeShortStl("short.stl"));
    boxes.waitUntilShown();
    EXPECT_TRUE(loader_.busy());
    {
        const std::lock_guard lock(scene.mutex);
        EXPECT_EQ(scene.view.solidCount, 2);
        EXPECT_EQ(scene.view.currentSolid, 0);
        EXPECT_EQ(scene.table.entries[1].renderVariant, kSupportVariant);
        EXPECT_EQ(scene.table.entries[1].solid->facetCount, 1);
    }
    boxes.close();
    done.wait();
}

TEST_F(LoadThreadTest, failedFileIsReportedOnceWithItsPathAndStillEnds) {
    const std::string path = "no-such-model.stl";
    load(path);
    EXPECT_EQ(messages_.texts(),
              std::vector<std::string>{"Cannot read " + path + ": the file does not exist"});
    EXPECT_EQ(messages_.messages().at(0).detail, "Error #32769  " + path + ": the file does not exist");
    EXPECT_EQ(scene.solidCount(), 1);  // a failed load still takes its slot
    EXPECT_FALSE(loader_.busy());
}

TEST_F(LoadThreadTest, oneLoadAtATime) {
    HeldBoxes boxes;
    std::future<void> first;
    {
        const ScopedMessageService held(boxes);
        first = startLoad("no-such-model.stl");  // its box keeps it busy
        boxes.waitUntilShown();
        EXPECT_TRUE(loader_.busy());
        EXPECT_FALSE(loader_.start(kSupport, {}));
        boxes.close();
        first.wait();
        loader_.join();
    }
    EXPECT_EQ(scene.solidCount(), 1);
    load(kSupport);
    EXPECT_EQ(scene.solidCount(), 2);
}

TEST_F(LoadThreadTest, measuresTheSlotsEachLoadFilled) {
    std::vector<LoadedFacts> received;
    std::mutex mutex;
    loader_.setFactsHandler([&](LoadedFacts facts) {
        const std::lock_guard lock(mutex);
        received.push_back(std::move(facts));
    });
    load(kModel);
    load(kSupport);
    load("no-such-model.stl");
    loader_.join();
    ASSERT_EQ(received.size(), 3u);
    for (std::size_t i = 0; i < received.size(); ++i) {
        const LoadedFacts& f = received[i];
        EXPECT_EQ(f.serial, i + 1);
        ASSERT_EQ(f.solids.size(), 1u) << i;
        EXPECT_EQ(f.solids[0].slot, static_cast<int>(i));
        EXPECT_EQ(f.solids[0].loaded, i < 2);
        if (i < 2) {
            const Solid& solid = *scene.solidAt(i);
            EXPECT_EQ(f.solids[0].facets, solid.facetCount);
            EXPECT_EQ(f.solids[0].mesh.area, measureMesh(solid).area);
        }
    }
    EXPECT_EQ(received[1].solids[0].path, kSupport);
    EXPECT_EQ(loader_.lastSerial(), 3u);
}

// The viewer's measuring waits for the frame its done notice asks for: the
// wake-ups are counted before the notice and waited on after it.
TEST_F(LoadThreadTest, measuringWaitsForTheFrameAskedForAfterTheDoneNotice) {
    std::vector<std::string> order;
    std::mutex mutex;
    auto note = [&](std::string what) {
        const std::lock_guard lock(mutex);
        order.push_back(std::move(what));
    };
    loader_.setFrameWait({[&] {
                              note("mark");
                              return std::uint64_t{7};
                          },
                          [&](std::uint64_t begun) { note("wait " + std::to_string(begun)); }});
    loader_.setFactsHandler([&](const LoadedFacts&) { note("facts"); });
    ASSERT_TRUE(loader_.start(kModel, [&] { note("done"); }));
    loader_.join();
    EXPECT_EQ(order, (std::vector<std::string>{"mark", "done", "wait 7", "facts"}));
}

// A load's measuring runs after its done notice: the next load starts at once
// but reads only once the measuring is over, and says it waits meanwhile.
TEST_F(LoadThreadTest, nextLoadWaitsForTheMeasuringButItsStartDoesNot) {
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic<int> measured{0};
    loader_.setFactsHandler([&, released](const LoadedFacts&) {
        if (measured++ == 0) released.wait();
    });
    load(kModel);
    EXPECT_FALSE(loader_.busy());
    std::future<void> support = startLoad(kSupport);
    history_.waitFor(1, kWaitText);
    EXPECT_EQ(support.wait_for(std::chrono::milliseconds(50)), std::future_status::timeout);
    EXPECT_EQ(scene.solidCount(), 1);
    release.set_value();
    support.wait();
    loader_.join();
    EXPECT_EQ(scene.solidCount(), 2);
    EXPECT_EQ(measured, 2);
}

// The real drawing thread draws the scene while the model and its support
// load and scroll steps keep arriving; run under ThreadSanitizer this shows
// that the hand-over shares nothing unguarded.
TEST_F(LoadThreadTest, loadWhileScrollStepsKeepArriving) {
    const std::string model = writeGridModel("grid.obj", 120);
    HeadlessSurface surface(320, 240);
    FrameRenderer renderer;
    renderer.setSurface(&surface);
    RedrawEvent redraw;
    DrawThread drawer(redraw, scene, [&] { return drawFrameOrEnd(renderer, scene); });
    ASSERT_TRUE(drawer.start());
    // Each load's measuring reads its Solid while passes draw it, once the
    // frame asked for after its done notice is drawn, as in the viewer.
    std::atomic<int> measured{0};
    loader_.setFactsHandler([&](const LoadedFacts&) { ++measured; });
    loader_.setFrameWait(
        {[&] { return drawer.cyclesBegun(); },
         [&](std::uint64_t begun) { drawer.waitForCycleAfter(begun, std::chrono::seconds(5)); }});
    // While steps keep coming the drawing thread keeps starting new passes
    // beside the load; the steps stop after a while, as a user's do.
    constexpr int kStepsPerLoad = 400;
    int steps = 0;
    for (const std::string& path : {model, model}) {
        std::future<void> done = startLoad(path);
        for (int i = 0;
             i < kStepsPerLoad && done.wait_for(std::chrono::seconds(0)) != std::future_status::ready; ++i) {
            scrollStep(scene, ScrollAxis::turn, ScrollCommand::lineDown, 0, redraw);
            if (++steps % 50 == 0)
                scrollStep(scene, ScrollAxis::tilt, ScrollCommand::sliderTrack, steps % 360, redraw);
            std::this_thread::yield();
        }
        done.wait();
        scene.pendingRedraws = 1;  // what the frame window does on "load done"
        redraw.post();
    }
    for (int i = 0; i < 20; ++i) scrollStep(scene, ScrollAxis::turn, ScrollCommand::lineUp, 0, redraw);
    drawer.stop();
    loader_.join();
    EXPECT_EQ(measured, 2);
    EXPECT_EQ(scene.solidCount(), 2);
    EXPECT_EQ(scene.table.entries[1].renderVariant, 2);
    EXPECT_GT(surface.transferCount() + (surface.lastFillColour() ? 1 : 0), 0);
    EXPECT_GT(steps, 0);
}

}  // namespace
}  // namespace prismet
