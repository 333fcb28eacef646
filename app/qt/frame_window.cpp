// The frame window's layout, commands and quit question.
#include "app/qt/frame_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>

#include "app/help_pages.h"
#include "app/menu_table.h"
#include "app/qt/dialogs/help_window.h"
#include "app/qt/dialogs/lighting_dialog.h"
#include "app/qt/dialogs/options_dialog.h"
#include "app/qt/dialogs/product_info_dialog.h"
#include "app/qt/dialogs/program_resources.h"
#include "app/qt/dialogs/zoom_pan_dialog.h"
#include "app/qt/facts_dock.h"
#include "app/qt/main_menu.h"
#include "app/qt/measure_mode.h"
#include "app/qt/picture_commands.h"
#include "app/qt/qt_message_service.h"
#include "app/qt/section_dock.h"
#include "app/qt/viewer_preferences.h"
#include "app/zoom_pan_logic.h"
#include "scene/framing.h"
#include "session/error_report.h"

namespace prismet {

namespace {
// Each status field is wide enough for its longest text ("0.250 40.0K tps").
constexpr int kStatusFieldChars = 20;
// The size before any placement was saved.
constexpr QSize kDefaultSize{800, 600};
// The framing is a preference of the user's beyond the settings block.
constexpr const char* kFramingKey = "view/framing";
// Whether the model facts panel is shown.
constexpr const char* kModelFactsKey = "view/modelFacts";

// Holds the scene's mutex only for the read, so callers go on to update menus and settings with
// the lock released.
bool originFramed(Scene& scene) {
    const std::lock_guard lock(scene.mutex);
    return scene.framing.mode == Framing::origin;
}
}  // namespace

// The stored text is read and parsed before the lock is taken; the mode and the fit request then
// change under one lock, so another thread that takes the mutex can't see the new mode without its
// fit.
void restoreFramingPreference(Scene& scene) {
    const QSettings preferences;
    Framing mode = Framing::centre;
    if (!parseFraming(preferences.value(kFramingKey, "centre").toString().toStdString(), mode)) {
        // Sets the fallback again, so that it does not depend on what parseFraming leaves in mode
        // when it rejects the text.
        mode = Framing::centre;
    }
    const std::lock_guard lock(scene.mutex);
    scene.framing.mode = mode;
    requestCentreFit(scene.framing, scene.view);
}

// The order matters: the menu must exist before commandAction can find its actions, files_ before
// anything connects to it, and the facts dock before the measure mode that receives it.
FrameWindow::FrameWindow(Viewer& viewer, RedrawEvent& redraw, LoadThread& loader, QWidget* parent)
    : QMainWindow(parent),
      redraw_(redraw),
      viewer_(viewer),
      loader_(loader),
      view_(new ViewWindow(viewer.scene, redraw, this)) {
    setCentralWidget(view_);
    setWindowIcon(programIcon());
    buildMainMenu(menuBar(), [this](int command) { runMenuCommand(command); });
    // Keys and menu entries end in the same runMenuCommand, so both get its browsing flag.
    addKeyCommands(this, [this](int command) { runMenuCommand(command); });
    buildStatusBar();
    files_ = new ModelFiles(*this, viewer_, redraw_, loader_);
    // Passes the signal on as the window's own, which the section dock and outside listeners
    // connect to.
    connect(files_, &ModelFiles::loadDone, this, &FrameWindow::loadDone);
    setAcceptDrops(true);  // dropped files open as models
    resize(kDefaultSize);
    view_->setClassicMouse(viewer_.preferences.classicMouse);
    for (const int command : {kCmdUpAxisZ, kCmdUpAxisY}) {
        if (QAction* action = commandAction(command)) action->setCheckable(true);
    }
    // Comes after the loop because an action shows a check mark only once it is checkable.
    showUpAxis();
    if (QAction* framing = commandAction(kCmdOriginFraming)) {
        framing->setCheckable(true);
        framing->setChecked(originFramed(viewer_.scene));
    }
    buildFactsDock();
    buildSectionDock();
    buildMeasureMode();
    connect(this, &FrameWindow::loadDone, section_, &SectionDock::scenesModelsChanged);
}

void FrameWindow::buildSectionDock() {
    section_ = new SectionDock(viewer_.scene, redraw_, view_->canvas(), this);
    addDockWidget(Qt::RightDockWidgetArea, section_);
    if (QAction* action = commandAction(kCmdSection)) action->setCheckable(true);
    // The dock's own close button bypasses toggleSection, so the menu entry is unchecked here.
    connect(section_, &SectionDock::closedByUser, this, [this] {
        if (QAction* action = commandAction(kCmdSection)) action->setChecked(false);
    });
}

// The check is read back from the dock after the switch, not taken from the requested value, so
// the menu shows the state the dock really has.
void FrameWindow::toggleSection() {
    section_->setActive(!section_->active());
    if (QAction* action = commandAction(kCmdSection)) action->setChecked(section_->active());
}

void FrameWindow::buildMeasureMode() {
    // The callback that opens the facts panel uses setModelFactsShown, not showModelFacts, so
    // opening it for the measure mode leaves the user's stored choice alone.
    measure_ = new MeasureMode(
        viewer_.scene, view_, facts_, [this](const QString& text) { showFileNote(text); },
        [this] { setModelFactsShown(true); }, this);
    // Esc leaves Measure; it is enabled only while measuring, so elsewhere the
    // key stays free.
    auto* leave = new QAction(this);
    leave->setShortcut(QKeySequence(Qt::Key_Escape));
    leave->setShortcutContext(Qt::WindowShortcut);
    // The action sits in no menu, so the window itself must hold it for the shortcut to work.
    addAction(leave);
    connect(leave, &QAction::triggered, measure_, [this] { measure_->setActive(false); });
    measure_->setActions(commandAction(kCmdMeasure), leave);
    if (QAction* action = commandAction(kCmdMarksInPictures)) action->setCheckable(true);
    // Connected to ModelFiles after the relay in the constructor, so with direct calls the
    // listeners of the window's loadDone, such as the section dock, run before this slot.
    connect(files_, &ModelFiles::loadDone, measure_, &MeasureMode::loadDone);
}

void FrameWindow::setShownView(std::function<ShownView()> shown) { measure_->setShownView(std::move(shown)); }

void FrameWindow::toggleMeasure() { measure_->toggle(); }

void FrameWindow::buildFactsDock() {
    facts_ = new FactsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, facts_);
    // The session joins the load thread before the windows go, so the panel
    // outlives every call of this handler; the queued call runs on the GUI.
    FactsDock* dock = facts_;
    // The handler captures the dock pointer alone and touches no widget itself; it only queues the
    // work.
    loader_.setFactsHandler([dock](LoadedFacts facts) {
        // The queued closure owns the moved facts, so nothing refers to the handler's argument
        // after it returns. With the dock as context, calls still queued when it is destroyed are
        // dropped.
        QMetaObject::invokeMethod(
            dock, [dock, facts = std::move(facts)] { dock->showFacts(facts); }, Qt::QueuedConnection);
    });
    if (QAction* action = commandAction(kCmdModelFacts)) action->setCheckable(true);
    // Closing the panel by its own button counts as a choice: it goes through showModelFacts and
    // is remembered for the next start.
    connect(facts_, &FactsDock::closedByUser, this, [this] { showModelFacts(false); });
    connect(facts_, &FactsDock::problemChosen, this,
            [this](const ProblemPlace& place) { turnToProblem(viewer_, place, *this); });
    if (QAction* action = commandAction(kCmdMeshProblems)) action->setCheckable(true);
    // Only read: writing the same value back would rewrite the settings file
    // at every start.
    setModelFactsShown(QSettings().value(kModelFactsKey, false).toBool());
}

