// The frame window: menu, view window above, status bar below; turns menu
// commands into changes of the shared state, hands opening files to its
// ModelFiles and asks before quitting.
#pragma once

#include <QLabel>
#include <QMainWindow>
#include <QString>
#include <array>
#include <functional>
#include <vector>

#include "app/commands.h"
#include "app/qt/model_files.h"
#include "app/qt/view_window.h"
#include "app/viewer.h"
#include "model/vec3d.h"
#include "platform/redraw_event.h"
#include "platform/status_bar.h"
#include "scene/frame_renderer.h"
#include "session/load_thread.h"

namespace prismet {

// Takes the framing the user chose in an earlier run (centre when none).
void restoreFramingPreference(Scene& scene);

class HelpWindow;
class FactsDock;
class SectionDock;
class MeasureMode;

// English; the frame window shows them through its tr().
inline constexpr const char* kQuitQuestion =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "Are you sure you want to quit?");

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
    void openFiles(const QStringList& files) { files_->openFiles(files); }
    // True from the start of a load until its end was handled, and while a
    // file of the command line still waits for its turn.
    bool loadPending() const { return files_->loadPending(); }
    // The help window the Help commands show pages in; nullptr for none.
    void setHelpWindow(HelpWindow* help) { help_ = help; }
    // Closes without the quit question (a finished screenshot run).
    void closeWithoutQuestion();
    // The model facts panel (View > Model Facts).
    FactsDock* factsDock() const { return facts_; }
    SectionDock* sectionDock() const { return section_; }
    // True while the facts of a started load have not arrived.
    bool factsPending() const;
    // Tools > Measure, and how it learns what the shown picture maps.
    MeasureMode* measureMode() const { return measure_; }
    void setShownView(std::function<ShownView()> shown);

    // CommandHost; choosing, loading and reloading files go on to ModelFiles.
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
    void upAxisChanged() override;
    std::pair<int, int> viewSize() override;
    void savePicture() override;
    void copyPicture() override;
    void clearRecentModels() override;

    // File › Recent and reload on change, which the window's ModelFiles keeps.
    RecentMenu* recentMenu() const { return files_->recentMenu(); }
    ModelReload* modelReload() const { return files_->modelReload(); }
    // Ends reload on change; shutdown calls it before the shared data goes.
    void stopWatchingFiles() { files_->stopWatchingFiles(); }
    // The status field that tells about files (drops, reloads, pictures).
    QLabel* fileNoteField() const { return statusField(kFileNoteField); }
    void showFileNote(const QString& text);
    // The title of a window that shows no model: the title text alone.
    void showTitleWithoutModel();
    void toggleModelFacts() override;
    void toggleSection() override;
    void meshProblemsChanged() override;
    void toggleMeasure() override;
    void toggleMarksInPictures() override;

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

    void buildStatusBar();
    void buildFactsDock();
    void buildSectionDock();
    void buildMeasureMode();
    // Shows or hides the facts panel; showModelFacts also remembers the choice.
    void setModelFactsShown(bool shown);
    void showModelFacts(bool shown);
    // Gives the shown facts panel the width its columns ask for.
    void fitFactsDock();
    // Checks the entry of the viewer's up axis and hands it to the turntable.
    void showUpAxis();

    RedrawEvent& redraw_;
    Viewer& viewer_;
    LoadThread& loader_;
    ViewWindow* view_;
    std::array<QLabel*, kStatusFieldCount> fields_{};
    ModelFiles* files_;  // a child of this window
    HelpWindow* help_ = nullptr;
    FactsDock* facts_ = nullptr;
    SectionDock* section_ = nullptr;
    MeasureMode* measure_ = nullptr;
    bool marksInPictures_ = false;  // saved and copied pictures carry the measuring marks
    // The measuring marks' model points, when pictures carry them.
    std::vector<Vec3d> pictureMarks() const;
    bool quitConfirmed_ = false;
};

}  // namespace prismet
