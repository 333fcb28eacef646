// The frame window: menu, view window above, status bar below; turns menu
// commands into changes of the shared state, starts loads and asks before
// quitting.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <array>
#include <memory>
#include <optional>

#include "app/commands.h"
#include "app/kept_view.h"
#include "app/qt/view_window.h"
#include "app/viewer.h"
#include "platform/redraw_event.h"
#include "platform/status_bar.h"
#include "session/load_thread.h"
#include "session/recent_models.h"

namespace prismet {

// Takes the framing the user chose in an earlier run (centre when none).
void restoreFramingPreference(Scene& scene);

class HelpWindow;
class ModelReload;
class RecentMenu;
class FactsDock;

// English; the frame window shows them through its tr().
inline constexpr const char* kQuitQuestion =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "Are you sure you want to quit?");
inline constexpr const char* kFileDialogTitle =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "Select Model File");

class FrameWindow final : public QMainWindow, public CommandHost {
    Q_OBJECT

public:
    FrameWindow(Viewer& viewer, RedrawEvent& redraw, LoadThread& loader, QWidget* parent = nullptr);

    ViewWindow* view() const { return view_; }
    QLabel* statusField(int field) const { return fields_[static_cast<std::size_t>(field)]; }
    const std::array<QLabel*, kStatusFieldCount>& statusFields() const { return fields_; }
    // The first menu action of a command id, or nullptr.
    QAction* commandAction(int command) const;

    // Opens the files named on the command line: the first as Open Model, the
    // second, once the first has loaded, as Open Support.
    void openFiles(const QStringList& files);
    // True from the start of a load until its end was handled, and while a
    // file of the command line still waits for its turn.
    bool loadPending() const { return loadsInFlight_ > 0 || supportToOpen_.has_value(); }
    // The help window the Help commands show pages in; nullptr for none.
    void setHelpWindow(HelpWindow* help) { help_ = help; }
    // Closes without the quit question (a finished screenshot run).
    void closeWithoutQuestion();
    // The model facts panel (View > Model Facts).
    FactsDock* factsDock() const { return facts_; }
    // True while the facts of a started load have not arrived.
    bool factsPending() const;

    // CommandHost
    void setScrollPositions(int turnAngle, int tiltAngle) override;
    void requestRedraw() override;
    void runDialog(DialogKind kind) override;
    void showHelp(int command) override;
    std::string chooseModelFile() override;
    void setFrameTitle(const std::string& title) override;
    bool loadBusy() override;
    bool startLoad(const std::string& path) override;
    void requestClose() override;
    void quitWithoutQuestion() override;
    void reloadModel() override;
    void framingChanged() override;
    std::pair<int, int> viewSize() override;
    void savePicture() override;
    void copyPicture() override;
    void clearRecentModels() override;

    // File › Recent and reload on change.
    RecentMenu* recentMenu() const { return recent_; }
    ModelReload* modelReload() const { return reload_; }
    // Opens a remembered model with its support; a file that is gone takes
    // its entry out of the list and says so in the status bar.
    void openRecent(const RecentModel& entry);
    // Ends reload on change; shutdown calls it before the shared data goes.
    void stopWatchingFiles();
    // The status field that tells about files (drops, reloads, pictures).
    QLabel* fileNoteField() const { return statusField(kFileNoteField); }
    void toggleModelFacts() override;

public Q_SLOTS:
    void runMenuCommand(int command);

Q_SIGNALS:
    // A load has ended and its redraw was requested.
    void loadDone();

protected:
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    static constexpr int kFileNoteField = 2;

    // `status`: the load's, ok when the file was read without error.
    void onLoadDone(LoadStatus status);
    void buildStatusBar();
    void buildFileServices();
    // After a load: the recent list, the watched files and the note.
    void noteLoadEnded(bool failed);
    // Loads the watched files again, keeping the view; false when a load ran.
    // `asked`: File › Reload, rather than a change seen on disk.
    bool reloadWatchedFiles(bool asked);
    void showFileNote(const QString& text);
    // The title of a window that shows no model: the title text alone.
    void showTitleWithoutModel();
    // What the reader noted about a loaded model (an extension it does not
    // read), named by its file; empty when it noted nothing.
    static QString readerNotes(const Solid& solid);
    bool loadAllowedOrSay();
    void buildFactsDock();
    // Shows or hides the facts panel; showModelFacts also remembers the choice.
    void setModelFactsShown(bool shown);
    void showModelFacts(bool shown);
    // Gives the shown facts panel the width its columns ask for.
    void fitFactsDock();

    RedrawEvent& redraw_;
    Viewer& viewer_;
    LoadThread& loader_;
    ViewWindow* view_;
    std::array<QLabel*, kStatusFieldCount> fields_{};
    QString lastChosenPath_;  // the file dialog opens where the last file was
    std::optional<QString> supportToOpen_;
    HelpWindow* help_ = nullptr;
    FactsDock* facts_ = nullptr;
    int loadsInFlight_ = 0;
    bool quitConfirmed_ = false;
    RecentMenu* recent_ = nullptr;
    ModelReload* reload_ = nullptr;
    // The running load: its file and whether it is a support.
    QString loadingPath_;
    bool loadingSupport_ = false;
    QString supportPath_;  // the support shown with the model, if any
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