// Visibility changes first, because fitFactsDock skips a hidden panel. The settings stay
// untouched, which lets startup and the measure mode use this method.
void FrameWindow::setModelFactsShown(bool shown) {
    facts_->setVisible(shown);
    if (QAction* action = commandAction(kCmdModelFacts)) action->setChecked(shown);
    fitFactsDock();
}

void FrameWindow::fitFactsDock() {
    // isHidden asks whether the panel itself was hidden. isVisible would also be false while the
    // frame window is not on screen yet, and the constructor's call would then skip the width.
    if (facts_->isHidden()) return;
    resizeDocks({facts_}, {facts_->preferredWidth(width())}, Qt::Horizontal);
}

void FrameWindow::showModelFacts(bool shown) {
    setModelFactsShown(shown);
    QSettings().setValue(kModelFactsKey, shown);
}

void FrameWindow::toggleModelFacts() { showModelFacts(facts_->isHidden()); }

// Copies the viewer's flag into the menu, so the flag must be changed before this is called.
void FrameWindow::meshProblemsChanged() {
    if (QAction* action = commandAction(kCmdMeshProblems)) action->setChecked(viewer_.markProblems);
}

bool FrameWindow::factsPending() const { return facts_->pending(); }

void FrameWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* label = new QLabel(bar);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        // With an average character 7 pixels wide, for example, each field is at least 140 pixels
        // wide, so short texts do not make the fields shrink and shift.
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kStatusFieldChars);
        label->setObjectName(QStringLiteral("statusField%1").arg(i));
        bar->addWidget(label);
        fields_[i] = label;
    }
}

