// A fixture that puts the process-wide view, settings, light, model and
// status records back to their start values around every test.
#pragma once

#include <gtest/gtest.h>

#include "STLCOMMO/normal_table.h"
#include "platform/message_service.h"
#include "platform/status_bar.h"
#include "tests/support/shared_records.h"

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
    static void reset() { testing::resetSharedRecords(); }

    HeadlessStatusBar statusBar_;
    RecordingMessageService messages_;
    ScopedMessageService messageGuard_{messages_};

    void SetUp() override { installStatusBar(&statusBar_); }
};

}  // namespace prismet::test
