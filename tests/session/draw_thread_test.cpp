// The drawing thread: passes repeat while requests are pending, the angles
// follow in status field 0, each viewer's event wakes only its own thread,
// and stopping lets no further pass start.
#include "session/draw_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>

#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

// Counts passes and lets a test wait for a given number, or hold a pass open.
class PassRecorder {
public:
    explicit PassRecorder(Scene& scene) : scene_(scene) {}

    // The pass clears the requests as the frame driver does; `during` runs in
    // the middle of it (scroll steps that arrive while it draws).
    int pass(const std::function<void(int)>& during = {}) {
        scene_.pendingRedraws = 0;
        std::unique_lock lock(mutex_);
        const int number = ++passes_;
        sawDrawing_ = sawDrawing_ && drawingNow && drawingNow();
        changed_.notify_all();
        changed_.wait(lock, [this] { return !held_; });
        lock.unlock();
        if (during) during(number);
        return 0;
    }
    void waitForPasses(int count) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return passes_ >= count; });
    }
    void hold(bool held) {
        const std::lock_guard lock(mutex_);
        held_ = held;
        changed_.notify_all();
    }
    int passes() {
        const std::lock_guard lock(mutex_);
        return passes_;
    }
    // Whether every pass ran while the thread said it was drawing.
    bool sawDrawing() {
        const std::lock_guard lock(mutex_);
        return sawDrawing_;
    }
    // Asked from within each pass: the DrawThread's drawing().
    std::function<bool()> drawingNow;

private:
    Scene& scene_;
    std::mutex mutex_;
    std::condition_variable changed_;
    int passes_ = 0;
    bool held_ = false;
    bool sawDrawing_ = true;
};

class DrawThreadTest : public test::SharedStateTest {
protected:
    // Waits until the thread has finished its cycle (status field 0 written).
    void waitForAngles(const std::string& text) {
        for (int i = 0; i < 5000 && statusBar_.fieldText(0) != text; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(statusBar_.fieldText(0), text);
    }
    RedrawEvent event_;
    PassRecorder recorder_{scene};
};

TEST_F(DrawThreadTest, angleTextReadsTurnTiltRoll) {
    EXPECT_EQ(angleStatusText(ViewAngles{}), "180 180 0");
    EXPECT_EQ(angleStatusText(ViewAngles{180, 90, 0, 1}), "180 90 0");
    EXPECT_EQ(angleStatusText(ViewAngles{360, 0, 65535, 0}), "360 0 65535");
}

TEST_F(DrawThreadTest, onePassPerWakeWhenNothingArrives) {
    DrawThread thread(event_, scene, [this] { return recorder_.pass(); });
    recorder_.drawingNow = [&thread] { return thread.drawing(); };
    ASSERT_TRUE(thread.start());
    event_.post();
    waitForAngles("180 180 0");
    EXPECT_EQ(recorder_.passes(), 1);
    EXPECT_TRUE(recorder_.sawDrawing());
    EXPECT_FALSE(thread.drawing());
}

TEST_F(DrawThreadTest, tenStepsDuringAPassGiveOneMorePass) {
    DrawThread thread(event_, scene, [this] {
        return recorder_.pass([this](int number) {
            if (number == 1) scene.pendingRedraws += 10;
        });
    });
    ASSERT_TRUE(thread.start());
    event_.post();
    waitForAngles("180 180 0");
    EXPECT_EQ(recorder_.passes(), 2);
    EXPECT_EQ(scene.pendingRedraws, 0);
}

TEST_F(DrawThreadTest, aPostDuringAPassWakesTheThreadOnceMore) {
    DrawThread thread(event_, scene, [this] { return recorder_.pass(); });
    recorder_.hold(true);
    ASSERT_TRUE(thread.start());
    event_.post();
    recorder_.waitForPasses(1);
    event_.post();  // the event was reset before the pass; this one is kept
    recorder_.hold(false);
    recorder_.waitForPasses(2);
    thread.stop();
    EXPECT_EQ(recorder_.passes(), 2);
}

TEST_F(DrawThreadTest, eachViewerWakesOnlyItsOwnThread) {
    RedrawEvent otherEvent;
    Scene otherScene;
    PassRecorder other{otherScene};
    DrawThread mine(event_, scene, [this] { return recorder_.pass(); });
    DrawThread theirs(otherEvent, otherScene, [&] { return other.pass(); });
    ASSERT_TRUE(mine.start());
    ASSERT_TRUE(theirs.start());
    event_.post();
    recorder_.waitForPasses(1);
    mine.stop();
    theirs.stop();
    EXPECT_EQ(other.passes(), 0);
}

TEST_F(DrawThreadTest, stopWaitsForTheRunningPassAndStartsNoOther) {
    DrawThread thread(event_, scene, [this] {
        return recorder_.pass([this](int) { scene.pendingRedraws = 1; });  // always more to do
    });
    recorder_.hold(true);
    ASSERT_TRUE(thread.start());
    event_.post();
    recorder_.waitForPasses(1);
    std::atomic<bool> stopped{false};
    std::thread stopper([&] {
        thread.stop();
        stopped = true;
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(stopped) << "stop must not return while a pass runs";
    recorder_.hold(false);
    stopper.join();
    EXPECT_EQ(recorder_.passes(), 1);
    EXPECT_FALSE(thread.drawing());
    EXPECT_FALSE(thread.running());
    event_.post();
    EXPECT_EQ(recorder_.passes(), 1);
}

// A load waits for the frame of its model: a wake-up begun after its mark
// must have ended, else the stop or the limit ends the wait.
TEST_F(DrawThreadTest, waitForCycleAfterEndsWithTheNextWakeUpTheStopOrTheLimit) {
    DrawThread idle(event_, scene, [this] { return recorder_.pass(); });
    idle.waitForCycleAfter(idle.cyclesBegun(), std::chrono::milliseconds(1));  // never started: the limit

    DrawThread thread(event_, scene, [this] { return recorder_.pass(); });
    ASSERT_TRUE(thread.start());
    const std::uint64_t begun = thread.cyclesBegun();
    EXPECT_EQ(begun, 0u);
    std::atomic<bool> returned{false};
    std::thread waiter([&] {
        thread.waitForCycleAfter(begun, std::chrono::hours(1));
        returned = true;
    });
    recorder_.hold(true);
    event_.post();
    recorder_.waitForPasses(1);
    EXPECT_FALSE(returned) << "the wake-up is still drawing";
    recorder_.hold(false);
    waiter.join();
    EXPECT_EQ(thread.cyclesBegun(), 1u);

    std::thread stopped([&] { thread.waitForCycleAfter(thread.cyclesBegun(), std::chrono::hours(1)); });
    thread.stop();
    stopped.join();
}

TEST_F(DrawThreadTest, stopWithoutStartAndTwiceIsHarmless) {
    DrawThread thread(event_, scene, [this] { return recorder_.pass(); });
    thread.stop();
    thread.stop();
    EXPECT_EQ(recorder_.passes(), 0);
}

}  // namespace
}  // namespace prismet
