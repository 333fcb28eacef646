// The renderer's motion copies and the thread that makes them.
#include "scene/motion_copies.h"

#include <algorithm>

#include "model/motion_copy.h"
#include "platform/thread_priority.h"

namespace prismet {

MotionCopies::MotionCopies() : state_(std::make_shared<State>()) {}

MotionCopies::~MotionCopies() {
    {
        const std::lock_guard lock(state_->mutex);
        state_->stopping = true;
        state_->jobs.clear();
        state_->entries.clear();
    }
    state_->wake.notify_all();
}

std::shared_ptr<const Solid> MotionCopies::copyOf(const Solid* solid) const {
    const std::lock_guard lock(state_->mutex);
    for (const Entry& e : state_->entries) {
        if (e.key == solid && !e.solid.expired()) return e.copy;
    }
    return nullptr;
}

void MotionCopies::request(const std::shared_ptr<const Solid>& solid, std::uint32_t targetFacets) {
    if (!solid || targetFacets == 0) return;
    State& s = *state_;
    {
        const std::lock_guard lock(s.mutex);
        // A freed Solid's address may come back for a new one: its entry goes.
        std::erase_if(s.entries, [](const Entry& e) { return e.solid.expired(); });
        const auto known = std::find_if(s.entries.begin(), s.entries.end(),
                                        [&](const Entry& e) { return e.key == solid.get(); });
        if (known != s.entries.end()) return;
        s.entries.push_back({solid, solid.get(), nullptr});
        s.jobs.push_back({solid, targetFacets});
        if (!s.started) {
            std::thread([state = state_] { run(state); }).detach();
            s.started = true;
        }
    }
    s.wake.notify_all();
}

void MotionCopies::forgetReleased() {
    const std::lock_guard lock(state_->mutex);
    std::erase_if(state_->entries, [](const Entry& e) { return e.solid.expired(); });
    std::erase_if(state_->jobs, [](const Job& j) { return j.solid.use_count() == 1; });
}

void MotionCopies::waitUntilIdle() {
    State& s = *state_;
    std::unique_lock lock(s.mutex);
    s.wake.wait(lock, [&s] { return s.jobs.empty() && !s.working; });
}

void MotionCopies::run(const std::shared_ptr<State>& state) {
    lowerThisThreadPriority();
    State& s = *state;
    std::unique_lock lock(s.mutex);
    for (;;) {
        s.wake.wait(lock, [&s] { return s.stopping || !s.jobs.empty(); });
        if (s.stopping) return;
        Job job = std::move(s.jobs.front());
        s.jobs.pop_front();
        s.working = true;
        lock.unlock();
        // A quick copy first, so that motion is fluid soon after a load; then
        // a clean one in its place, unless the Solid or the set went meanwhile.
        for (const CopyMethod method : {CopyMethod::clustered, CopyMethod::collapsed}) {
            std::shared_ptr<const Solid> copy = makeMotionCopy(*job.solid, job.targetFacets, method);
            const std::lock_guard relock(s.mutex);
            const auto entry = std::find_if(s.entries.begin(), s.entries.end(), [&](const Entry& e) {
                return e.key == job.solid.get() && !e.solid.expired();
            });
            if (entry == s.entries.end() || s.stopping) break;
            if (copy) entry->copy = std::move(copy);
        }
        job.solid.reset();  // the last holder frees the model here, not under the lock
        lock.lock();
        s.working = false;
        s.wake.notify_all();
    }
}

}  // namespace prismet
