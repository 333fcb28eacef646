// One run of the viewer: start-up in its order, and the shutdown that every
// path reaches, also after a failed start.
#pragma once

#include <QStringList>
#include <memory>
#include <string>

#include "app/qt/dialogs/help_window.h"
#include "app/qt/frame_window.h"
#include "app/qt/qt_message_service.h"
#include "app/qt/qt_status_bar.h"
#include "platform/redraw_event.h"
#include "scene/frame_renderer.h"
#include "session/draw_thread.h"
#include "session/load_thread.h"

namespace prismet {

struct ViewerOptions {
    std::string programPath = "prismet";  // names the settings file
    // Where the settings file lives; empty: the user's settings folder
    // (userSettingsFolder()). A file of that name in the working folder is
    // moved there at start.
    std::string settingsFolder{};
    QStringList files;  // model, then its support
    bool help = true;   // false: run without the help window
};

// The start-up note when the DrawThread cannot be started.
inline constexpr const char* kNoDrawThreadNote =
    QT_TRANSLATE_NOOP("ViewerSession", "The drawing thread could not be created.");

// Needs a QApplication. Owns the viewer's records (scene, settings), the
// threads, the windows and the event.
class ViewerSession {
public:
    explicit ViewerSession(ViewerOptions options);
    ~ViewerSession();
    ViewerSession(const ViewerSession&) = delete;
    ViewerSession& operator=(const ViewerSession&) = delete;

    // Settings, light, normal table, windows, scroll bars, title, placement,
    // DrawThread, help, then the files of the command line. False when a step
    // failed (its note was shown); shutdown() is due either way.
    bool start();
    // Stores the window placement, stops the DrawThread, waits for a running
    // load, frees the shared data, closes the windows and saves the settings.
    // Runs once; later calls do nothing.
    void shutdown();

    FrameWindow* frame() const { return frame_.get(); }
    RedrawEvent& redrawEvent() { return redraw_; }
    Viewer& viewer() { return viewer_; }
    FrameRenderer& renderer() { return renderer_; }
    LoadThread& loader() { return loader_; }
    DrawThread& drawThread() { return drawThread_; }
    QtMessageService& messages() { return messages_; }
    HelpWindow* help() const { return help_.get(); }
    // Where the settings are saved at shutdown.
    const std::string& settingsPath() const { return settingsPath_; }

private:
    // Chooses the settings file and moves one left in the working folder
    // there; returns the file to read this time.
    std::string locateSettings();
    void placeFrame();
    void createHelp();
    void storePlacement();

    ViewerOptions options_;
    std::string settingsPath_;
    QtMessageService messages_;
    Viewer viewer_;
    FrameRenderer renderer_;
    RedrawEvent redraw_;
    LoadThread loader_;
    DrawThread drawThread_;
    std::unique_ptr<FrameWindow> frame_;
    std::unique_ptr<QtStatusBar> statusBar_;
    std::unique_ptr<HelpWindow> help_;
    bool started_ = false;
    bool shutDown_ = false;
};

}  // namespace prismet
