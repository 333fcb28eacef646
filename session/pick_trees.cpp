// The builder thread of the pick trees and the lists it follows.
#include "session/pick_trees.h"

#include <algorithm>
#include <new>

namespace prismet {

namespace {

// Keeps one tree per distinct shown Solid, built one at a time on the thread that runs run().
// follow() replaces the wanted list, drops the trees that left it and wakes the builder;
// treesFor() follows first, then reports what is there. mutex_ guards the lists and flags both
// sides share, and is released while a tree is built. solidsOf() removes repeats in first-shown
// order, so slots A, B, A give A, B.
std::vector<std::shared_ptr<const Solid>> solidsOf(const SolidList& shown) {
    std::vector<std::shared_ptr<const Solid>> solids;
    for (const SolidEntry& entry : shown) {
        if (entry.solid && std::find(solids.begin(), solids.end(), entry.solid) == solids.end()) {
            solids.push_back(entry.solid);
        }
    }
    return solids;
}

}  // namespace

// thread_ is the last member declared, so the mutex, conditions and lists exist before run()
// touches them.
PickTrees::PickTrees(std::function<void()> built) : built_(std::move(built)), thread_([this] { run(); }) {}

PickTrees::~PickTrees() {
    {
        // Set under the lock, or the builder could test stopping_, miss the notify and then sleep
        // for good.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // run() looks at stopping_ only between builds, so the join lasts through the current tree and
    // its built_ call.
    thread_.join();
}

void PickTrees::follow(const SolidList& shown) {
    std::vector<std::shared_ptr<const Tree>> dropped;  // freed outside the lock
    {
        const std::lock_guard lock(mutex_);
        wanted_ = solidsOf(shown);
        const auto isWanted = [this](const Solid* solid) {
            return std::any_of(wanted_.begin(), wanted_.end(),
                               [solid](const auto& w) { return w.get() == solid; });
        };
        for (auto it = trees_.begin(); it != trees_.end();) {
            if (isWanted(it->first)) {
                ++it;
            } else {
                dropped.push_back(std::move(it->second));
                it = trees_.erase(it);
            }
        }
        // Forgetting a failure gives the Solid a fresh try when it is shown again, and keeps
        // failed_ from holding the address of a freed Solid.
        std::erase_if(failed_, [&](const Solid* solid) { return !isWanted(solid); });
    }
    wake_.notify_all();
}

PickTrees::Trees PickTrees::treesFor(const SolidList& shown) {
    follow(shown);
    Trees answer;
    const std::lock_guard lock(mutex_);
    for (const auto& solid : wanted_) {
        // One failed Solid decides the answer, even while others are still being built.
        if (failed_.count(solid.get()) != 0) {
            answer.state = State::outOfMemory;
            answer.trees.clear();
            return answer;
        }
        const auto it = trees_.find(solid.get());
        if (it == trees_.end()) {
            answer.state = State::building;
        } else if (answer.state == State::ready) {
            answer.trees.push_back(it->second);
        }
    }
    if (answer.state != State::ready) answer.trees.clear();
    return answer;
}

void PickTrees::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    // Both tests are needed: a stored tree is no longer wanted by nextWanted(), yet building_
    // stays set until built_ has returned.
    idle_.wait(lock, [this] { return building_ == nullptr && nextWanted() == nullptr; });
}

std::shared_ptr<const Solid> PickTrees::nextWanted() const {
    for (const auto& solid : wanted_) {
        if (trees_.count(solid.get()) == 0 && failed_.count(solid.get()) == 0) return solid;
    }
    return nullptr;
}

void PickTrees::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || nextWanted() != nullptr; });
        if (stopping_) return;
        std::shared_ptr<const Solid> solid = nextWanted();
        building_ = solid.get();
        lock.unlock();
        std::shared_ptr<const Tree> tree;
        bool failed = false;
        try {
            tree = std::make_shared<const Tree>(solid);
        } catch (const std::bad_alloc&) {
            failed = true;
        }
        lock.lock();
        // A list followed meanwhile may no longer show the Solid.
        const bool wanted = std::find(wanted_.begin(), wanted_.end(), solid) != wanted_.end();
        // The keys are raw pointers, so a failure is noted only for a Solid that wanted_ keeps
        // alive.
        if (wanted && failed) failed_.insert(solid.get());
        if (wanted && tree) trees_[solid.get()] = std::move(tree);
        lock.unlock();
        // A tree no longer wanted, and its Solid, go here, outside the lock.
        tree.reset();
        solid.reset();
        if (built_) built_();
        lock.lock();
        // Idle once the news of this tree is out, so that a waiter sees it.
        building_ = nullptr;
        idle_.notify_all();
    }
}

}  // namespace prismet
