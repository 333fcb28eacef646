// Keeping the recent model list in order.
#include "session/recent_models.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace prismet {

// Keeps model and support pairs newest first and converts them to and from a flat list of strings.
// New entries enter through addRecentModel(), which erases what the entry replaces, inserts at the
// front and cuts the tail; restoring uses it too, so the same rules hold.
void addRecentModel(RecentModels& list, const RecentModel& entry) {
    if (entry.model.empty()) return;
    std::erase_if(list, [&entry](const RecentModel& e) {
        // Adding a model with a support erases its bare entry, but adding the bare model leaves
        // the supported one.
        return e == entry || (!entry.support.empty() && e.model == entry.model && e.support.empty());
    });
    list.insert(list.begin(), entry);
    if (list.size() > kRecentModelLimit) list.resize(kRecentModelLimit);
}

void removeRecentModel(RecentModels& list, const RecentModel& entry) { std::erase(list, entry); }

std::string missingRecentFile(const RecentModel& entry) {
    for (const std::string* path : {&entry.model, &entry.support}) {
        if (path->empty()) continue;
        std::error_code error;
        // A directory counts as missing, as does a path whose query fails; the error code keeps
        // that from throwing.
        if (!std::filesystem::is_regular_file(*path, error)) return *path;
    }
    return {};
}

// Five strings make 5 / 2 = 2 pairs, added as index 1, then 0; the fifth is ignored.
RecentModels recentModelsFromPairs(const std::vector<std::string>& pairs) {
    RecentModels list;
    // Oldest first, so each add puts the newer one in front again.
    for (std::size_t i = pairs.size() / 2; i-- > 0;) addRecentModel(list, {pairs[2 * i], pairs[2 * i + 1]});
    return list;
}

std::vector<std::string> recentModelsToPairs(const RecentModels& list) {
    std::vector<std::string> pairs;
    pairs.reserve(list.size() * 2);
    for (const RecentModel& e : list) {
        pairs.push_back(e.model);
        pairs.push_back(e.support);
    }
    return pairs;
}

}  // namespace prismet