QAction* FrameWindow::commandAction(int command) const { return findCommandAction(menuBar(), command); }

// The browsing flag is set only while runCommand runs, so a load that the command starts through
// startLoad reaches files_ with the flag still up. Clearing it afterwards keeps later loads, such
// as dropped files, from counting as browsing.
void FrameWindow::runMenuCommand(int command) {
    files_->setBrowsing(command == kCmdNextModel || command == kCmdPreviousModel);
    runCommand(viewer_, command, *this);
    files_->setBrowsing(false);
}

void FrameWindow::setScrollPositions(int turnAngle, int tiltAngle) {
    view_->setScrollPositions(turnAngle, tiltAngle);
}

void FrameWindow::requestRedraw() { redraw_.post(); }

// The rectangle's y grows upwards, so the height is top minus bottom: edges 0 to 800 and 0 to 600
// give {800, 600}.
std::pair<int, int> FrameWindow::viewSize() {
    const ClientRect rect = view_->clientRect();
    return {rect.xRight - rect.xLeft, rect.yTop - rect.yBottom};
}

void FrameWindow::runDialog(DialogKind kind) {
    switch (kind) {
        case DialogKind::lighting:
            LightingDialog::run(this, viewer_);
            break;
        case DialogKind::zoomPan:
            // Show all turns the scene as a pass does: never during one.
            ZoomPanDialog::run(this, viewer_.scene, [this] { showWholeScene(viewer_.scene); });
            break;
        case DialogKind::options:
            OptionsDialog::run(this, viewer_);
            // The dialog can change the preferences, but the view keeps its own mouse setting, so
            // it is handed over again once the dialog returns.
            view_->setClassicMouse(viewer_.preferences.classicMouse);
            break;
        case DialogKind::productInformation:
            ProductInfoDialog::run(this);
            break;
    }
}

// Does nothing when no help window was set or the command has no page.
void FrameWindow::showHelp(int command) {
    const std::optional<HelpPage> page = helpPageForCommand(command);
    if (help_ != nullptr && page) help_->showHelpPage(*page);
}

std::string FrameWindow::chooseModelFile() { return files_->chooseModelFile(); }

// The tooltip and file path come from viewer_.modelPath, not from the title, so the caller must
// have stored the new path there first.
void FrameWindow::setFrameTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
    const QString path = QString::fromStdString(viewer_.modelPath);
    view_->setToolTip(path);
    setWindowFilePath(path);
}

// Clears the tooltip and file path as well, so the window no longer names a model it does not
// show.
void FrameWindow::showTitleWithoutModel() {
    setWindowTitle(QString::fromStdString(titleText()));
    view_->setToolTip({});
    setWindowFilePath({});
}

bool FrameWindow::loadBusy() { return loader_.busy(); }

bool FrameWindow::startLoad(const std::string& path) { return files_->startLoad(path); }

void FrameWindow::requestClose() { close(); }

void FrameWindow::quitWithoutQuestion() {
    // The command saw no load running; one started since still gets the question.
    if (loadPending() || loader_.busy()) {
        close();
        return;
    }
    closeWithoutQuestion();
}

void FrameWindow::reloadModel() { files_->reloadModel(); }

// Reads the mode from the scene, so it must run after the mode was changed. The two words written
// are the ones restoreFramingPreference hands to parseFraming at the next start.
void FrameWindow::framingChanged() {
    const bool origin = originFramed(viewer_.scene);
    if (QAction* framing = commandAction(kCmdOriginFraming)) framing->setChecked(origin);
    QSettings().setValue(kFramingKey, origin ? "origin" : "centre");
}

// A click on a checkable action flips that action's check alone, so both entries are set from the
// preference to leave exactly one checked.
void FrameWindow::showUpAxis() {
    const UpAxis up = viewer_.preferences.upAxis;
    if (QAction* action = commandAction(kCmdUpAxisZ)) action->setChecked(up == UpAxis::z);
    if (QAction* action = commandAction(kCmdUpAxisY)) action->setChecked(up == UpAxis::y);
    view_->setUpAxis(up);
}

// Storing happens here and not in showUpAxis, which the constructor also calls; starting the
// program therefore does not write the preferences back.
void FrameWindow::upAxisChanged() {
    showUpAxis();
    storeViewerPreferences(viewer_.preferences);
}

