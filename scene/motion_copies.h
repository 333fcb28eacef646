// MotionCopies: the coarse copies one renderer draws while the view moves,
// made on a thread of their own so that no frame waits for one.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "model/solid.h"

namespace prismet {

class MotionCopies {
public:
    MotionCopies() = default;
    MotionCopies(const MotionCopies&) = delete;
    MotionCopies& operator=(const MotionCopies&) = delete;
    // Waits for a copy in the making: a copy cannot be cut short, and takes
    // about a second for 20M facets.
    ~MotionCopies();

    // The copy of `solid` once it is made; null before, and for a Solid
    // nobody asked a copy of.
    std::shared_ptr<const Solid> copyOf(const Solid* solid) const;

    // Asks for a copy of `solid` of at most `targetFacets` facets, made at
    // low priority after those asked for before. A Solid that has a copy
    // (or one in the making) keeps it, whatever size is asked for now.
    void request(const std::shared_ptr<const Solid>& solid, std::uint32_t targetFacets);

    // Drops the copies of Solids that nobody else holds any more.
    void forgetReleased();

    // Returns once no copy is waiting or in the making.
    void waitUntilIdle();

private:
    struct Entry {
        std::weak_ptr<const Solid> solid;
        const Solid* key = nullptr;  // compared only, never read through
        std::shared_ptr<const Solid> copy;
    };
    struct Job {
        std::shared_ptr<const Solid> solid;
        std::uint32_t targetFacets = 0;
    };

    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::vector<Entry> entries_;
    std::deque<Job> jobs_;
    bool working_ = false;
    bool stopping_ = false;
    std::thread worker_;  // started by the first request
};

}  // namespace prismet
