// Drawing a frame and ending the process when none can be drawn.
#include "session/frame_pass.h"

#include "display/frame_buffers.h"
#include "platform/translation.h"
#include "session/error_report.h"
#include "session/process_end.h"

namespace prismet {

// Draws one frame and, when that fails, words the cause, shows the fatal box and ends the process.
// The renderer's failure record supplies both the sentence and the numbered detail.
std::string frameFailureCause(const FrameFailure& failure) {
    if (failure.code == kErrNoMemory) {
        // Only the depth buffer is named; running out of memory at another location gets the
        // general sentence below.
        if (failure.location == static_cast<int>(BufferFailure::depthBuffer)) {
            return translate("Messages", "there is not enough memory for the depth buffer of the picture");
        }
        return translate("Messages", "there is not enough memory for the picture");
    }
    if (failure.code == 0) return translate("Messages", "the view cannot be fitted into the window");
    return composeErrorText(failure.code, failure.text);
}

int drawFrameOrEnd(FrameRenderer& renderer, Scene& scene) {
    const int result = renderer.renderFrame(scene);
    if (result != kFrameFailed) return result;
    const FrameFailure& f = renderer.failure();
    reportFatalInWords(
        formatText(translate("Messages", "The view cannot be drawn, and Prismet has to end: %1"),
                   {frameFailureCause(f)}),
        f.code, f.text, f.location, f.module);
    // No return follows, so this function depends on endProcess not coming back.
    endProcess(1);
}

}  // namespace prismet
