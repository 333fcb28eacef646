// Fixture for tests of the view transform: its own view record, drawing
// options and light, and the transform rebuilt from them.
#pragma once

#include <gtest/gtest.h>

#include "STLCOMMO/normal_table.h"
#include "STLCOMMO/view_state.h"
#include "render/render_options.h"
#include "scene/light.h"
#include "scene/view_transform.h"

namespace prismet::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildNormalTable(32);
        viewRotation = ViewRotation{};
        viewScale = 2.0;
        screenTransform = ScreenTransform{};
    }

    static void setAngles(double x, double y, double z) {
        viewRotation.angleX = x;
        viewRotation.angleY = y;
        viewRotation.angleZ = z;
    }
    // The transform and shade rows of the current angles, with or without
    // the window mapping.
    void rebuild(bool fitToWindow) {
        updateViewTransform(fitToWindow, view.sceneBounds, viewScale, options, light);
    }

    ViewState view;
    RenderOptions options;
    Vec3f light = lightVectorFor(kLightUpperRight);
};

}  // namespace prismet::test
