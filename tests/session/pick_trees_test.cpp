// The pick trees: built off the asking thread, answered "building" until
// then, each keeping its Solid alive, and dropped with the Solid's showing.
#include "session/pick_trees.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

SolidEntry entryOf(const testing::MeshBuilder& mesh) {
    return {std::make_shared<const Solid>(mesh.solid()), 0};
}

TEST(PickTrees, treesComeOnceBuiltInTheOrderOfTheList) {
    std::atomic<int> built{0};
    PickTrees trees([&built] { ++built; });
    const SolidList shown{entryOf(testing::torus(200, 100)), {}, entryOf(testing::cube())};
    const PickTrees::Trees first = trees.treesFor(shown);
    if (first.state != PickTrees::State::ready) {
        EXPECT_EQ(first.state, PickTrees::State::building);
        EXPECT_TRUE(first.trees.empty()) << "no tree until all are built";
    }
    trees.waitUntilIdle();
    const PickTrees::Trees answer = trees.treesFor(shown);
    ASSERT_EQ(answer.state, PickTrees::State::ready);
    ASSERT_EQ(answer.trees.size(), 2u) << "the empty slot has none";
    EXPECT_EQ(answer.trees[0]->solid, shown[0].solid);
    EXPECT_EQ(answer.trees[1]->solid, shown[2].solid);
    EXPECT_EQ(built.load(), 2);
    // A ray down onto the cube meets it through its tree.
    EXPECT_GE(answer.trees[1]->tree.cast({{0.5, 0.5, 5}, {0, 0, -1}}).facet, 0);
    // Asking again builds nothing new.
    EXPECT_EQ(trees.treesFor(shown).trees, answer.trees);
    trees.waitUntilIdle();
    EXPECT_EQ(built.load(), 2);
}

TEST(PickTrees, aTreeKeepsItsSolidUntilTheSolidIsNoLongerShown) {
    PickTrees trees;
    SolidList shown{entryOf(testing::cube()), entryOf(testing::torus(12, 6))};
    const std::weak_ptr<const Solid> cube = shown[0].solid;
    trees.follow(shown);
    trees.waitUntilIdle();
    std::weak_ptr<const PickTrees::Tree> cubeTree = trees.treesFor(shown).trees.at(0);
    // The scene lets go of the Solid: the tree still holds it.
    shown[0].solid.reset();
    SolidList stillShown = shown;
    stillShown.erase(stillShown.begin());
    EXPECT_FALSE(cube.expired());
    EXPECT_FALSE(cubeTree.expired());
    // Once it is no longer shown, tree and Solid go.
    const PickTrees::Trees answer = trees.treesFor(stillShown);
    EXPECT_EQ(answer.state, PickTrees::State::ready);
    EXPECT_EQ(answer.trees.size(), 1u);
    EXPECT_TRUE(cubeTree.expired());
    EXPECT_TRUE(cube.expired());
    // Nothing shown: ready, with nothing to pick.
    const PickTrees::Trees none = trees.treesFor({});
    EXPECT_EQ(none.state, PickTrees::State::ready);
    EXPECT_TRUE(none.trees.empty());
}

// Dropped while its tree is being built: the tree is thrown away, and the
// one shown since gets its own.
TEST(PickTrees, aSolidDroppedWhileBuildingGetsNoTree) {
    PickTrees trees;
    const SolidList large{entryOf(testing::torus(400, 200))};
    const SolidList small{entryOf(testing::cube())};
    trees.follow(large);
    const std::weak_ptr<const Solid> dropped = large[0].solid;
    const PickTrees::Trees answer = [&] {
        trees.follow(small);
        trees.waitUntilIdle();
        return trees.treesFor(small);
    }();
    ASSERT_EQ(answer.state, PickTrees::State::ready);
    ASSERT_EQ(answer.trees.size(), 1u);
    EXPECT_EQ(answer.trees[0]->solid, small[0].solid);
    EXPECT_EQ(dropped.use_count(), 1) << "only the test's list holds the dropped Solid";
}

}  // namespace
}  // namespace prismet
