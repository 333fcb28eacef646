// A scene of meshes a test made, drawn once by a renderer of its own into a
// headless window: what picking and measuring tests click on.
#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "model/prepare_solid.h"
#include "model/solid_table.h"
#include "platform/headless_surface.h"
#include "platform/status_bar.h"
#include "scene/frame_renderer.h"
#include "scene/framing.h"
#include "tests/support/mesh_builder.h"

namespace prismet::test {

struct DrawnScene {
    DrawnScene(const std::vector<testing::MeshBuilder>& meshes, Framing framing, int sampleFactor,
               int width = 200, int height = 150)
        : surface(width * sampleFactor, height * sampleFactor) {
        renderer.setStatusBar(&status);
        renderer.setSurface(&surface);
        renderer.setSampleFactor(sampleFactor);
        std::vector<std::shared_ptr<const Solid>> shared;
        for (const testing::MeshBuilder& mesh : meshes) {
            Solid s = mesh.solid();
            prepareSolid(s, kPrepareModel);
            shared.push_back(std::make_shared<const Solid>(std::move(s)));
        }
        {
            const std::lock_guard lock(scene.mutex);
            handOverSolids(scene.table, scene.view, 0, shared);
            scene.framing.mode = framing;
            requestCentreFit(scene.framing, scene.view);
        }
        scene.options.showAxes = false;  // the arrows cover pixels no Solid does
        // A view from above and in front, turned, so no face is seen edge-on.
        scene.angles = {200, 140, 10, 0};
        result = renderer.renderFrame(scene);
    }
    ~DrawnScene() { renderer.setSurface(nullptr); }
    DrawnScene(const DrawnScene&) = delete;
    DrawnScene& operator=(const DrawnScene&) = delete;

    Scene scene;
    HeadlessStatusBar status;
    HeadlessSurface surface;
    FrameRenderer renderer;
    int result = kFrameFailed;
};

}  // namespace prismet::test
