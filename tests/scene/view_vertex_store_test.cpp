// The view's turned-vertex arrays: kept by Solid from pass to pass, handed on
// from a Solid that left the view to one new to it, and always with room.
#include "scene/view_vertex_store.h"

#include <gtest/gtest.h>

#include <memory>

namespace prismet {
namespace {

std::shared_ptr<const Solid> solidOf(int vertices) {
    Solid s;
    s.vertexCount = vertices;
    s.vertices = std::make_unique<Vec3f[]>(static_cast<std::size_t>(vertices) + 1);
    return std::make_shared<const Solid>(std::move(s));
}

// Every element of the array the pass may write: AddressSanitizer sees one too few.
void fill(const ViewVertexStore& store, const SolidList& list) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        Vec3f* out = store.of(i);
        if (!list[i].solid) {
            EXPECT_EQ(out, nullptr) << i;
            continue;
        }
        ASSERT_NE(out, nullptr) << i;
        for (int v = 0; v <= list[i].solid->vertexCount; ++v) out[v] = {1, 2, 3};
    }
}

TEST(ViewVertexStore, arraysFollowTheirSolidsAndPassToNewOnes) {
    const auto a = solidOf(100);
    const auto b = solidOf(50);
    ViewVertexStore store;
    SolidList list{{a, 0}, {b, 0}};
    ASSERT_TRUE(store.prepare(list));
    fill(store, list);
    Vec3f* const ofA = store.of(0);
    Vec3f* const ofB = store.of(1);
    EXPECT_NE(ofA, ofB);

    // Another order, and an empty slot between: each Solid keeps its own.
    list = {{b, 0}, {nullptr, 0}, {a, kSupportVariant}};
    ASSERT_TRUE(store.prepare(list));
    fill(store, list);
    EXPECT_EQ(store.of(0), ofB);
    EXPECT_EQ(store.of(2), ofA);

    // A Solid new to the view takes the room of one that left it; a much
    // larger one gets room of its own size.
    const auto c = solidOf(90);
    const auto large = solidOf(5000);
    list = {{c, 0}, {large, 0}};
    ASSERT_TRUE(store.prepare(list));
    fill(store, list);
    EXPECT_TRUE(store.of(0) == ofA || store.of(0) == ofB);
    EXPECT_NE(store.of(1), store.of(0));
    EXPECT_EQ(store.of(2), nullptr);  // past the pass's list
}

}  // namespace
}  // namespace prismet
