// Fixture for tests of the view transform: puts every record the transform
// reads or writes back to its start state.
#pragma once

#include <gtest/gtest.h>

#include "STLCOMMO/normal_table.h"
#include "app/settings.h"
#include "scene/light.h"
#include "scene/view_transform.h"

namespace prismet::test {

class SceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        buildNormalTable(32);
        settings = kDefaultSettings;
        viewState = ViewState{};
        viewAngles = ViewAngles{};
        viewRotation = ViewRotation{};
        viewScale = 2.0;
        screenTransform = ScreenTransform{};
        setLightDirection(kLightUpperRight);
    }
    void TearDown() override { setLightDirection(kLightUpperRight); }

    static void setAngles(double x, double y, double z) {
        viewRotation.angleX = x;
        viewRotation.angleY = y;
        viewRotation.angleZ = z;
    }
};

}  // namespace prismet::test
