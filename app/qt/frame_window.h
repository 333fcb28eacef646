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
#include "app/load_thread.h"
#include "app/qt/view_window.h"
#include "app/viewer.h"
#include "platform/redraw_event.h"
#include "platform/status_bar.h"

namespace prismet {

// Takes the framing the user chose in an earlier run (centre when none).
void restoreFramingPreference(Scene& scene);

class HelpWindow;

// English; the frame window shows them through its tr().
inline constexpr const char* kQuitQuestion =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "Are you sure you want to quit?");
inline constexpr const char* kFileDialogTitle = QT_TRANSLATE_NOOP("prismet::FrameWindow", "Select STL File");

class FrameWindow final : public QMainWindow, public CommandHost {
    Q_OBJECT

public:
    FrameWindow(Viewer& viewer, RedrawEvent& redraw, LoadThread& loader, QWidget* parent = nullptr);

    ViewWindow* view() const { return view_; }
    QLabel* statusField(int field) const { return fields_[static_cast<std::size_t>(field)]; }
    const std::array<QLabel*, kStatusFieldCount>& statusFields() const { return fields_; }
    // The first menu action of a command id, or nullptr.
    QAction* commandAction(int command) const;

    // Opens the files named on the command line: the first as Read STL, the
    // second, once the first has loaded, as Read Support.
    void openFiles(const QStringList& files);
    // True from the start of a load until its end was handled, and while a
    // file of the command line still waits for its turn.
    bool loadPending() const { return loadsInFlight_ > 0 || supportToOpen_.has_value(); }
    // The help window the Help commands show pages in; nullptr for none.
    void setHelpWindow(HelpWindow* help) { help_ = help; }
    // Closes without the quit question (a finished screenshot run).
    void closeWithoutQuestion();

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
    void framingChanged() override;
    std::pair<int, int> viewSize() override;

public Q_SLOTS:
    void runMenuCommand(int command);

Q_SIGNALS:
    // A load has ended and its redraw was requested.
    void loadDone();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onLoadDone();
    void buildStatusBar();

    RedrawEvent& redraw_;
    Viewer& viewer_;
    LoadThread& loader_;
    ViewWindow* view_;
    std::array<QLabel*, kStatusFieldCount> fields_{};
    QString lastChosenPath_;  // the file dialog opens where the last file was
    std::optional<QString> supportToOpen_;
    HelpWindow* help_ = nullptr;
    int loadsInFlight_ = 0;
    bool quitConfirmed_ = false;
};

}  // namespace prismet
