// Menu commands: views, Turn over, light positions, dialogs, help, exit and
// the rules of the load commands.
#include "app/commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/menu_table.h"
#include "scene/standard_views.h"
#include "scene/view_transform.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/shared_state_fixture.h"

namespace prismet {
namespace {

// Records what the commands ask of the frame window.
class FakeHost final : public CommandHost {
public:
    // The pair is overwritten by each call, so a test sees where the thumbs ended, not how often
    // they moved.
    void setScrollPositions(int turn, int tilt) override { thumbs = {turn, tilt}; }
    void requestRedraw() override { ++redraws; }
    void runDialog(DialogKind kind) override { dialogs.push_back(kind); }
    void showHelp(int command) override { help.push_back(command); }
    // An empty chosenPath stands for a cancelled dialog; the counter still goes up, so a test can
    // tell a cancelled dialog from one that was never opened.
    std::string chooseModelFile() override {
        ++fileDialogs;
        return chosenPath;
    }
    void setFrameTitle(const std::string& text) override { title = text; }
    bool loadBusy() override { return busy; }
    // The path is noted and success reported, but no file is read and no Solid arrives. The solid
    // count therefore stays where the command left it, and a test that needs an open model stores
    // a count itself.
    bool startLoad(const std::string& path) override {
        loads.push_back(path);
        return true;
    }
    void requestClose() override { ++closeRequests; }
    void quitWithoutQuestion() override { ++quits; }
    void reloadModel() override { ++reloads; }
    void toggleModelFacts() override { ++factsToggles; }
    void upAxisChanged() override { ++upAxisChanges; }
    void toggleMeasure() override { ++measureToggles; }
    std::pair<int, int> viewSize() override { return size; }
    // These three share one list and log their own command ids, so a test can check both which
    // call came and in what order.
    void savePicture() override { fileCommands.push_back(kCmdSavePicture); }
    void copyPicture() override { fileCommands.push_back(kCmdCopyPicture); }
    void clearRecentModels() override { fileCommands.push_back(kCmdClearRecent); }

