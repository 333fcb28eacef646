// A fixture that puts the process-wide view, settings, light, model and
// status records back to their start values around every test.
#pragma once

#include <gtest/gtest.h>

#include "STLCOMMO/normal_table.h"
#include "STLCOMMO/solid_table.h"
#include "app/draw_thread.h"
#include "app/error_report.h"
#include "app/settings.h"
#include "platform/message_service.h"
#include "platform/progress_output.h"
#include "platform/status_bar.h"
#include "render/pending_redraws.h"
#include "scene/frame_driver.h"
#include "scene/light.h"

namespace prismet::test {

class SharedStateTest : public ::testing::Test {
protected:
    SharedStateTest() {
        buildNormalTable(32);
        reset();
    }
    ~SharedStateTest() override {
        reset();
        installStatusBar(nullptr);
    }
    static void reset() {
        releaseAllSolids();
        viewState = ViewState{};
        viewAngles = ViewAngles{};
        settings = kDefaultSettings;
        setLightDirection(kLightUpperRight);
        pendingRedraws = 0;
        drawingFlag = 0;
        resetFrameDriver();
        setTitleText("Prismet");
        setProgressOutput(nullptr);
    }

    HeadlessStatusBar statusBar_;
    RecordingMessageService messages_;
    ScopedMessageService messageGuard_{messages_};

    void SetUp() override { installStatusBar(&statusBar_); }
};

}  // namespace prismet::test
