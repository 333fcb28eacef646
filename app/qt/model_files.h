// Where the viewer opens files: Open Model and Open Support with their file
// dialog, the files of the command line, File › Recent, drops on the window
// and reload; and what a finished load means for the view, the recent list
// and the watched files. The frame window builds it and hands it these.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>

#include "app/kept_view.h"
#include "model/load_problem.h"
#include "session/recent_models.h"

class QDragEnterEvent;
class QDropEvent;

namespace prismet {

class FrameWindow;
class LoadThread;
class ModelReload;
class RecentMenu;
class RedrawEvent;
struct Viewer;

// English; the file dialog shows it through the frame window's translation.
inline constexpr const char* kFileDialogTitle =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "Select Model File");

class ModelFiles final : public QObject {
    Q_OBJECT

public:
    // `window` runs the load commands (it is their CommandHost), shows the
    // notes and owns this object.
    ModelFiles(FrameWindow& window, Viewer& viewer, RedrawEvent& redraw, LoadThread& loader);

    // The first file as Open Model, the second, once the first has loaded,
    // as Open Support.
    void openFiles(const QStringList& files);
    // A remembered model with its support; a file that is gone takes its
    // entry out of the list and says so in the status bar.
    void openRecent(const RecentModel& entry);
    // True from the start of a load until its end was handled, and while a
    // second file still waits for its turn.
    bool loadPending() const { return loadsInFlight_ > 0 || supportToOpen_.has_value(); }

    // The load commands' side of the CommandHost.
    std::string chooseModelFile();
    bool startLoad(const std::string& path);
    void reloadModel();
    void clearRecentModels();

    // True while PageDown or PageUp runs: the model they open is only passed.
    void setBrowsing(bool browsing) { browsing_ = browsing; }
    void dragEnter(QDragEnterEvent& event) const;
    void drop(QDropEvent& event);

    RecentMenu* recentMenu() const { return recent_; }
    ModelReload* modelReload() const { return reload_; }
    // Ends reload on change; shutdown calls it before the shared data goes.
    void stopWatchingFiles();

Q_SIGNALS:
    // A load has ended and its redraw was requested.
    void loadDone();

private:
    // `status`: the load's, ok when the file was read without error.
    void onLoadDone(LoadStatus status);
    // After a load: the recent list, the watched files and the note.
    void noteLoadEnded(bool failed);
    // Loads the watched files again, keeping the view; false when a load ran.
    // `asked`: File › Reload, rather than a change seen on disk.
    bool reloadWatchedFiles(bool asked);
    bool loadAllowedOrSay();

    FrameWindow& window_;
    Viewer& viewer_;
    RedrawEvent& redraw_;
    LoadThread& loader_;
    QString lastChosenPath_;  // the file dialog opens where the last file was
    std::optional<QString> supportToOpen_;
    int loadsInFlight_ = 0;
    RecentMenu* recent_ = nullptr;
    ModelReload* reload_ = nullptr;
    // The running load: its file and whether it is a support.
    QString loadingPath_;
    bool loadingSupport_ = false;
    // PageDown and PageUp only pass files: the model they open stays off the
    // recent list (and so does its reload) until the user adds a support to it.
    bool browsing_ = false;
    bool modelBrowsed_ = false;
    // A reload keeps the user's zoom and pan instead of fitting the new scene.
    bool reloading_ = false;
    bool reloadAsked_ = false;
    KeptView keptView_;
    ScenePlace keptPlace_ = ScenePlace::unknown;  // where the old scene lay in the window
};

}  // namespace prismet
