// Reload on change: a file is read only once it has settled, a half-written
// one never gets a message, one that stays unreadable gets exactly one.
#include "session/reload_settle.h"

#include <gtest/gtest.h>

#include <variant>

#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

// Plays scripted file events into a ReloadSettle and compares the step it asks for after each one.
// A scenario begins at reset({kOld}); then a Change passes a notice, a Settle the stamp found
// after the wait, and a Check whether the file could be read. These stamps are made up, so the
// scenarios need neither a disk nor a clock. Only the last test takes stamps of real files.
const FileStamp kOld{true, 100, 1};
const FileStamp kHalf{true, 50, 2};
const FileStamp kNew{true, 120, 3};
const FileStamp kLater{true, 130, 4};
// Equal to what stampOf returns for a path that does not exist, as the last test checks.
const FileStamp kGone{};

struct Change {
    FileStamp now;
};
struct Settle {
    FileStamp now;
    SettleStep expect;
};
struct Check {
    bool readable;
    CheckStep expect;
};
using Step = std::variant<Change, Settle, Check>;

struct Scenario {
    const char* name;
    std::vector<Step> steps;
};

class ReloadSettleTest : public ::testing::TestWithParam<Scenario> {};

// One ReloadSettle lives through the whole scenario, so each expected step depends on the ones
// before it. The trace counts steps from 0.
TEST_P(ReloadSettleTest, followsTheWriter) {
    ReloadSettle settle;
    settle.reset({kOld});
    int index = 0;
    for (const Step& step : GetParam().steps) {
        SCOPED_TRACE("step " + std::to_string(index++));
        if (const auto* change = std::get_if<Change>(&step)) {
            settle.changed({change->now});
            // Holds even for a notice that brings the unchanged kOld; that nothing needs doing
            // only comes out at the next Settle.
            EXPECT_TRUE(settle.pending());
        } else if (const auto* s = std::get_if<Settle>(&step)) {
            EXPECT_EQ(settle.settled({s->now}), s->expect);
        } else {
            // Check is the only kind left here. A fourth kind added to Step would make std::get
            // throw until it has its own branch.
            const auto& c = std::get<Check>(step);
            EXPECT_EQ(settle.checked(c.readable), c.expect);
        }
    }
}

// A stamp must be the same twice before the file is read: a notice with size 50 and a settle with
// size 120 give wait, and the next settle with 120 gives check. The first failed read of a stamp
// gives retry, the second report, and after that the same stamp is idle. A different stamp, such
// as kLater, starts that count again.
const Scenario kScenarios[] = {
    {"twoPiecesReadOnceWhole",
     {Change{kHalf}, Change{kNew}, Settle{kNew, SettleStep::check}, Check{true, CheckStep::reload},
      Settle{kNew, SettleStep::idle}}},
    {"growingWithoutNoticeWaitsAnotherSettle",
     {Change{kHalf}, Settle{kNew, SettleStep::wait}, Settle{kNew, SettleStep::check},
      Check{true, CheckStep::reload}}},
    {"halfWrittenGetsNoMessageAndTheRestIsRead",
     {Change{kHalf}, Settle{kHalf, SettleStep::check}, Check{false, CheckStep::retry}, Change{kNew},
      Settle{kNew, SettleStep::check}, Check{true, CheckStep::reload}}},
    {"unreadableAfterTwoSettlesGetsOneMessage",
     {Change{kNew}, Settle{kNew, SettleStep::check}, Check{false, CheckStep::retry},
      Settle{kNew, SettleStep::check}, Check{false, CheckStep::report}, Change{kNew},
      Settle{kNew, SettleStep::idle}}},
    {"aNewBrokenVersionIsReportedAgain",
     {Change{kNew}, Settle{kNew, SettleStep::check}, Check{false, CheckStep::retry},
      Settle{kNew, SettleStep::check}, Check{false, CheckStep::report}, Change{kLater},
      Settle{kLater, SettleStep::check}, Check{false, CheckStep::retry}, Settle{kLater, SettleStep::check},
      Check{false, CheckStep::report}}},
    {"deletedOnceThenBack",
     {Change{kGone}, Settle{kGone, SettleStep::deleted}, Change{kGone}, Settle{kGone, SettleStep::idle},
      Change{kNew}, Settle{kNew, SettleStep::check}, Check{true, CheckStep::reload}}},
    {"anotherFileOfTheFolder", {Change{kOld}, Settle{kOld, SettleStep::idle}}},
    {"noChangeNoWork", {Settle{kOld, SettleStep::idle}}},
};

// GoogleTest accepts only letters, digits and underscores in these names, and each must be unique
// within the suite.
INSTANTIATE_TEST_SUITE_P(Writers, ReloadSettleTest, ::testing::ValuesIn(kScenarios),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(FileStamp, seesSizeTimeAndAbsence) {
    const testing::ScratchDir dir;
    const std::string path = dir.write("m.stl", "solid\n");
    const FileStamp first = stampOf(path);
    EXPECT_TRUE(first.exists);
    EXPECT_EQ(first.size, 6u);
    dir.write("m.stl", "solid m\n");
    // The size goes from 6 to 8 bytes, so the stamps differ even if both writes fall within one
    // tick of the file system's clock.
    EXPECT_NE(stampOf(path), first);
    EXPECT_EQ(stampOf(dir.path("none.stl")), FileStamp{});
    EXPECT_FALSE(stampOf(dir.dir().string()).exists) << "a folder is no file";
}

}  // namespace
}  // namespace prismet
