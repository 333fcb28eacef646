// Puts the process-wide records (models, view, angles, settings, light,
// frame driver, status texts) back to their start values between tests.
#pragma once

#include "STLCOMMO/solid_table.h"
#include "app/draw_thread.h"
#include "app/error_report.h"
#include "app/settings.h"
#include "platform/progress_output.h"
#include "render/pending_redraws.h"
#include "scene/frame_driver.h"
#include "scene/framing.h"
#include "scene/light.h"

namespace prismet::testing {

inline void resetSharedRecords() {
    releaseAllSolids();
    viewState = ViewState{};
    viewAngles = ViewAngles{};
    settings = kDefaultSettings;
    setLightDirection(kLightUpperRight);
    pendingRedraws = 0;
    drawingFlag = 0;
    resetFrameDriver();
    framingState = FramingState{};
    setTitleText("Prismet");
    setProgressOutput(nullptr);
}

}  // namespace prismet::testing
