// Fixture for tests of the view transform: its own view record, drawing
// options and light, and the transform rebuilt from them.
#pragma once

#include <gtest/gtest.h>

#include "model/normal_table.h"
#include "model/view_state.h"
#include "render/render_options.h"
#include "scene/light.h"
#include "scene/view_transform.h"

namespace prismet::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override { shades.resize(directionCount()); }

    void setAngles(double x, double y, double z) {
        transform.rotation.angleX = x;
        transform.rotation.angleY = y;
        transform.rotation.angleZ = z;
    }
    // The transform and shade rows of the current angles, with or without
    // the window mapping.
    void rebuild(bool fitToWindow) {
        updateViewTransform(transform, shades, fitToWindow, view.sceneBounds, transform.scale, options,
                            light);
    }

    ViewTransform transform;
    ShadeTable shades;
    ViewState view;
    RenderOptions options;
    Vec3f light = lightVectorFor(kLightUpperRight);
};

}  // namespace prismet::test
