// What a drop on the window opens, and the refusals that say why not.
#include "app/drop_plan.h"

#include <gtest/gtest.h>

namespace prismet {
namespace {

// A table of drops is run through planDrop, and each row fixes the whole plan: action, refusal,
// both paths and the culprit. Accepted drops fill the model path, the support path or both and
// leave the culprit empty. Refused drops leave both paths empty, and name a culprit only where one
// item is to blame.
struct DropCase {
    const char* name;
    DropInput input;
    DropAction action;
    DropRefusal refusal;
    std::string model;
    std::string support;
    std::string culprit;
};

// The flag beside the path marks a folder. It decides on its own: "/m/parts.stl" is refused as a
// folder although its ending is that of a model.
DroppedItem file(std::string path) { return {std::move(path), false}; }
DroppedItem folder(std::string path) { return {std::move(path), true}; }

class DropPlanTest : public ::testing::TestWithParam<DropCase> {};

TEST_P(DropPlanTest, opensOrRefuses) {
    const DropCase& c = GetParam();
    const DropPlan plan = planDrop(c.input);
    EXPECT_EQ(plan.action, c.action);
    EXPECT_EQ(plan.refusal, c.refusal);
    EXPECT_EQ(plan.model, c.model);
    EXPECT_EQ(plan.support, c.support);
    EXPECT_EQ(plan.culprit, c.culprit);
}

// After the items come three flags: text was dropped, Ctrl is held, a model is already open.
// Omitted flags are false, so a plain row means a drop without Ctrl on an empty viewer. Order
// matters in the items: the first of two becomes the model, the second the support, and of two
// unsupported files the first is the culprit. An empty path stands for an item that is not local.
const DropCase kCases[] = {
    {"oneModel", {{file("/m/a.stl")}}, DropAction::openModel, DropRefusal::none, "/m/a.stl", "", ""},
    {"upperCaseAndOtherFormats",
     {{file("/m/A.OBJ")}, false, false, true},
     DropAction::openModel,
     DropRefusal::none,
     "/m/A.OBJ",
     "",
     ""},
    {"twoAreModelThenSupport",
     {{file("/m/a.3mf"), file("/m/s.STL")}},
     DropAction::openModelAndSupport,
     DropRefusal::none,
     "/m/a.3mf",
     "/m/s.STL",
     ""},
    {"ctrlAddsTheSupport",
     {{file("/m/s.stl")}, false, true, true},
     DropAction::openSupport,
     DropRefusal::none,
     "",
     "/m/s.stl",
     ""},
    {"ctrlWithoutAModel",
     {{file("/m/s.stl")}, false, true, false},
     DropAction::refuse,
     DropRefusal::noModel,
     "",
     "",
     "/m/s.stl"},
    {"ctrlWithTwo",
     {{file("/m/a.stl"), file("/m/s.stl")}, false, true, true},
     DropAction::refuse,
     DropRefusal::supportOfOne,
     "",
     "",
     ""},
    {"threeFiles",
     {{file("/m/a.stl"), file("/m/b.stl"), file("/m/c.stl")}},
     DropAction::refuse,
     DropRefusal::tooMany,
     "",
     "",
     ""},
    {"aFolder", {{folder("/m/parts.stl")}}, DropAction::refuse, DropRefusal::folder, "", "", "/m/parts.stl"},
    {"text", {{}, true}, DropAction::refuse, DropRefusal::text, "", "", ""},
    {"nothingAtAll", {}, DropAction::refuse, DropRefusal::nothing, "", "", ""},
    {"remoteLink", {{file("")}}, DropAction::refuse, DropRefusal::notLocal, "", "", ""},
    {"severalUnsupported",
     {{file("/m/notes.txt"), file("/m/b.png")}},
     DropAction::refuse,
     DropRefusal::unsupported,
     "",
     "",
     "/m/notes.txt"},
    {"aModelWithAnUnsupportedFile",
     {{file("/m/a.stl"), file("/m/readme")}},
     DropAction::refuse,
     DropRefusal::unsupported,
     "",
     "",
     "/m/readme"},
    {"linksWinOverTheirText",
     {{file("/m/a.stl")}, true},
     DropAction::openModel,
     DropRefusal::none,
     "/m/a.stl",
     "",
     ""},
};

// The row name becomes part of the test name, so it must be unique and hold only letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Drops, DropPlanTest, ::testing::ValuesIn(kCases),
                         [](const auto& param) { return std::string(param.param.name); });

}  // namespace
}  // namespace prismet