    // No angle in the 0..360 range gives -1, so untouched thumbs differ from thumbs set to {0, 0}.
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
    int quits = 0;
    int reloads = 0;
    int factsToggles = 0;
    int upAxisChanges = 0;
    int measureToggles = 0;
    std::pair<int, int> size{800, 600};
    std::vector<int> fileCommands;
};

class CommandsTest : public test::SharedStateTest {
protected:
    // The counters add up over a whole test; a loop that expects counts for one row must first
    // assign a new FakeHost.
    FakeHost host_;
};

TEST_F(CommandsTest, standardViewsSetAnglesAndThumbsButNotTheScrollCounters) {
    for (const StandardView& view : kStandardViews) {
        // The flag of 1 and the 5 pending redraws below are values a reset to zero would change,
        // so the checks after the command show that both were left alone.
        scene.angles = ViewAngles{7, 8, 9, 1};
        scene.pendingRedraws = 5;
        host_ = FakeHost{};
        EXPECT_TRUE(runCommand(viewer, view.command, host_));
        EXPECT_EQ(scene.angles.turnAngle, view.turnAngle) << view.command;
        EXPECT_EQ(scene.angles.tiltAngle, view.tiltAngle) << view.command;
        EXPECT_EQ(scene.angles.rollAngle, view.rollAngle) << view.command;
        EXPECT_EQ(scene.angles.scrolledFlag, 1);
        EXPECT_EQ(scene.pendingRedraws, 5);
        // The int{} makes the expected pair the same type as thumbs, and the braces reject an
        // angle type that would narrow.
        EXPECT_EQ(host_.thumbs, std::make_pair(int{view.turnAngle}, int{view.tiltAngle}));
        EXPECT_EQ(host_.redraws, 1);
    }
}

// View > Up Axis changes no angles itself; the standard views chosen after
// it take the triples of that axis, and Z Up brings back the classic ones.
TEST_F(CommandsTest, upAxisChoosesTheTriplesOfTheNextStandardViews) {
    scene.angles = ViewAngles{7, 8, 9, 0};
    EXPECT_TRUE(runCommand(viewer, kCmdUpAxisY, host_));
    EXPECT_EQ(viewer.preferences.upAxis, UpAxis::y);
    EXPECT_EQ(host_.upAxisChanges, 1);
    EXPECT_EQ(scene.angles.turnAngle, 7);
    EXPECT_EQ(scene.angles.tiltAngle, 8);
    // The axis command reports through upAxisChanged and asks for no redraw itself, so the count
    // is still zero here.
    EXPECT_EQ(host_.redraws, 0);
    // The host is not reset between views: each view overwrites the thumbs, and upAxisChanges has
    // to go on counting to 2 below.
    for (const StandardView& view : kStandardViews) {
        EXPECT_TRUE(runCommand(viewer, view.command, host_));
        EXPECT_EQ(scene.angles.turnAngle, view.yUp.turnAngle) << view.name;
        EXPECT_EQ(scene.angles.tiltAngle, view.yUp.tiltAngle) << view.name;
        EXPECT_EQ(scene.angles.rollAngle, view.yUp.rollAngle) << view.name;
        EXPECT_EQ(host_.thumbs, std::make_pair(int{view.yUp.turnAngle}, int{view.yUp.tiltAngle}));
    }
    EXPECT_TRUE(runCommand(viewer, kCmdUpAxisZ, host_));
    EXPECT_EQ(viewer.preferences.upAxis, UpAxis::z);
    EXPECT_EQ(host_.upAxisChanges, 2);
    runCommand(viewer, kStandardViews[0].command, host_);
    EXPECT_EQ(scene.angles.tiltAngle, kStandardViews[0].tiltAngle);
}

// The turn keys spin the model about the up axis the standard views show
// upright, either axis: from Front, Turn Right keeps model z (or y) pointing
// up the window and moves the near side right.
TEST_F(CommandsTest, turnKeysSpinAboutTheUpAxisOfTheFrontView) {
    for (const UpAxis up : {UpAxis::z, UpAxis::y}) {
        viewer.preferences.upAxis = up;
        runCommand(viewer, standardViewByName("front")->command, host_);
        // Each key press adds one degree, so thirty presses turn the model by 30 degrees, and sin
        // 30 = 0.5 is the sideways share checked below.
        for (int i = 0; i < 30; ++i) runCommand(viewer, kCmdTurnRight, host_);
        // A row of m belongs to a model axis and a column to a window axis: column 0 points right
        // and column 1 up. The up axis must keep a 1 in column 1 whatever the turn.
        const auto m = turnAboutCentre(Vec3f{0, 0, 0}, scene.angles).m;
        const int upRow = up == UpAxis::y ? 1 : 2;
        const int nearRow = up == UpAxis::y ? 2 : 1;
        // In the Front view the side near the viewer is model -y when z is up, but model +z when y
        // is up. The sign makes a move to the right positive in both cases.
        const float nearSign = up == UpAxis::y ? 1.0f : -1.0f;
        EXPECT_NEAR(m[upRow][1], 1.0f, 1e-4f) << upAxisName(up);
        EXPECT_NEAR(nearSign * m[nearRow][0], 0.5f, 1e-3f) << upAxisName(up);
    }
}

TEST_F(CommandsTest, turnOverAddsHalfATurnAndTwiceReturns) {
    // 270 + 180 = 450, which wraps to 90; the second half turn gives 90 + 180 = 270 again. Tilt
    // and roll are not zero, so a command that touched them would fail the last checks.
    scene.angles = ViewAngles{270, 45, 30, 0};
    runCommand(viewer, kTurnOverCommand, host_);
    EXPECT_EQ(scene.angles.turnAngle, 90);
    EXPECT_EQ(host_.thumbs, std::make_pair(90, 45));
    runCommand(viewer, kTurnOverCommand, host_);
    EXPECT_EQ(scene.angles.turnAngle, 270);
    EXPECT_EQ(scene.angles.tiltAngle, 45);
    EXPECT_EQ(scene.angles.rollAngle, 30);
}

TEST_F(CommandsTest, lightCommandsKeepTheCodeAndTurnTheLight) {
    for (const LightPosition& position : kLightPositions) {
        EXPECT_TRUE(runCommand(viewer, position.command, host_));
        EXPECT_EQ(viewer.settings.lightPosition, position.code);
        EXPECT_EQ(scene.light, lightVectorFor(position.code));
    }
    // A single command after the loop pins one id to its code and vector by plain numbers, where
    // the loop compares the table only with itself and lightVectorFor.
    runCommand(viewer, 335, host_);
    EXPECT_EQ(viewer.settings.lightPosition, 0x11);
    EXPECT_EQ(scene.light, (Vec3f{0, 0, 1}));
    // The host was not reset, so this counts one redraw for each table entry plus the one just
    // run. Adding a light position changes the number.
    EXPECT_EQ(host_.redraws, 10);
}

TEST_F(CommandsTest, dialogsRunModallyAndARedrawFollows) {
    runCommand(viewer, kCmdLighting, host_);
    runCommand(viewer, kCmdZoomPan, host_);
    runCommand(viewer, kCmdOptions, host_);
    runCommand(viewer, kCmdProductInformation, host_);
    // The fake dialog returns at once, so the list shows the order of the calls, and each of the
    // four brings its own redraw.
    EXPECT_EQ(host_.dialogs, (std::vector{DialogKind::lighting, DialogKind::zoomPan, DialogKind::options,
                                          DialogKind::productInformation}));
    EXPECT_EQ(host_.redraws, 4);
}

TEST_F(CommandsTest, helpExitFactsPanelAndMeasureGoToTheHost) {
    for (const int command : {kCmdHelpIndex, kCmdGeneralHelp, kCmdUsingHelp, kCmdKeysHelp}) {
        runCommand(viewer, command, host_);
    }
    // The host is handed the command id itself as the help topic. The ids stand as plain numbers,
    // so renumbering a help command fails here.
    EXPECT_EQ(host_.help, (std::vector{10321, 10322, 10323, 10324}));
    runCommand(viewer, kCmdExit, host_);
    EXPECT_EQ(host_.closeRequests, 1);
    EXPECT_TRUE(runCommand(viewer, kCmdModelFacts, host_));
    EXPECT_EQ(host_.factsToggles, 1);
    EXPECT_TRUE(runCommand(viewer, kCmdMeasure, host_));
    EXPECT_EQ(host_.measureToggles, 1);
    // No help, exit, facts or measure command asks for a redraw; what follows from them is left to
    // the host.
    EXPECT_EQ(host_.redraws, 0);
}

// Ctrl+Q quits at once only when no load runs; F5 reloads only an open model.
TEST_F(CommandsTest, quitAsksOnlyDuringALoadAndReloadNeedsAModel) {
    struct Case {
        const char* name;
        int command;
        int solids;
        bool busy;
        int closeRequests;
        int quits;
        int reloads;
    };
    // The two quit rows differ in their route: idle goes to quitWithoutQuestion even with a model
    // open, busy goes to requestClose even with none. No row expects both calls.
    const Case cases[] = {
        {"quit when idle", kCmdQuit, 1, false, 0, 1, 0},
        {"quit while a load reads or its box is open", kCmdQuit, 0, true, 1, 0, 0},
        {"reload an open model", kCmdReload, 1, false, 0, 0, 1},
        {"reload with nothing open", kCmdReload, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        host_ = FakeHost{};
        storeSolidCount(scene.view, c.solids);
        host_.busy = c.busy;
        // Reload with nothing open still returns true: the result says that the id is a known
        // command, not that it had an effect.
        EXPECT_TRUE(runCommand(viewer, c.command, host_)) << c.name;
        EXPECT_EQ(host_.closeRequests, c.closeRequests) << c.name;
        EXPECT_EQ(host_.quits, c.quits) << c.name;
        EXPECT_EQ(host_.reloads, c.reloads) << c.name;
        EXPECT_TRUE(host_.loads.empty()) << c.name;
    }
    storeSolidCount(scene.view, 0);
}

TEST_F(CommandsTest, unknownIdsAndF1ChangeNothing) {
    const ViewAngles before = scene.angles;
    // False means that runCommand does not handle the id. The F1 key's own id is among them,
    // although the help menu ids are handled.
    for (const int command : {kCmdHelpKey, 0, 310, 321, 330, 999, 10325}) {
        EXPECT_FALSE(runCommand(viewer, command, host_)) << command;
    }
    EXPECT_EQ(scene.angles.turnAngle, before.turnAngle);
    EXPECT_EQ(host_.redraws, 0);
    EXPECT_EQ(host_.fileDialogs, 0);
}

TEST_F(CommandsTest, readStlSetsTheTitleDiscardsEverythingAndStartsALoad) {
    // Two solids stand for a model with its support. Read STL drops both before the load starts,
    // and as the fake load brings nothing, the count stays 0.
    storeSolidCount(scene.view, 2);
    runCommand(viewer, kCmdReadStl, host_);
    EXPECT_EQ(host_.title, "Prismet - part.stl") << "the file name; the path is in the tooltip";
    EXPECT_EQ(scene.solidCount(), 0);
    EXPECT_EQ(host_.loads, std::vector<std::string>{"/models/part.stl"});
    EXPECT_EQ(host_.redraws, 1);
}

TEST_F(CommandsTest, readSupportNeedsAModelAndReplacesTheSecond) {
    struct Case {
        int countBefore;
        int fileDialogs;
        int countAfter;
    };
    // With no model the dialog is not even opened. With one, the model stays and the support will
    // come second. With two, the old support is dropped first, so the count falls from 2 to 1 and
    // the model is kept.
    for (const Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{2, 1, 1}}) {
        host_ = FakeHost{};
        storeSolidCount(scene.view, c.countBefore);
        runCommand(viewer, kCmdReadSupport, host_);
        EXPECT_EQ(host_.fileDialogs, c.fileDialogs) << c.countBefore;
        EXPECT_EQ(scene.solidCount(), c.countAfter) << c.countBefore;
        // The fake dialog returns a path here, so each dialog leads to exactly one load and the
        // same number serves for both checks.
        EXPECT_EQ(host_.loads.size(), std::size_t(c.fileDialogs)) << c.countBefore;
        EXPECT_EQ(host_.title, "Prismet") << "Read Support keeps the title";
    }
}

TEST_F(CommandsTest, loadCommandsAreIgnoredWhileALoadRuns) {
    storeSolidCount(scene.view, 1);
    host_.busy = true;  // reading, or its Solids handed over and its box still open
    // The busy test has to come before the dialog and before anything is discarded: no dialog
    // opens and the one solid survives.
    runCommand(viewer, kCmdReadStl, host_);
    runCommand(viewer, kCmdReadSupport, host_);
    // This entry takes its path directly, with no dialog, so it needs the same refusal and reports
    // it by returning false.
    EXPECT_FALSE(openModelFile(viewer, kCmdReadStl, "/models/x.stl", host_));
    EXPECT_EQ(host_.fileDialogs, 0);
    EXPECT_TRUE(host_.loads.empty());
    EXPECT_EQ(scene.solidCount(), 1);
    EXPECT_EQ(host_.title, "Prismet");
}

TEST_F(CommandsTest, pictureAndRecentCommandsGoToTheFrameWindowOnly) {
    const ViewAngles before = scene.angles;
    for (const int command : {kCmdSavePicture, kCmdCopyPicture, kCmdClearRecent}) {
        EXPECT_TRUE(runCommand(viewer, command, host_)) << command;
    }
    EXPECT_EQ(host_.fileCommands, (std::vector<int>{kCmdSavePicture, kCmdCopyPicture, kCmdClearRecent}));
    EXPECT_EQ(host_.redraws, 0) << "a picture is drawn apart from the view";
    EXPECT_EQ(host_.fileDialogs, 0);
    EXPECT_EQ(scene.angles.turnAngle, before.turnAngle);
}

TEST_F(CommandsTest, cancelledFileDialogChangesNothing) {
    // The old solids may be dropped only once a path is known. Were they dropped before the
    // dialog, a cancel would lose the open model and the count would be 0 here.
    storeSolidCount(scene.view, 2);
    host_.chosenPath.clear();
    runCommand(viewer, kCmdReadStl, host_);
    EXPECT_EQ(host_.fileDialogs, 1);
    EXPECT_EQ(scene.solidCount(), 2);
    EXPECT_TRUE(host_.loads.empty());
    EXPECT_EQ(host_.redraws, 0);
}

// The arrow keys step like the scroll bars' arrows and move their thumbs.
TEST_F(CommandsTest, arrowKeysTurnAndTiltByOneStepWithinTheBarRange) {
    struct Case {
        int command;
        ViewAngles before;
        std::pair<int, int> after;
    };
    // Left and up subtract one, right and down add one. The last two rows start at the ends of the
    // range: the angle stops at 0 or 360 and does not wrap round as Turn over does.
    const Case cases[] = {
        {kCmdTurnLeft, {100, 50, 0, 0}, {99, 50}}, {kCmdTurnRight, {100, 50, 0, 0}, {101, 50}},
        {kCmdTiltUp, {100, 50, 0, 0}, {100, 49}},  {kCmdTiltDown, {100, 50, 0, 0}, {100, 51}},
        {kCmdTurnLeft, {0, 0, 0, 0}, {0, 0}},      {kCmdTiltDown, {360, 360, 0, 0}, {360, 360}},
    };
    for (const Case& c : cases) {
        host_ = FakeHost{};
        scene.angles = c.before;
        scene.pendingRedraws = 0;
        EXPECT_TRUE(runCommand(viewer, c.command, host_));
        EXPECT_EQ((std::pair<int, int>{scene.angles.turnAngle, scene.angles.tiltAngle}), c.after)
            << c.command;
        EXPECT_EQ(host_.thumbs, c.after) << c.command;
        EXPECT_EQ(host_.redraws, 1);
        // A key step raises the counter, unlike a standard view, which leaves it as it was. A step
        // stopped at the end of the range counts too.
        EXPECT_EQ(scene.pendingRedraws, 1) << "the running frame gives up for the step";
    }
}

TEST_F(CommandsTest, plusAndMinusZoomByTheStepAboutTheMiddle) {
    for (const Framing framing : {Framing::origin, Framing::centre}) {
        scene.framing.mode = framing;
        // This measured box runs from -10 to 30 across and from -10 to 10 up, so its middle is
        // (10, 0) and not the origin. Zooming about the wrong point would not go unnoticed merely
        // because the two coincide.
        scene.framing.fit = CentreFit{1, 0, -10, -10, 30, 10};
        scene.view.zoomFactor = 1.0f;
        scene.view.sceneBounds.panOffset = {1, 2, 3};
        host_ = FakeHost{};
        runCommand(viewer, kCmdZoomIn, host_);
        // A step multiplies the zoom by 1.2, so two give 1.44; a step out divides by it, and two
        // bring the zoom back to 1.
        EXPECT_FLOAT_EQ(scene.view.zoomFactor, 1.2f);
        runCommand(viewer, kCmdZoomIn, host_);
        EXPECT_FLOAT_EQ(scene.view.zoomFactor, 1.44f);
        runCommand(viewer, kCmdZoomOut, host_);
        runCommand(viewer, kCmdZoomOut, host_);
        EXPECT_FLOAT_EQ(scene.view.zoomFactor, 1.0f);
        // A zoom about the window's middle may shift the pan at each step. Equal steps in and out
        // must cancel, within rounding, or the model would drift as the user zooms.
        EXPECT_NEAR(scene.view.sceneBounds.panOffset[0], 1, 1e-4);
        EXPECT_NEAR(scene.view.sceneBounds.panOffset[1], 2, 1e-4);
        EXPECT_EQ(host_.redraws, 4);
    }
}

TEST_F(CommandsTest, pageDownAndUpOpenTheNeighboursOfTheOpenModel) {
    const testing::ScratchDir dir;
    // The upper-case extension must count as a model and the text file must be passed over, which
    // leaves the ring a.stl, b.obj, c.3MF.
    for (const char* name : {"a.stl", "b.obj", "c.3MF", "notes.txt"}) dir.write(name, "x");
    EXPECT_TRUE(runCommand(viewer, kCmdNextModel, host_));
    EXPECT_TRUE(host_.loads.empty()) << "no model open yet";

    host_.chosenPath = dir.path("b.obj");
    runCommand(viewer, kCmdReadStl, host_);
    // The fake load filled nothing, so a count is stored to make a discard visible at the next
    // step.
    storeSolidCount(scene.view, 2);
    runCommand(viewer, kCmdNextModel, host_);
    EXPECT_EQ(scene.solidCount(), 0) << "opened as Read STL opens";
    runCommand(viewer, kCmdNextModel, host_);
    runCommand(viewer, kCmdPreviousModel, host_);
    runCommand(viewer, kCmdPreviousModel, host_);
    runCommand(viewer, kCmdPreviousModel, host_);
    // From b, next gives c and next again wraps to a; previous wraps back to c, then gives b and
    // a. The open model's path moves on with each step, although no load ever finishes here.
    EXPECT_EQ(host_.loads,
              (std::vector<std::string>{dir.path("b.obj"), dir.path("c.3MF"), dir.path("a.stl"),
                                        dir.path("c.3MF"), dir.path("b.obj"), dir.path("a.stl")}));
    EXPECT_EQ(host_.title, "Prismet - a.stl");
    EXPECT_EQ(host_.fileDialogs, 1);

    host_.busy = true;
    runCommand(viewer, kCmdNextModel, host_);
    EXPECT_EQ(host_.loads.size(), 6u) << "nothing opens while a load runs";
}

}  // namespace
}  // namespace prismet
