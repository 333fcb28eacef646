// The count of view changes requested since the current drawing pass began.
#pragma once

#include <atomic>

namespace prismet {

// Raised by the view window for every scroll step and set to 1 when a load
// has finished (main thread); cleared by the frame driver at the start of
// every pass; polled by the solid drawer to give up early (DrawThread).
extern std::atomic<int> pendingRedraws;

}  // namespace prismet
