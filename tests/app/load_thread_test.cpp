// The load thread: it waits for a running pass before it touches the table,
// shows its progress, marks the support model, reports a failed file with its
// path, runs one load at a time, and stays clean while scroll steps and
// frame passes go on around it.
#include "app/load_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <future>
#include <mutex>
#include <utility>
#include <vector>

#include "app/view_input.h"
#include "tests/app/shared_state_fixture.h"
#include "tests/app/temp_dir.h"

namespace prismet {
namespace {

const std::string kModel = PRISMET_SOURCE_DIR "/examples/pyramid.obj";
const std::string kSupport = PRISMET_SOURCE_DIR "/examples/pyramid.obj";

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

    test::TempDirectory dir_;  // the ASCII reader's temporary file goes here
    StatusHistory history_;
    LoadThread loader_;
};

TEST_F(LoadThreadTest, waitsForTheRunningPassBeforeReading) {
    drawingFlag = 1;  // a pass is running
    std::future<void> done = startLoad(kModel);
    history_.waitFor(1, kWaitText);
    EXPECT_EQ(solidTable.loadingFlag, 1);
    EXPECT_EQ(loadSolidCount(), 0);
    EXPECT_EQ(history_.firstIndexOf(0, kReadingText), -1);
    drawingFlag = 0;
    done.wait();
    EXPECT_EQ(loadSolidCount(), 1);
    EXPECT_EQ(solidTable.loadingFlag, 0);
    EXPECT_GT(solidTable.slots[0].facetCount, 0);
    const int reading = history_.firstIndexOf(0, kReadingText);
    EXPECT_LT(history_.firstIndexOf(1, kWaitText), reading);
    EXPECT_LT(reading, history_.firstIndexOf(0, ""));
    EXPECT_FALSE(loader_.busy());
}

TEST_F(LoadThreadTest, supportModelIsDrawnInTheAlternativeStyle) {
    load(kModel);
    load(kSupport);
    EXPECT_EQ(loadSolidCount(), 2);
    EXPECT_EQ(viewState.currentSolid, 0);
    EXPECT_EQ(solidTable.slots[0].renderVariant, 0);
    EXPECT_EQ(solidTable.slots[1].renderVariant, 2);
}

TEST_F(LoadThreadTest, failedFileIsReportedWithItsPathAndStillEnds) {
    const std::string path = "no-such-model.stl";
    load(path);
    const std::vector<std::string> texts = messages_.texts();
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.back(), "Error #32769  " + path);
    EXPECT_EQ(solidTable.loadingFlag, 0);
    EXPECT_EQ(loadSolidCount(), 1);  // a failed load still takes its slot
}

TEST_F(LoadThreadTest, oneLoadAtATime) {
    drawingFlag = 1;
    std::future<void> first = startLoad(kModel);
    EXPECT_TRUE(loader_.busy());
    EXPECT_FALSE(loader_.start(kSupport, {}));
    drawingFlag = 0;
    first.wait();
    loader_.join();
    EXPECT_EQ(loadSolidCount(), 1);
    load(kSupport);
    EXPECT_EQ(loadSolidCount(), 2);
}

}  // namespace
}  // namespace prismet
