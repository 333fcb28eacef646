// The per-Solid problem lists of a frame renderer.
#include "scene/problem_lists.h"

#include <algorithm>
#include <new>

namespace prismet {

namespace {

bool shows(const SolidList& list, const Solid* solid) {
    return std::any_of(list.begin(), list.end(),
                       [solid](const SolidEntry& entry) { return entry.solid.get() == solid; });
}

}  // namespace

const std::vector<const MeshProblems*>& ProblemLists::listsFor(const SolidList& list) {
    // An expired Solid's address may come back as a new Solid's: its list goes first.
    std::erase_if(entries_, [&list](const Entry& e) { return e.solid.expired() || !shows(list, e.key); });
    lists_.assign(list.size(), nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::shared_ptr<const Solid>& solid = list[i].solid;
        if (!solid) continue;
        const auto found = std::find_if(entries_.begin(), entries_.end(),
                                        [&solid](const Entry& e) { return e.key == solid.get(); });
        if (found != entries_.end()) {
            lists_[i] = found->problems.get();
            continue;
        }
        try {
            auto problems = std::make_unique<const MeshProblems>(findMeshProblems(*solid));
            lists_[i] = problems.get();
            entries_.push_back({solid, solid.get(), std::move(problems)});
        } catch (const std::bad_alloc&) {
            lists_[i] = nullptr;  // no memory for the list: the Solid is drawn without its marks
        }
    }
    return lists_;
}

void ProblemLists::clear() {
    entries_.clear();
    lists_.clear();
}

}  // namespace prismet
