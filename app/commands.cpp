// The menu commands: standard views, light positions, dialogs, help, loads and exit.
#include "app/commands.h"

#include <mutex>

#include "STLCOMMO/solid_table.h"
#include "app/error_report.h"
#include "app/menu_table.h"
#include "app/settings.h"
#include "app/zoom_pan_logic.h"
#include "scene/framing.h"
#include "scene/light.h"
#include "scene/standard_views.h"

namespace prismet {

namespace {

// Moves the thumbs to the new angles and asks for a frame; scrolledFlag and
// pendingRedraws stay as they are.
void afterViewChange(CommandHost& host) {
    ViewAngles angles;
    {
        const std::lock_guard lock(viewStateMutex);
        angles = viewAngles;
    }
    host.setScrollPositions(angles.turnAngle, angles.tiltAngle);
    host.requestRedraw();
}

void selectLight(const LightPosition& position, CommandHost& host) {
    {
        const std::lock_guard lock(viewStateMutex);
        settings.lightPosition = position.code;
        setLightDirection(position.code);
    }
    host.requestRedraw();
}

void runLoadCommand(int command, CommandHost& host) {
    if (!loadCommandAllowed(command, host)) return;
    const std::string path = host.chooseModelFile();
    if (path.empty()) return;
    openModelFile(command, path, host);
}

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

void toggleFraming() {
    const std::lock_guard lock(viewStateMutex);
    framingState.mode = framingState.mode == Framing::centre ? Framing::origin : Framing::centre;
    requestCentreFit();
}

}  // namespace

bool loadCommandAllowed(int command, CommandHost& host) {
    if (command == kCmdReadSupport && loadSolidCount() == 0) return false;
    return solidTable.loadingFlag == 0 && !host.loadBusy();
}

bool openModelFile(int command, const std::string& path, CommandHost& host) {
    if (!loadCommandAllowed(command, host)) return false;
    if (command == kCmdReadStl) host.setFrameTitle(titleText() + " - " + path);
    {
        // The Solids above the new count stay allocated: the drawing thread
        // may still read them, and the load that reuses a slot frees it.
        const std::lock_guard lock(viewStateMutex);
        if (command == kCmdReadStl) {
            storeSolidCount(0);
        } else if (loadSolidCount() == 2) {
            storeSolidCount(1);
        }
    }
    const bool started = host.startLoad(path);
    host.requestRedraw();
    return started;
}

bool runCommand(int command, CommandHost& host) {
    if (const StandardView* view = standardViewByCommand(command)) {
        {
            const std::lock_guard lock(viewStateMutex);
            applyStandardView(*view, viewAngles);
            requestCentreFit();
        }
        afterViewChange(host);
        return true;
    }
    if (command == kTurnOverCommand) {
        {
            const std::lock_guard lock(viewStateMutex);
            turnOver(viewAngles);
        }
        afterViewChange(host);
        return true;
    }
    if (const LightPosition* position = lightPositionByCommand(command)) {
        selectLight(*position, host);
        return true;
    }
    switch (command) {
        case kCmdShowAll:
            showWholeScene();
            host.requestRedraw();
            return true;
        case kCmdOriginFraming:
            toggleFraming();
            host.framingChanged();
            host.requestRedraw();
            return true;
        case kCmdExit:
            host.requestClose();
            return true;
        case kCmdReadStl:
        case kCmdReadSupport:
            runLoadCommand(command, host);
            return true;
        case kCmdHelpIndex:
        case kCmdGeneralHelp:
        case kCmdUsingHelp:
        case kCmdKeysHelp:
            host.showHelp(command);
            return true;
        default:
            return runDialogCommand(command, host);
    }
}

}  // namespace prismet
