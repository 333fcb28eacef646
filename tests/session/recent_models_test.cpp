// The recent model list: order, pairs, the limit, keeping it as text, and
// entries whose files are gone.
#include "session/recent_models.h"

#include <gtest/gtest.h>

#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

TEST(RecentModels, newestFirstEachPairOnceAndTheSupportReplacesTheBareModel) {
    RecentModels list;
    addRecentModel(list, {"/a.stl", ""});
    addRecentModel(list, {"/b.stl", ""});
    addRecentModel(list, {"/a.stl", ""});
    EXPECT_EQ(list, (RecentModels{{"/a.stl", ""}, {"/b.stl", ""}}));
    // The support opened with /a.stl: one entry for the pair, none for /a.stl alone.
    addRecentModel(list, {"/a.stl", "/s.stl"});
    EXPECT_EQ(list, (RecentModels{{"/a.stl", "/s.stl"}, {"/b.stl", ""}}));
    // Another support is another pair; the bare model later is another entry.
    addRecentModel(list, {"/b.stl", "/t.stl"});
    addRecentModel(list, {"/a.stl", ""});
    EXPECT_EQ(list, (RecentModels{{"/a.stl", ""}, {"/b.stl", "/t.stl"}, {"/a.stl", "/s.stl"}}));
    addRecentModel(list, {"", "/s.stl"});
    EXPECT_EQ(list.size(), 3u) << "an entry needs a model";
    removeRecentModel(list, {"/b.stl", "/t.stl"});
    removeRecentModel(list, {"/zzz.stl", ""});
    EXPECT_EQ(list, (RecentModels{{"/a.stl", ""}, {"/a.stl", "/s.stl"}}));
}

TEST(RecentModels, keepsTheLastTen) {
    RecentModels list;
    for (int i = 0; i < 14; ++i) addRecentModel(list, {"/m" + std::to_string(i) + ".stl", ""});
    ASSERT_EQ(list.size(), kRecentModelLimit);
    EXPECT_EQ(list.front().model, "/m13.stl");
    EXPECT_EQ(list.back().model, "/m4.stl");
}

TEST(RecentModels, pairsRoundTripAndBadStoredListsAreCleaned) {
    const RecentModels list{{"/a.stl", "/s.stl"}, {"/b obj.obj", ""}, {"/ü.3mf", ""}};
    EXPECT_EQ(recentModelsFromPairs(recentModelsToPairs(list)), list);
    // An odd last path, an empty model, a duplicate and too many entries.
    std::vector<std::string> stored{"/a.stl", "", "", "/s.stl", "/a.stl", "", "/b.stl", "", "/c.stl"};
    EXPECT_EQ(recentModelsFromPairs(stored), (RecentModels{{"/a.stl", ""}, {"/b.stl", ""}}));
    stored.clear();
    for (int i = 0; i < 12; ++i) stored.insert(stored.end(), {"/m" + std::to_string(i), ""});
    const RecentModels many = recentModelsFromPairs(stored);
    ASSERT_EQ(many.size(), kRecentModelLimit);
    EXPECT_EQ(many.front().model, "/m0") << "the stored order is newest first";
}

TEST(RecentModels, missingFileNamesTheFirstThatIsGone) {
    const testing::ScratchDir dir;
    const std::string model = dir.write("a.stl", "solid a\nendsolid a\n");
    const std::string support = dir.write("s.stl", "solid s\nendsolid s\n");
    EXPECT_EQ(missingRecentFile({model, ""}), "");
    EXPECT_EQ(missingRecentFile({model, support}), "");
    EXPECT_EQ(missingRecentFile({dir.path("gone.stl"), dir.path("gone2.stl")}), dir.path("gone.stl"));
    EXPECT_EQ(missingRecentFile({model, dir.path("gone.stl")}), dir.path("gone.stl"));
    EXPECT_EQ(missingRecentFile({dir.dir().string(), ""}), dir.dir().string()) << "a folder is no model";
}

}  // namespace
}  // namespace prismet
