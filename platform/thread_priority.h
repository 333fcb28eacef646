// Background work that must not delay what the user waits for.
#pragma once

namespace prismet {

// Lowers the calling thread's scheduling priority (and that of the threads
// it starts afterwards), so that on a busy machine the threads drawing
// frames run first. Best effort: nothing changes where it is refused.
void lowerThisThreadPriority();

}  // namespace prismet
