// The quiet read before a reload, and the view a reload keeps.
#include "session/file_check.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstring>
#include <mutex>

#include "app/kept_view.h"
#include "session/load_sequence.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

// Checks reading model files without showing them, directly and on a thread, and then that a saved
// view survives a reload. The quiet check returns a LoadResult and must leave both the message
// boxes and the scene's table untouched. The thread version passes the same kind of result to a
// callback, so that test guards its list with a mutex and joins before reading it. The reload test
// follows the order save, empty the table, load, restore.
const std::string kTorus = PRISMET_SOURCE_DIR "/examples/torus.stl";
const std::string kSupport = PRISMET_SOURCE_DIR "/examples/torus_support.stl";

class FileCheckTest : public test::SharedStateTest {
protected:
    testing::ScratchDir dir_;
};

// A binary STL cut short after `keep` bytes, as a slicer leaves it mid-write.
std::string cutShort(const std::string& path, std::size_t keep) {
    std::string bytes = testing::readBytes(path);
    // The smaller of the two sizes is taken because resize would otherwise pad a short file with
    // zero bytes instead of cutting it.
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
}

TEST_F(FileCheckTest, readsQuietlyAndTellsCleanFromBroken) {
    struct Case {
        const char* name;
        std::vector<std::string> files;
        bool clean;
    };
    const std::string half = dir_.write("half.stl", cutShort(kTorus, testing::readBytes(kTorus).size() / 2));
    const std::string header = dir_.write("header.stl", cutShort(kTorus, 40));
    const Case cases[] = {
        {"model", {kTorus}, true},
        {"modelAndSupport", {kTorus, kSupport}, true},
        {"halfWritten", {half}, false},
        {"onlyPartOfTheHeader", {header}, false},
        {"brokenSupport", {kTorus, half}, false},
        {"missing", {dir_.path("none.stl")}, false},
    };
    for (const Case& c : cases) {
        const LoadResult result = checkModelFiles(c.files);
        // Status alone is not enough: a file read in part can end with ok and still carry a
        // problem, so clean needs both.
        EXPECT_EQ(result.status == LoadStatus::ok && !result.problem, c.clean) << c.name;
    }
    EXPECT_TRUE(messages_.messages().empty()) << "a check shows no box";
    EXPECT_EQ(scene.solidCount(), 0) << "and leaves the view's table alone";
}

TEST_F(FileCheckTest, threadHandsTheResultBackOnce) {
    FileCheckThread check;
    std::mutex mutex;
    std::condition_variable done;
    std::vector<LoadStatus> statuses;
    auto record = [&](const LoadResult& result) {
        const std::lock_guard lock(mutex);
        statuses.push_back(result.status);
        done.notify_all();
    };
    ASSERT_TRUE(check.start({dir_.path("none.stl")}, record));
    {
        std::unique_lock lock(mutex);
        done.wait(lock, [&] { return statuses.size() == 1; });
    }
    // The wait above ends while the callback may still be returning; after the join the thread is
    // idle and can be started again.
    check.join();
    EXPECT_FALSE(check.busy());
    ASSERT_TRUE(check.start({kTorus}, record));
    check.join();
    // Two starts must give exactly two entries, so a result handed over twice would fail here.
    ASSERT_EQ(statuses.size(), 2u);
    EXPECT_NE(statuses[0], LoadStatus::ok);
    EXPECT_EQ(statuses[1], LoadStatus::ok);
}

TEST_F(FileCheckTest, reloadKeepsZoomAndPanThatALoadResets) {
    ASSERT_EQ(performLoad(scene, kTorus), LoadStatus::ok);
    SceneBounds& b = scene.view.sceneBounds;
    scene.view.zoomFactor = 2.5f;
    b.viewLo = {-1, -2, -3};
    b.viewHi = {1, 2, 3};
    b.panOffset = {4, 5, 6};
    b.panStep = {7, 8, 9};
    const ViewState before = scene.view;
    const KeptView kept = keepView(scene);
    // With the count back at 0 the next load fills the first slot again, as a reload does, and the
    // solid count ends up as it was in the saved copy.
    storeSolidCount(scene.view, 0);
    ASSERT_EQ(performLoad(scene, kTorus), LoadStatus::ok);
    // Without this difference the final comparison would pass even if restoreView did nothing.
    ASSERT_NE(std::memcmp(&b.panOffset, &before.sceneBounds.panOffset, sizeof b.panOffset), 0)
        << "a load starts from the new scene's box";
    restoreView(scene, kept);
    EXPECT_EQ(std::memcmp(&scene.view, &before, sizeof before), 0);
}

}  // namespace
}  // namespace prismet