void FrameWindow::closeWithoutQuestion() {
    // Must be set before close(), which delivers closeEvent at once and would otherwise ask.
    quitConfirmed_ = true;
    close();
}

void FrameWindow::showFileNote(const QString& text) {
    QLabel* field = fileNoteField();
    field->setText(text);
    // The tooltip keeps the whole text readable when it is longer than the field, as a picture's
    // path often is.
    field->setToolTip(text);
}

void FrameWindow::clearRecentModels() { files_->clearRecentModels(); }

void FrameWindow::dragEnterEvent(QDragEnterEvent* event) { files_->dragEnter(*event); }

void FrameWindow::dropEvent(QDropEvent* event) { files_->drop(*event); }

void FrameWindow::savePicture() {
    // Both checks are needed: loadPending also covers a command line file still waiting for its
    // turn and a load whose end was not handled yet, when the loader may be idle.
    if (loadPending() || loader_.busy()) {
        showFileNote(tr("A file is still being read; save the picture when it is shown"));
        return;
    }
    const auto [width, height] = viewSize();
    // A view squeezed to nothing would give a zero size, so each side is at least 1 pixel. No size
    // back means the user cancelled.
    const std::optional<QSize> size = askPictureSize(this, QSize(std::max(width, 1), std::max(height, 1)));
    if (!size) return;
    // completeBaseName drops only the last suffix: part.v2.stl suggests part.v2.png.
    const QString name =
        viewer_.modelPath.empty()
            ? QStringLiteral("picture.png")
            : QFileInfo(QString::fromStdString(viewer_.modelPath)).completeBaseName() + ".png";
    // The suggestion points to the model's own folder; without a model it is the bare file name.
    const QString folder = viewer_.modelPath.empty()
                               ? QString()
                               : QFileInfo(QString::fromStdString(viewer_.modelPath)).absolutePath() + '/';
    const QString path = choosePictureFile(this, folder + name);
    if (path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    // The namespace is spelled out because the plain name would find this member function, which
    // takes no arguments.
    const bool saved = prismet::savePicture(viewer_.scene, path, *size, &error, pictureMarks());
    // Override cursors are stacked, so each set needs one restore; doing it before the warning
    // also gives the message box a normal cursor.
    QApplication::restoreOverrideCursor();
    if (saved) {
        showFileNote(tr("Picture saved as %1").arg(path));
    } else {
        QMessageBox::warning(this, QString::fromStdString(titleText()), error);
    }
}

void FrameWindow::toggleMarksInPictures() {
    marksInPictures_ = !marksInPictures_;
    if (QAction* action = commandAction(kCmdMarksInPictures)) action->setChecked(marksInPictures_);
}

// Empty unless the option is on and measuring is active, so points of a measurement that was left
// do not appear in pictures. Both savePicture and copyPicture draw what this returns.
std::vector<Vec3d> FrameWindow::pictureMarks() const {
    std::vector<Vec3d> points;
    if (!marksInPictures_ || !measure_->active()) return points;
    for (const MeasurePoint& p : measure_->tool().points()) points.push_back(p.point);
    return points;
}

// Unlike savePicture it asks for no size and renders at the view's own, again at least 1 by 1
// pixel.
void FrameWindow::copyPicture() {
    if (loadPending() || loader_.busy()) {
        showFileNote(tr("A file is still being read; copy the picture when it is shown"));
        return;
    }
    const auto [width, height] = viewSize();
    QString error;
    const QImage image =
        renderPicture(viewer_.scene, QSize(std::max(width, 1), std::max(height, 1)), &error, pictureMarks());
    // A null image is how a failed rendering shows; returning here leaves the clipboard as it was.
    if (image.isNull()) {
        QMessageBox::warning(this, QString::fromStdString(titleText()), error);
        return;
    }
    QGuiApplication::clipboard()->setImage(image);
    showFileNote(tr("Picture copied"));
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    if (!quitConfirmed_) {
        CentredMessageBox box(QMessageBox::Question, QString::fromStdString(titleText()), tr(kQuitQuestion),
                              QMessageBox::Yes | QMessageBox::No, this);
        box.setWindowModality(Qt::ApplicationModal);
        // A No leaves the flag false, so the next attempt asks again; after a Yes, any further
        // close event passes without a second question.
        quitConfirmed_ = box.exec() == QMessageBox::Yes;
    }
    if (!quitConfirmed_) {
        event->ignore();
        return;
    }
    event->accept();
    // Asks the application to quit explicitly, since another open window, such as the help window,
    // could otherwise keep it running after this one closed.
    QCoreApplication::quit();
}

}  // namespace prismet
