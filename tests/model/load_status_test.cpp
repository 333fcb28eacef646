// LoadStatus as a failed check prints it: by its name, one name per status.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/load_problem.h"

namespace prismet {
namespace {

TEST(LoadStatusName, everyStatusPrintsItsOwnName) {
    EXPECT_EQ(::testing::PrintToString(LoadStatus::tableFull), "tableFull");
    EXPECT_EQ(::testing::PrintToString(LoadStatus::ok), "ok");
    // A status left out of the names would print as "unknown", or as a
    // neighbour's name when copied carelessly.
    std::set<std::string> names;
    for (int i = static_cast<int>(LoadStatus::ok); i <= static_cast<int>(LoadStatus::tableFull); ++i) {
        const std::string name(loadStatusName(static_cast<LoadStatus>(i)));
        EXPECT_NE(name, "unknown") << i;
        EXPECT_TRUE(names.insert(name).second) << name << " printed twice";
    }
}

}  // namespace
}  // namespace prismet
