// What a finished load puts on the recent list, watches for reload and notes.
#include "app/files_after_load.h"

#include <gtest/gtest.h>

#include "model/solid.h"

namespace prismet {
namespace {

// These strings must stay above kCases: objects in one file are initialised from top to bottom,
// and the rows are built from them.
const std::string kModel = "/m/a.stl";
const std::string kSupport = "/m/s.stl";
const std::vector<std::string> kModelOnly{kModel};
const std::vector<std::string> kBoth{kModel, kSupport};

using Watch = std::optional<std::vector<std::string>>;

// The rows give the load's facts but its paths: the model's, and the
// support's for a support load.
struct AfterLoadCase {
    // It also becomes the name of the generated test, so it must be unique and hold only letters
    // and digits.
    const char* name;
    FinishedLoad load;
    // No value means that the load puts nothing on the recent list.
    std::optional<RecentModel> recent;
    // No value and an empty list differ: no value leaves the current watch as it is, while an
    // empty list means that no file is watched any more.
    Watch watch;
    FileNote note;
    bool titleWithoutModel;
    // True only in the rows where a support has loaded without failing; such a load also lists a
    // model that was merely browsed before.
    bool browsingEnds;
};

// Fields left out of a load take their defaults, and those named must follow the order of their
// declaration. A failed load can still be watched, so that a corrected file is picked up, but it
// is not listed. A support counts as arrived only when solidCount is 2.
const AfterLoadCase kCases[] = {
    {"openedModel",
     {.solidCount = 1},
     RecentModel{kModel, {}},
     kModelOnly,
     FileNote::readerNotes,
     false,
     false},
    {"browsedModelStaysOffTheList",
     {.solidCount = 1, .browsed = true},
     std::nullopt,
     kModelOnly,
     FileNote::readerNotes,
     false,
     false},
    {"failedModelWithFacetsKeepsTheTitle",
     {.failed = true, .solidCount = 1},
     std::nullopt,
     kModelOnly,
     FileNote::readerNotes,
     false,
     false},
    {"failedEmptyModelNamesNoFile",
     {.failed = true, .solidCount = 1, .modelEmpty = true},
     std::nullopt,
     kModelOnly,
     FileNote::readerNotes,
     true,
     false},
    {"nothingLoadedWatchesNothing",
     {.failed = true, .solidCount = 0, .modelEmpty = true},
     std::nullopt,
     std::vector<std::string>{},
     FileNote::unchanged,
     true,
     false},
    {"reloadAsked",
     {.solidCount = 1, .reloading = true, .reloadAsked = true},
     RecentModel{kModel, {}},
     kModelOnly,
     FileNote::readAgain,
     false,
     false},
    {"reloadAfterAChangeOnDisk",
     {.solidCount = 1, .reloading = true},
     RecentModel{kModel, {}},
     kModelOnly,
     FileNote::changedOnDisk,
     false,
     false},
    {"reloadOfABrowsedModelStaysOffTheList",
     {.solidCount = 1, .browsed = true, .reloading = true},
     std::nullopt,
     kModelOnly,
     FileNote::changedOnDisk,
     false,
     false},
    {"supportJoinsTheModel",
     {.support = true, .solidCount = 2},
     RecentModel{kModel, kSupport},
     kBoth,
     FileNote::unchanged,
     false,
     true},
    {"supportOfABrowsedModelPutsItOnTheList",
     {.support = true, .solidCount = 2, .browsed = true},
     RecentModel{kModel, kSupport},
     kBoth,
     FileNote::unchanged,
     false,
     true},
    {"supportNotesAreShown",
     {.support = true, .solidCount = 2, .notes = "s.stl: note"},
     RecentModel{kModel, kSupport},
     kBoth,
     FileNote::readerNotes,
     false,
     true},
    {"failedSupportIsWatchedButNotListed",
     {.support = true, .failed = true, .solidCount = 2},
     std::nullopt,
     kBoth,
     FileNote::unchanged,
     false,
     false},
    {"supportThatDidNotArriveChangesNothing",
     {.support = true, .solidCount = 1},
     std::nullopt,
     std::nullopt,
     FileNote::unchanged,
     false,
     false},
};

// Without this a failing case would be printed as raw bytes; GoogleTest finds the function because
// it lies in the namespace of its argument.
void PrintTo(const AfterLoadCase& c, std::ostream* out) { *out << c.name; }

class FilesAfterLoadTest : public ::testing::TestWithParam<AfterLoadCase> {};

TEST_P(FilesAfterLoadTest, listsWatchesAndNotes) {
    const AfterLoadCase& c = GetParam();
    // The row is const and holds no paths, so a copy is completed here. The model path is set for
    // a support load too, since both files are then listed and watched; loaded is the file just
    // read.
    FinishedLoad load = c.load;
    load.model = kModel;
    load.loaded = load.support ? kSupport : kModel;
    const FilesAfterLoad files = filesAfterLoad(load);
    EXPECT_EQ(files.recent, c.recent);
    EXPECT_EQ(files.watch, c.watch);
    EXPECT_EQ(files.note, c.note);
    EXPECT_EQ(files.titleWithoutModel, c.titleWithoutModel);
    EXPECT_EQ(files.browsingEnds, c.browsingEnds);
}

// The argument of the lambda is GoogleTest's wrapper round the row, hence the doubled param.
INSTANTIATE_TEST_SUITE_P(Loads, FilesAfterLoadTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

TEST(ReaderNoteText, namesTheFileBeforeItsNotes) {
    Solid solid;
    solid.sourcePath = "/models/part.3mf";
    // With no warnings the text is empty, without even the file name, so a caller can test it for
    // emptiness.
    EXPECT_EQ(readerNoteText(solid), "");
    solid.warnings = {"beam lattices are not drawn", "slices are not read"};
    EXPECT_EQ(readerNoteText(solid), "part.3mf: beam lattices are not drawn; slices are not read");
}

}  // namespace
}  // namespace prismet
