// A frame the programs cannot draw ends the process with its fatal box.
#include "session/frame_pass.h"

#include <gtest/gtest.h>

#include <memory>

#include "model/normal_table.h"
#include "model/solid_table.h"
#include "platform/view_surface.h"
#include "tests/support/scene_solids.h"
#include "tests/support/unaddressable_surface.h"

namespace prismet {
namespace {

// Draws a one-triangle scene into a window whose picture buffers cannot be obtained, and expects
// the process to end with code 1 and a message giving the reason.
TEST(FramePassDeathTest, unobtainableBuffersEndTheProcessNamingTheBuffer) {
    // This style runs the test binary afresh for the child process instead of continuing from a
    // bare fork, which matters once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Scene scene;
    Solid s;
    s.vertexCount = 3;
    s.vertices = std::make_unique<Vec3f[]>(4);
    s.vertices[1] = {1, 0, 0};
    s.vertices[2] = {0, 1, 0};
    s.facetCount = 1;
    s.facets = std::make_unique<Facet[]>(2);
    s.facets[0] = Facet{normalIndexOf({0, 0, 1}), 0, {0, 1, 2}};
    test::installSolid(scene, 0, std::move(s));
    storeSolidCount(scene.view, 1);
    testing::UnaddressableSurface window;
    FrameRenderer renderer;
    renderer.setSurface(&window);
    // The statement runs in the child, and the text is matched as a pattern against its standard
    // error.
    EXPECT_EXIT(
        drawFrameOrEnd(renderer, scene), ::testing::ExitedWithCode(1),
        "The view cannot be drawn, and Prismet has to end: there is not enough memory for the picture");
}

}  // namespace
}  // namespace prismet
