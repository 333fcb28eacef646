// The renderer's motion copies and the thread that makes them.
#include "scene/motion_copies.h"

#include <algorithm>

#include "model/motion_copy.h"
#include "platform/thread_priority.h"

namespace prismet {

MotionCopies::~MotionCopies() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
        jobs_.clear();
    }
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

std::shared_ptr<const Solid> MotionCopies::copyOf(const Solid* solid) const {
    const std::lock_guard lock(mutex_);
    for (const Entry& e : entries_) {
        if (e.key == solid && !e.solid.expired()) return e.copy;
    }
    return nullptr;
}

void MotionCopies::request(const std::shared_ptr<const Solid>& solid, std::uint32_t targetFacets) {
    if (!solid || targetFacets == 0) return;
    {
        const std::lock_guard lock(mutex_);
        // A freed Solid's address may come back for a new one: its entry goes.
        std::erase_if(entries_, [](const Entry& e) { return e.solid.expired(); });
        const auto known = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.key == solid.get(); });
        if (known != entries_.end()) return;
        entries_.push_back({solid, solid.get(), nullptr});
        jobs_.push_back({solid, targetFacets});
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_all();
}

void MotionCopies::forgetReleased() {
    const std::lock_guard lock(mutex_);
    std::erase_if(entries_, [](const Entry& e) { return e.solid.expired(); });
    std::erase_if(jobs_, [](const Job& j) { return j.solid.use_count() == 1; });
}

void MotionCopies::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    wake_.wait(lock, [this] { return jobs_.empty() && !working_; });
}

void MotionCopies::run() {
    lowerThisThreadPriority();
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        if (stopping_) return;
        Job job = std::move(jobs_.front());
        jobs_.pop_front();
        working_ = true;
        lock.unlock();
        std::shared_ptr<const Solid> copy = makeMotionCopy(*job.solid, job.targetFacets);
        const Solid* key = job.solid.get();
        job.solid.reset();  // the last holder frees the model here, not under the lock
        lock.lock();
        working_ = false;
        const auto entry = std::find_if(entries_.begin(), entries_.end(),
                                        [&](const Entry& e) { return e.key == key && !e.solid.expired(); });
        if (entry != entries_.end()) entry->copy = std::move(copy);
        wake_.notify_all();
    }
}

}  // namespace prismet
