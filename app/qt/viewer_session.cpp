// Start-up and shutdown of the viewer.
#include "app/qt/viewer_session.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QScreen>
#include <filesystem>
#include <mutex>
#include <system_error>

#include "app/frame_pick.h"
#include "app/help_pages.h"
#include "app/viewer_lifecycle.h"
#include "display/frame_transfer.h"
#include "session/config_file.h"
#include "session/error_report.h"
#include "session/frame_pass.h"

namespace prismet {

namespace {
constexpr const char* kTitle = "Prismet";
// A saved x outside (0, 2000) means the placement was never stored or is off
// any sensible screen; the window system then places the window.
constexpr int kPlacementXLimit = 2000;
// How long a load's measuring waits at most for the first frame of its model.
constexpr std::chrono::milliseconds kFirstFrameWait{1000};
}  // namespace

ViewerSession::ViewerSession(ViewerOptions options)
    : options_(std::move(options)),
      loader_(viewer_.scene),
      drawThread_(redraw_, viewer_.scene, [this] { return drawFrameOrEnd(renderer_, viewer_.scene); }) {
    // The done notice asks for the frame; the facts follow it.
    loader_.setFrameWait(
        {[this] { return drawThread_.cyclesBegun(); },
         [this](std::uint64_t begun) { drawThread_.waitForCycleAfter(begun, kFirstFrameWait); }});
}

ViewerSession::~ViewerSession() { shutdown(); }

bool ViewerSession::start() {
    started_ = true;
    const std::string readPath = locateSettings();
    const SettingsLoad load = prepareSharedData(viewer_, readPath);
    installMessageService(&messages_);

    frame_ = std::make_unique<FrameWindow>(viewer_, redraw_, loader_);
    messages_.setWindow(frame_.get());
    statusBar_ = std::make_unique<QtStatusBar>(frame_->statusFields());
    installStatusBar(statusBar_.get());
    {
        const std::lock_guard lock(viewer_.scene.mutex);
        frame_->setScrollPositions(viewer_.scene.angles.turnAngle, viewer_.scene.angles.tiltAngle);
    }
    setTitleText(kTitle);
    frame_->setWindowTitle(QString::fromUtf8(kTitle));
    placeFrame();
    frame_->show();

    renderer_.setSurface(frame_->view());
    // The window's frames follow the user's turns through coarse copies of
    // large models; pictures and thumbnails stay exact.
    renderer_.setMotionCopies(true);
    frame_->view()->setModelPick(
        [this](int x, int y) { return frameShowsModelAt(renderer_, viewer_.scene, x, y); });
    frame_->setShownView([this] { return renderer_.shownView(); });
    if (options_.help) createHelp();
    const std::string note = settingsLoadMessage(readPath, load);
    if (!note.empty()) reportNote(note);

    QStringList files;
    for (const QString& file : options_.files) files.append(QFileInfo(file).absoluteFilePath());
    frame_->openFiles(files);
    if (!drawThread_.start()) {
        reportNote(QCoreApplication::translate("ViewerSession", kNoDrawThreadNote).toStdString());
        return false;
    }
    return true;
}

std::string ViewerSession::locateSettings() {
    namespace fs = std::filesystem;
    std::string name = configPath(options_.programPath);
    const std::string folder =
        options_.settingsFolder.empty() ? userSettingsFolder() : options_.settingsFolder;
    // Without any home the working folder is all there is.
    if (folder.empty()) {
        settingsPath_ = name;
        return name;
    }
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    settingsPath_ = (fs::path(folder) / name).string();
    // Earlier versions kept the file in the working folder.
    return moveSettingsFile(name, settingsPath_) == SettingsMove::failed ? name : settingsPath_;
}

void ViewerSession::placeFrame() {
    std::array<std::int32_t, 4> saved{};
    {
        const std::lock_guard lock(viewer_.scene.mutex);
        std::copy(std::begin(viewer_.scene.view.windowPlacement),
                  std::end(viewer_.scene.view.windowPlacement), saved.begin());
    }
    if (saved[0] <= 0 || saved[0] >= kPlacementXLimit) return;
    frame_->move(saved[0], saved[1]);
    // The frame buffers grow with the window: a size from an edited file must
    // not ask for more than the screen can show.
    QSize size(saved[2], saved[3]);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        size = size.boundedTo(screen->availableGeometry().size());
    }
    frame_->resize(size);
}

// Help is optional: without its pages the program runs without it.
void ViewerSession::createHelp() {
    const QString location = HelpWindow::defaultHelpLocation();
    if (HelpWindow::helpPageUrl(location, HelpPage::index).isEmpty()) return;
    help_ = std::make_unique<HelpWindow>(location);
    frame_->setHelpWindow(help_.get());
}

void ViewerSession::storePlacement() {
    const QPoint pos = frame_->pos();
    const QSize size = frame_->size();
    const std::lock_guard lock(viewer_.scene.mutex);
    viewer_.scene.view.windowPlacement[0] = pos.x();
    viewer_.scene.view.windowPlacement[1] = pos.y();
    viewer_.scene.view.windowPlacement[2] = size.width();
    viewer_.scene.view.windowPlacement[3] = size.height();
}

void ViewerSession::shutdown() {
    if (!started_ || shutDown_) return;
    shutDown_ = true;
    if (frame_) storePlacement();
    // A worker waiting for a message box would wait for ever once the GUI
    // thread waits for it: release such reports before waiting for anyone.
    messages_.beginShutdown();
    drawThread_.stop();
    loader_.join();
    if (frame_) frame_->stopWatchingFiles();  // its check reads with the normal table
    renderer_.setSurface(nullptr);
    releaseSharedData(viewer_);
    if (help_) {
        frame_->setHelpWindow(nullptr);
        help_.reset();
    }
    installStatusBar(nullptr);
    statusBar_.reset();
    frame_.reset();
    installMessageService(nullptr);
    saveSettings(settingsPath_, viewer_.settings, viewer_.scene.view, viewer_.scene.angles);
}

}  // namespace prismet
