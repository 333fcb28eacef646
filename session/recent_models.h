// The File › Recent list: the models opened last, each with the support that
// was opened with it, newest first.
#pragma once

#include <string>
#include <vector>

namespace prismet {

inline constexpr std::size_t kRecentModelLimit = 10;

struct RecentModel {
    std::string model;
    std::string support;  // empty: opened without one
    bool operator==(const RecentModel&) const = default;
};

using RecentModels = std::vector<RecentModel>;

// Puts `entry` first. The same model and support pair is listed once; when a
// support is added to a model, the model's entry without a support gives way
// to it. At most kRecentModelLimit entries stay.
void addRecentModel(RecentModels& list, const RecentModel& entry);

// Takes `entry` out of the list (nothing when it is not there).
void removeRecentModel(RecentModels& list, const RecentModel& entry);

// The entry's first file that is no longer there (the model before the
// support), or empty when both can be opened.
std::string missingRecentFile(const RecentModel& entry);

// Restores a list kept as alternating model and support paths: entries with
// no model are dropped, duplicates and entries beyond the limit too.
RecentModels recentModelsFromPairs(const std::vector<std::string>& pairs);
std::vector<std::string> recentModelsToPairs(const RecentModels& list);

}  // namespace prismet
