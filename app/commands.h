// Menu commands as changes of the shared state: one dispatch function takes
// the numeric command id, so a test runs command 311 just as the menu does.
#pragma once

#include <string>
#include <utility>

#include "scene/problem_view.h"

namespace prismet {

struct Viewer;

enum class DialogKind { lighting, zoomPan, options, productInformation };

// What a command asks of the frame window. Implemented by the front end (and
// by test doubles); every call arrives on the thread that runs the command.
class CommandHost {
public:
    virtual ~CommandHost() = default;
    // Moves the scroll-bar thumbs; the angles themselves are already set.
    virtual void setScrollPositions(int turnAngle, int tiltAngle) = 0;
    // Asks for a frame: the view is redrawn if anything changed.
    virtual void requestRedraw() = 0;
    // Runs a modal dialog and returns when it is closed.
    virtual void runDialog(DialogKind kind) = 0;
    // One of the help commands 10321..10324.
    virtual void showHelp(int command) = 0;
    // The file dialog; an empty path when it was cancelled.
    virtual std::string chooseModelFile() = 0;
    virtual void setFrameTitle(const std::string& title) = 0;
    // True while a load thread is still running (its Solids may be handed
    // over already while it waits for an error box to close).
    virtual bool loadBusy() = 0;
    // Starts the load thread; false when it could not be started.
    virtual bool startLoad(const std::string& path) = 0;
    // Asks to close the frame window; the quit question follows.
    virtual void requestClose() = 0;
    // Closes the frame window without the question; called only when no load
    // runs. Shutdown then goes its usual way and saves the settings.
    virtual void quitWithoutQuestion() {}
    // File › Reload: reads the open model and its support again, keeping the view.
    virtual void reloadModel() {}
    // The framing changed (View > Model Origin Framing): show and keep it.
    virtual void framingChanged() {}
    // The size of the view's frames in pixels, for zooming about their middle;
    // 0 x 0 when there is no view (the zoom then leaves the pan).
    virtual std::pair<int, int> viewSize() { return {0, 0}; }
    // File › Save Picture, Edit › Copy Picture and File › Recent › Clear.
    virtual void savePicture() {}
    virtual void copyPicture() {}
    virtual void clearRecentModels() {}
    // View > Model Facts: show the facts panel when hidden, hide it when shown.
    virtual void toggleModelFacts() {}
    // Cuts the scene open with the Section panel, or draws it whole again.
    virtual void toggleSection() {}
    // View > Up Axis changed viewer.preferences.upAxis: show and keep it.
    virtual void upAxisChanged() {}
    // View > Mesh Problems was switched: show its check mark as the viewer has it.
    virtual void meshProblemsChanged() {}
    // Tools > Measure: start measuring when off, stop when on.
    virtual void toggleMeasure() {}
    // Tools > Marks in Saved Pictures: whether saved and copied pictures
    // carry the measuring marks.
    virtual void toggleMarksInPictures() {}
};

// View > Mesh Problems on or off: the scene's drawing options follow, and
// the view is redrawn.
void setMeshProblems(Viewer& viewer, bool on, CommandHost& host);

// Switches Mesh Problems on and turns the view to `place` of the scene's
// shown Solids (viewOfPlace, in a window of host.viewSize()). False, changing
// nothing, for a place not found or a view without a size.
bool turnToProblem(Viewer& viewer, const ProblemPlace& place, CommandHost& host);

// Runs one menu command. Returns false for ids that no command has (F1's 262
// among them), which change nothing.
bool runCommand(Viewer& viewer, int command, CommandHost& host);

// True when a load command (kCmdReadStl or kCmdReadSupport) would go ahead
// now: Open Support needs a model, and nothing loads while a load runs.
bool loadCommandAllowed(Viewer& viewer, int command, CommandHost& host);

// The frame title of an open model: the title text, " - " and the file's
// name; the full path goes to the view's tooltip.
std::string modelTitle(const std::string& title, const std::string& path);

// The load command after its file was chosen (the file dialog's answer or a
// file named on the command line): checks loadCommandAllowed again, sets the
// viewer's modelPath and then the title for Open Model, discards the models the new one replaces, starts the
// load thread and asks for a redraw. Returns true when a load was started.
bool openModelFile(Viewer& viewer, int command, const std::string& path, CommandHost& host);

}  // namespace prismet
