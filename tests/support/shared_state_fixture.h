// A fixture that gives every test its own viewer records (scene, settings,
// lighting memory) and installs a headless status bar and a recording
// message service for its duration.
#pragma once

#include <gtest/gtest.h>

#include "app/viewer.h"
#include "platform/message_service.h"
#include "platform/status_bar.h"
#include "session/error_report.h"

namespace prismet::test {

class SharedStateTest : public ::testing::Test {
protected:
    SharedStateTest() { setTitleText("Prismet"); }
    ~SharedStateTest() override { installStatusBar(nullptr); }

    void SetUp() override { installStatusBar(&statusBar_); }

    Viewer viewer;
    Scene& scene = viewer.scene;
    HeadlessStatusBar statusBar_;
    RecordingMessageService messages_;
    ScopedMessageService messageGuard_{messages_};
};

}  // namespace prismet::test
