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
    MotionCopies();
    MotionCopies(const MotionCopies&) = delete;
    MotionCopies& operator=(const MotionCopies&) = delete;
    // Does not wait for a copy in the making (a clean copy of 20M facets
    // takes seconds and cannot be cut short): the thread lets go of the copy
    // and the model when it is done, and ends.
    ~MotionCopies();

    // The copy of `solid` once it is made; null before, and for a Solid
    // nobody asked a copy of.
    std::shared_ptr<const Solid> copyOf(const Solid* solid) const;

    // Asks for a copy of `solid` of at most `targetFacets` facets, made at
    // low priority after those asked for before: a quick one, then a clean
    // one in its place (model/motion_copy.h). A Solid that has a copy (or
    // one in the making) keeps it, whatever size is asked for now.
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
    // Shared with the thread, which may outlive the set.
    struct State {
        std::mutex mutex;
        std::condition_variable wake;
        std::vector<Entry> entries;
        std::deque<Job> jobs;
        bool working = false;
        bool stopping = false;
        bool started = false;
    };

    static void run(const std::shared_ptr<State>& state);

    std::shared_ptr<State> state_;
};

}  // namespace prismet
