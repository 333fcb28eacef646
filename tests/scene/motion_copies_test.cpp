// The renderer's motion copies: made in the background, one per Solid, gone
// with the Solid, and a destruction that does not wait for queued work.
#include "scene/motion_copies.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "model/prepare_solid.h"
#include "tests/support/mesh_builder.h"

namespace prismet {
namespace {

std::shared_ptr<const Solid> torusSolid(int around, int tube) {
    auto s = std::make_shared<Solid>(testing::torus(around, tube).solid());
    prepareSolid(*s, kPrepareModel);
    return s;
}

TEST(MotionCopies, makesOneCopyPerSolidInTheBackground) {
    MotionCopies copies;
    const auto model = torusSolid(200, 100);  // 40,000 facets
    const auto other = torusSolid(40, 20);
    EXPECT_EQ(copies.copyOf(model.get()), nullptr);
    copies.request(model, 5000);
    copies.waitUntilIdle();
    const auto copy = copies.copyOf(model.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_LE(copy->facetCount, 5000);
    EXPECT_EQ(copies.copyOf(other.get()), nullptr);
    copies.request(model, 10000);  // asked again: the copy stays
    copies.waitUntilIdle();
    EXPECT_EQ(copies.copyOf(model.get()), copy);
}

TEST(MotionCopies, aReleasedSolidTakesItsCopyAlong) {
    MotionCopies copies;
    auto model = torusSolid(200, 100);
    const Solid* key = model.get();
    copies.request(model, 5000);
    copies.waitUntilIdle();
    std::weak_ptr<const Solid> copy = copies.copyOf(key);
    ASSERT_FALSE(copy.expired());
    model.reset();
    EXPECT_EQ(copies.copyOf(key), nullptr);
    copies.forgetReleased();
    EXPECT_TRUE(copy.expired());
}

// Frames ask for copies while one is made: under ThreadSanitizer this shows
// the hand-over from the worker; a destroyed set drops what still waits.
TEST(MotionCopies, framesReadWhileCopiesAreMade) {
    const auto first = torusSolid(300, 150);
    const auto second = torusSolid(300, 150);
    auto copies = std::make_unique<MotionCopies>();
    copies->request(first, 4000);
    copies->request(second, 4000);
    std::atomic<int> seen{0};
    std::thread frames([&] {
        for (int i = 0; i < 2000 && seen.load() == 0; ++i) {
            if (copies->copyOf(first.get()) != nullptr) seen = 1;
            std::this_thread::yield();
        }
    });
    frames.join();
    copies->waitUntilIdle();
    EXPECT_NE(copies->copyOf(second.get()), nullptr);
    copies->request(torusSolid(300, 150), 4000);
    copies->request(torusSolid(300, 150), 4000);
    copies.reset();  // returns once the copy in the making is done
}

}  // namespace
}  // namespace prismet
