// PickTrees: the facet trees of the shown Solids, built on a thread of their
// own, so that a click on the view never waits for one.
#pragma once

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

#include "model/facet_tree.h"
#include "model/solid_table.h"

namespace prismet {

class PickTrees {
public:
    // A tree and the Solid it was built over, which it keeps alive.
    struct Tree {
        explicit Tree(std::shared_ptr<const Solid> from) : solid(std::move(from)), tree(*solid) {}
        std::shared_ptr<const Solid> solid;
        FacetTree tree;
    };
    enum class State {
        ready,        // every Solid asked for has its tree
        building,     // some are still being built
        outOfMemory,  // some could not be built
    };
    struct Trees {
        State state = State::ready;
        // When ready: one per Solid asked for, in its order (entries without a
        // Solid skipped).
        std::vector<std::shared_ptr<const Tree>> trees;
    };

    // `built` runs on the builder's thread after each tree it finished or
    // gave up on; it must not call back into this object.
    explicit PickTrees(std::function<void()> built = {});
    // Waits for a tree being built.
    ~PickTrees();
    PickTrees(const PickTrees&) = delete;
    PickTrees& operator=(const PickTrees&) = delete;

    // Keeps trees for the Solids of `shown` alone: the others' trees go, the
    // missing ones are built in turn. Any thread.
    void follow(const SolidList& shown);
    // Follows `shown` and returns its trees once all are built.
    Trees treesFor(const SolidList& shown);
    // Returns once no tree waits to be built and `built` has run for the
    // last one (for tests).
    void waitUntilIdle();

private:
    void run();
    // The next Solid that wants a tree; null when none. Under the lock.
    std::shared_ptr<const Solid> nextWanted() const;

    std::function<void()> built_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::vector<std::shared_ptr<const Solid>> wanted_;
    std::map<const Solid*, std::shared_ptr<const Tree>> trees_;
    std::set<const Solid*> failed_;
    const Solid* building_ = nullptr;
    bool stopping_ = false;
    std::thread thread_;
};

}  // namespace prismet
