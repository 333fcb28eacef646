// The drawing thread's wake-up event.
#include "platform/redraw_event.h"

namespace prismet {

// Keeps a single flag under a mutex: several posts before a wait merge into one wake-up, and a
// post made before the wait begins is still seen.
void RedrawEvent::post() {
    {
        const std::lock_guard lock(mutex_);
        posted_ = true;
    }
    wake_.notify_one();
}

bool RedrawEvent::waitAndReset() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return posted_ || closed_; });
    // Closing takes precedence over a pending post.
    if (closed_) return false;
    posted_ = false;
    return true;
}

void RedrawEvent::close() {
    {
        const std::lock_guard lock(mutex_);
        closed_ = true;
    }
    wake_.notify_all();
}

bool RedrawEvent::isPosted() const {
    const std::lock_guard lock(mutex_);
    return posted_;
}

}  // namespace prismet
