// Menu commands: views, Turn over, light positions, dialogs, help, exit and
// the rules of the load commands.
#include "app/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_table.h"
#include "scene/standard_views.h"
#include "tests/app/shared_state_fixture.h"

namespace prismet {
namespace {

// Records what the commands ask of the frame window.
class FakeHost final : public CommandHost {
public:
    void setScrollPositions(int turn, int tilt) override { thumbs = {turn, tilt}; }
    void requestRedraw() override { ++redraws; }
    void runDialog(DialogKind kind) override { dialogs.push_back(kind); }
    void showHelp(int command) override { help.push_back(command); }
    std::string chooseModelFile() override {
        ++fileDialogs;
        return chosenPath;
    }
    void setFrameTitle(const std::string& text) override { title = text; }
    bool loadBusy() override { return busy; }
    bool startLoad(const std::string& path) override {
        loads.push_back(path);
        return true;
    }
    void requestClose() override { ++closeRequests; }

    std::pair<int, int> thumbs{-1, -1};
    int redraws = 0;
    std::vector<DialogKind> dialogs;
    std::vector<int> help;
    int fileDialogs = 0;
    std::string chosenPath = "/models/part.stl";
    std::string title = "Prismet";
    bool busy = false;
    std::vector<std::string> loads;
    int closeRequests = 0;
};

class CommandsTest : public test::SharedStateTest {
protected:
    FakeHost host_;
};

TEST_F(CommandsTest, standardViewsSetAnglesAndThumbsButNotTheScrollCounters) {
    for (const StandardView& view : kStandardViews) {
        viewAngles = ViewAngles{7, 8, 9, 1};
        pendingRedraws = 5;
        host_ = FakeHost{};
        EXPECT_TRUE(runCommand(view.command, host_));
        EXPECT_EQ(viewAngles.turnAngle, view.turnAngle) << view.command;
        EXPECT_EQ(viewAngles.tiltAngle, view.tiltAngle) << view.command;
        EXPECT_EQ(viewAngles.rollAngle, view.rollAngle) << view.command;
        EXPECT_EQ(viewAngles.scrolledFlag, 1);
        EXPECT_EQ(pendingRedraws, 5);
        EXPECT_EQ(host_.thumbs, std::make_pair(int{view.turnAngle}, int{view.tiltAngle}));
        EXPECT_EQ(host_.redraws, 1);
    }
}

TEST_F(CommandsTest, turnOverAddsHalfATurnAndTwiceReturns) {
    viewAngles = ViewAngles{270, 45, 30, 0};
    runCommand(kTurnOverCommand, host_);
    EXPECT_EQ(viewAngles.turnAngle, 90);
    EXPECT_EQ(host_.thumbs, std::make_pair(90, 45));
    runCommand(kTurnOverCommand, host_);
    EXPECT_EQ(viewAngles.turnAngle, 270);
    EXPECT_EQ(viewAngles.tiltAngle, 45);
    EXPECT_EQ(viewAngles.rollAngle, 30);
}

TEST_F(CommandsTest, lightCommandsKeepTheCodeAndTurnTheLight) {
    for (const LightPosition& position : kLightPositions) {
        EXPECT_TRUE(runCommand(position.command, host_));
        EXPECT_EQ(settings.lightPosition, position.code);
        EXPECT_EQ(lightDirection, lightVectorFor(position.code));
    }
    runCommand(335, host_);
    EXPECT_EQ(settings.lightPosition, 0x11);
    EXPECT_EQ(lightDirection, (Vec3f{0, 0, 1}));
    EXPECT_EQ(host_.redraws, 10);
}

TEST_F(CommandsTest, dialogsRunModallyAndARedrawFollows) {
    runCommand(kCmdLighting, host_);
    runCommand(kCmdZoomPan, host_);
    runCommand(kCmdOptions, host_);
    runCommand(kCmdProductInformation, host_);
    EXPECT_EQ(host_.dialogs, (std::vector{DialogKind::lighting, DialogKind::zoomPan, DialogKind::options,
                                          DialogKind::productInformation}));
    EXPECT_EQ(host_.redraws, 4);
}

TEST_F(CommandsTest, helpAndExitGoToTheHost) {
    for (const int command : {kCmdHelpIndex, kCmdGeneralHelp, kCmdUsingHelp, kCmdKeysHelp}) {
        runCommand(command, host_);
    }
    EXPECT_EQ(host_.help, (std::vector{10321, 10322, 10323, 10324}));
    runCommand(kCmdExit, host_);
    EXPECT_EQ(host_.closeRequests, 1);
}

TEST_F(CommandsTest, unknownIdsAndF1ChangeNothing) {
    const ViewAngles before = viewAngles;
    for (const int command : {kCmdHelpKey, 0, 310, 321, 330, 999, 10325}) {
        EXPECT_FALSE(runCommand(command, host_)) << command;
    }
    EXPECT_EQ(viewAngles.turnAngle, before.turnAngle);
    EXPECT_EQ(host_.redraws, 0);
    EXPECT_EQ(host_.fileDialogs, 0);
}

TEST_F(CommandsTest, readStlSetsTheTitleDiscardsEverythingAndStartsALoad) {
    storeSolidCount(2);
    runCommand(kCmdReadStl, host_);
    EXPECT_EQ(host_.title, "Prismet - /models/part.stl");
    EXPECT_EQ(loadSolidCount(), 0);
    EXPECT_EQ(host_.loads, std::vector<std::string>{"/models/part.stl"});
    EXPECT_EQ(host_.redraws, 1);
}

TEST_F(CommandsTest, readSupportNeedsAModelAndReplacesTheSecond) {
    struct Case {
        int countBefore;
        int fileDialogs;
        int countAfter;
    };
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 1, 1}}) {
        host_ = FakeHost{};
        storeSolidCount(c.countBefore);
        runCommand(kCmdReadSupport, host_);
        EXPECT_EQ(host_.fileDialogs, c.fileDialogs) << c.countBefore;
        EXPECT_EQ(loadSolidCount(), c.countAfter) << c.countBefore;
        EXPECT_EQ(host_.loads.size(), std::size_t(c.fileDialogs)) << c.countBefore;
        EXPECT_EQ(host_.title, "Prismet") << "Read Support keeps the title";
    }
}

TEST_F(CommandsTest, loadCommandsAreIgnoredWhileALoadRuns) {
    storeSolidCount(1);
    solidTable.loadingFlag = 1;
    runCommand(kCmdReadStl, host_);
    runCommand(kCmdReadSupport, host_);
    solidTable.loadingFlag = 0;
    host_.busy = true;  // the thread has cleared the flag but not yet ended
    runCommand(kCmdReadStl, host_);
    EXPECT_FALSE(openModelFile(kCmdReadStl, "/models/x.stl", host_));
    EXPECT_EQ(host_.fileDialogs, 0);
    EXPECT_TRUE(host_.loads.empty());
    EXPECT_EQ(loadSolidCount(), 1);
    EXPECT_EQ(host_.title, "Prismet");
}

TEST_F(CommandsTest, cancelledFileDialogChangesNothing) {
    storeSolidCount(2);
    host_.chosenPath.clear();
    runCommand(kCmdReadStl, host_);
    EXPECT_EQ(host_.fileDialogs, 1);
    EXPECT_EQ(loadSolidCount(), 2);
    EXPECT_TRUE(host_.loads.empty());
    EXPECT_EQ(host_.redraws, 0);
}

}  // namespace
}  // namespace prismet
