// The menu commands: standard views, light positions, dialogs, help, loads and exit.
#include "app/commands.h"

#include <filesystem>
#include <mutex>

#include "app/menu_table.h"
#include "app/model_folder.h"
#include "app/view_input.h"
#include "app/viewer.h"
#include "app/zoom_pan_logic.h"
#include "model/solid_table.h"
#include "scene/framing.h"
#include "scene/light.h"
#include "scene/standard_views.h"
#include "session/error_report.h"

namespace prismet {

namespace {

// Moves the thumbs to the new angles and asks for a frame; scrolledFlag and
// pendingRedraws stay as they are.
void afterViewChange(Scene& scene, CommandHost& host) {
    ViewAngles angles;
    {
        // Only the copy is made under the scene lock. The host is called after it is released, so
        // a slow host call does not hold up the other users of the scene.
        const std::lock_guard lock(scene.mutex);
        angles = scene.angles;
    }
    host.setScrollPositions(angles.turnAngle, angles.tiltAngle);
    host.requestRedraw();
}

// The code goes into the settings and the vector derived from it into the scene, so both must
// change together. Only the scene's part is written under the scene lock, and the redraw is asked
// for once the lock is released.
void selectLight(Viewer& viewer, const LightPosition& position, CommandHost& host) {
    viewer.settings.lightPosition = position.code;
    {
        const std::lock_guard lock(viewer.scene.mutex);
        viewer.scene.light = lightVectorFor(position.code);
    }
    host.requestRedraw();
}

void runLoadCommand(Viewer& viewer, int command, CommandHost& host) {
    // Asked before the file dialog opens, so nobody picks a file that could not be loaded.
    // openModelFile asks again, because the answer may have changed while the dialog was open.
    if (!loadCommandAllowed(viewer, command, host)) return;
    const std::string path = host.chooseModelFile();
    if (path.empty()) return;
    openModelFile(viewer, command, path, host);
}

// Returns false for an id that opens no dialog. runCommand tries this function last and passes
// that false on as its own answer for an unknown id.
bool runDialogCommand(int command, CommandHost& host) {
    switch (command) {
        case kCmdLighting:
            host.runDialog(DialogKind::lighting);
            break;
        case kCmdZoomPan:
            host.runDialog(DialogKind::zoomPan);
            break;
        case kCmdOptions:
            host.runDialog(DialogKind::options);
            break;
        case kCmdProductInformation:
            host.runDialog(DialogKind::productInformation);
            break;
        default:
            return false;
    }
    // Whatever the dialog did, a frame shows it.
    host.requestRedraw();
    return true;
}

// The next or previous model of the open one's folder, read as Open Model reads
// the chosen file.
void openNeighbour(Viewer& viewer, int step, CommandHost& host) {
    // openModelFile stores modelPath before the load starts, so repeated steps go on from the file
    // last asked for, even if that one failed to load. At an empty path from neighbourModelFile
    // the open model stays.
    if (viewer.modelPath.empty() || !loadCommandAllowed(viewer, kCmdReadStl, host)) return;
    const std::string path = neighbourModelFile(viewer.modelPath, step);
    if (!path.empty()) openModelFile(viewer, kCmdReadStl, path, host);
}

// The fixed point is half the view's size, computed in double so that an odd size keeps its half:
// 801 x 600 gives 400.5, 300. Zooming out passes the reciprocal of the zoom-in factor, so the two
// steps have the same ratio.
void zoomAboutMiddle(Scene& scene, double factor, CommandHost& host) {
    const auto [width, height] = host.viewSize();
    const double w = width;
    const double h = height;
    zoomAbout(scene, factor, {w * 0.5, h * 0.5, w, h});
    host.requestRedraw();
}

// Unlike afterViewChange, this needs no lock of its own to read the angles: turnBy returns the
// ones it arrived at, and the thumbs are set from those.
void turnByKey(Scene& scene, int turnDegrees, int tiltDegrees, CommandHost& host) {
    const ViewAngles angles = turnBy(scene, turnDegrees, tiltDegrees);
    host.setScrollPositions(angles.turnAngle, angles.tiltAngle);
    host.requestRedraw();
}

// The keys step as the scroll bars' arrows do: left and up lower the angle.
bool runNavigationCommand(Viewer& viewer, int command, CommandHost& host) {
    Scene& scene = viewer.scene;
    switch (command) {
        case kCmdZoomIn:
            zoomAboutMiddle(scene, kZoomStep, host);
            return true;
        case kCmdZoomOut:
            zoomAboutMiddle(scene, 1.0 / kZoomStep, host);
            return true;
        case kCmdTurnLeft:
            turnByKey(scene, -1, 0, host);
            return true;
        case kCmdTurnRight:
            turnByKey(scene, 1, 0, host);
            return true;
        case kCmdTiltUp:
            turnByKey(scene, 0, -1, host);
            return true;
        case kCmdTiltDown:
            turnByKey(scene, 0, 1, host);
            return true;
        case kCmdNextModel:
            openNeighbour(viewer, 1, host);
            return true;
        case kCmdPreviousModel:
            openNeighbour(viewer, -1, host);
            return true;
        default:
            return false;
    }
}

// The mode and the request for a new fit change under one lock, so a frame that takes the lock
// cannot find the new mode without the request. The caller must not hold the scene lock.
void toggleFraming(Scene& scene) {
    const std::lock_guard lock(scene.mutex);
    scene.framing.mode = scene.framing.mode == Framing::centre ? Framing::origin : Framing::centre;
    requestCentreFit(scene.framing, scene.view);
}

}  // namespace

// A path that ends in a slash has no file name, so the whole path stands in for it: "T" with
// "/a/b.stl" gives "T - b.stl", but with "/a/" it gives "T - /a/".
std::string modelTitle(const std::string& title, const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    return title + " - " + (name.empty() ? path : name);
}

bool loadCommandAllowed(Viewer& viewer, int command, CommandHost& host) {
    Scene& scene = viewer.scene;
    // A support is added to a model, so it needs at least one Solid in the scene. Any other
    // command depends only on whether a load is running.
    if (command == kCmdReadSupport && scene.solidCount() == 0) return false;
    return !host.loadBusy();
}

// Everything that refuses the load comes first, so a refusal changes nothing. After that, path,
// title and Solid count are changed before startLoad and stay changed even when it returns false.
bool openModelFile(Viewer& viewer, int command, const std::string& path, CommandHost& host) {
    Scene& scene = viewer.scene;
    if (!loadCommandAllowed(viewer, command, host)) return false;
    if (command == kCmdReadStl) {
        viewer.modelPath = path;
        host.setFrameTitle(modelTitle(titleText(), path));
    }
    {
        // The Solids above the new count are no longer drawn; the load that
        // reuses their slots drops them.
        const std::lock_guard lock(scene.mutex);
        // A new model drops all Solids. A new support drops only the old support: a count of 2
        // becomes 1 and the model stays on view, while a count of 1 is left alone.
        if (command == kCmdReadStl) {
            storeSolidCount(scene.view, 0);
        } else if (scene.solidCount() == 2) {
            storeSolidCount(scene.view, 1);
        }
    }
    // Must follow the lowering of the count: a load thread started earlier could publish its own
    // count and then have it overwritten.
    const bool started = host.startLoad(path);
    host.requestRedraw();
    return started;
}

// The flag is set first, because publishOptions works from the viewer and the host shows its check
// mark from the same flag. The redraw comes last, so the frame has the new options.
void setMeshProblems(Viewer& viewer, bool on, CommandHost& host) {
    viewer.markProblems = on;
    publishOptions(viewer);
    host.meshProblemsChanged();
    host.requestRedraw();
}

// Works in three steps: copy the scene's state under the lock, compute the new view from the
// copies without it, then store the result under the lock again. The place is checked before any
// of this.
bool turnToProblem(Viewer& viewer, const ProblemPlace& place, CommandHost& host) {
    const auto [w, h] = host.viewSize();
    if (!place.found || w <= 0 || h <= 0) return false;
    Scene& scene = viewer.scene;
    SolidList shown;
    ViewState view;
    Framing framing = Framing::origin;
    ViewAngles angles;
    {
        const std::lock_guard lock(scene.mutex);
        copyShownSolids(scene.table, scene.view, shown);
        view = scene.view;
        framing = scene.framing.mode;
        angles = scene.angles;
    }
    // Measured without the lock: the frames go on meanwhile.
    const PlaceView to = viewOfPlace(shown, view, framing, angles, place, w, h);
    {
        // Angles, zoom and pan set by others since the copy are overwritten here. The framing mode
        // is read afresh instead of taken from the copy, so the fit is stored only if centre
        // framing is on now.
        const std::lock_guard lock(scene.mutex);
        scene.angles = to.angles;
        scene.view.zoomFactor = to.zoom;
        scene.view.sceneBounds.panOffset = to.panOffset;
        if (scene.framing.mode == Framing::centre) {
            // Measured already: the frame draws with it instead of measuring again.
            ++scene.framing.fitRequests;
            scene.framing.fit = to.fit;
        }
    }
    host.setScrollPositions(to.angles.turnAngle, to.angles.tiltAngle);
    // Comes after the new view is stored, since it also asks for the redraw that shows it.
    setMeshProblems(viewer, true, host);
    return true;
}

// Looks the id up in the standard views, then turn-over, then the light positions, then the
// switch, and last the navigation and dialog commands. True means that the id is known, not that
// something happened: Reload without a model and a refused load also return true.
bool runCommand(Viewer& viewer, int command, CommandHost& host) {
    Scene& scene = viewer.scene;
    if (const StandardView* view = standardViewByCommand(command)) {
        {
            const std::lock_guard lock(scene.mutex);
            // The up axis is read from the preferences at this moment, which is why changing it
            // shows only from the next standard view on.
            applyStandardView(*view, scene.angles, viewer.preferences.upAxis);
            requestCentreFit(scene.framing, scene.view);
        }
        afterViewChange(viewer.scene, host);
        return true;
    }
    if (command == kTurnOverCommand) {
        {
            const std::lock_guard lock(scene.mutex);
            turnOver(scene.angles);
            // The far side's outline lies elsewhere about the centre.
            requestCentreRemeasure(scene.framing);
        }
        afterViewChange(viewer.scene, host);
        return true;
    }
    if (const LightPosition* position = lightPositionByCommand(command)) {
        selectLight(viewer, *position, host);
        return true;
    }
    switch (command) {
        case kCmdShowAll:
            showWholeScene(scene);
            host.requestRedraw();
            return true;
        case kCmdOriginFraming:
            // toggleFraming comes before the host is told, so that the host finds the new mode in
            // the scene.
            toggleFraming(viewer.scene);
            host.framingChanged();
            host.requestRedraw();
            return true;
        case kCmdUpAxisZ:
        case kCmdUpAxisY:
            // The view stays as it is until the next standard view or model.
            viewer.preferences.upAxis = command == kCmdUpAxisY ? UpAxis::y : UpAxis::z;
            // No redraw is asked for, as the angles have not changed.
            host.upAxisChanged();
            return true;
        case kCmdExit:
            host.requestClose();
            return true;
        case kCmdQuit:
            // Quitting in the middle of a load goes through the question, as Exit does.
            if (host.loadBusy()) {
                host.requestClose();
            } else {
                host.quitWithoutQuestion();
            }
            return true;
        case kCmdReload:
            if (scene.solidCount() > 0) host.reloadModel();
            return true;
        case kCmdSavePicture:
            host.savePicture();
            return true;
        case kCmdCopyPicture:
            host.copyPicture();
            return true;
        case kCmdClearRecent:
            host.clearRecentModels();
            return true;
        case kCmdModelFacts:
            host.toggleModelFacts();
            return true;
        case kCmdSection:
            host.toggleSection();
            return true;
        case kCmdMeshProblems:
            setMeshProblems(viewer, !viewer.markProblems, host);
            return true;
        case kCmdMeasure:
            host.toggleMeasure();
            return true;
        case kCmdMarksInPictures:
            host.toggleMarksInPictures();
            return true;
        case kCmdReadStl:
        case kCmdReadSupport:
            runLoadCommand(viewer, command, host);
            return true;
        case kCmdHelpIndex:
        case kCmdGeneralHelp:
        case kCmdUsingHelp:
        case kCmdKeysHelp:
            host.showHelp(command);
            return true;
        default:
            // The dialogs are tried only if navigation does not know the id; false from both
            // leaves the state untouched.
            return runNavigationCommand(viewer, command, host) || runDialogCommand(command, host);
    }
}

}  // namespace prismet
