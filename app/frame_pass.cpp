// Drawing a frame and ending the process when none can be drawn.
#include "app/frame_pass.h"

#include "app/error_report.h"
#include "app/process_end.h"

namespace prismet {

int drawFrameOrEnd(FrameRenderer& renderer, Scene& scene) {
    const int result = renderer.renderFrame(scene);
    if (result != kFrameFailed) return result;
    const FrameFailure& f = renderer.failure();
    reportFatal(f.code, f.text, f.location, f.module);
    endProcess(1);
}

}  // namespace prismet
