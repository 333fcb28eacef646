// The frame window's layout, commands, loads and quit question.
#include "app/qt/frame_window.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>

#include "app/first_view.h"
#include "app/help_pages.h"
#include "app/menu_table.h"
#include "app/qt/dialogs/help_window.h"
#include "app/qt/dialogs/lighting_dialog.h"
#include "app/qt/dialogs/options_dialog.h"
#include "app/qt/dialogs/product_info_dialog.h"
#include "app/qt/dialogs/program_resources.h"
#include "app/qt/dialogs/zoom_pan_dialog.h"
#include "app/qt/drop_input.h"
#include "app/qt/facts_dock.h"
#include "app/qt/main_menu.h"
#include "app/qt/model_reload.h"
#include "app/qt/picture_commands.h"
#include "app/qt/qt_message_service.h"
#include "app/qt/recent_menu.h"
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

bool originFramed(Scene& scene) {
    const std::lock_guard lock(scene.mutex);
    return scene.framing.mode == Framing::origin;
}
}  // namespace

void restoreFramingPreference(Scene& scene) {
    const QSettings preferences;
    Framing mode = Framing::centre;
    if (!parseFraming(preferences.value(kFramingKey, "centre").toString().toStdString(), mode)) {
        mode = Framing::centre;
    }
    const std::lock_guard lock(scene.mutex);
    scene.framing.mode = mode;
    requestCentreFit(scene.framing, scene.view);
}

FrameWindow::FrameWindow(Viewer& viewer, RedrawEvent& redraw, LoadThread& loader, QWidget* parent)
    : QMainWindow(parent),
      redraw_(redraw),
      viewer_(viewer),
      loader_(loader),
      view_(new ViewWindow(viewer.scene, redraw, this)) {
    setCentralWidget(view_);
    setWindowIcon(programIcon());
    buildMainMenu(menuBar(), [this](int command) { runMenuCommand(command); });
    addKeyCommands(this, [this](int command) { runMenuCommand(command); });
    buildStatusBar();
    buildFileServices();
    resize(kDefaultSize);
    view_->setClassicMouse(viewer_.preferences.classicMouse);
    if (QAction* framing = commandAction(kCmdOriginFraming)) {
        framing->setCheckable(true);
        framing->setChecked(originFramed(viewer_.scene));
    }
    buildFactsDock();
}

void FrameWindow::buildFactsDock() {
    facts_ = new FactsDock(this);
    addDockWidget(Qt::RightDockWidgetArea, facts_);
    // The session joins the load thread before the windows go, so the panel
    // outlives every call of this handler; the queued call runs on the GUI.
    FactsDock* dock = facts_;
    loader_.setFactsHandler([dock](LoadedFacts facts) {
        QMetaObject::invokeMethod(
            dock, [dock, facts = std::move(facts)] { dock->showFacts(facts); }, Qt::QueuedConnection);
    });
    if (QAction* action = commandAction(kCmdModelFacts)) action->setCheckable(true);
    connect(facts_, &FactsDock::closedByUser, this, [this] { showModelFacts(false); });
    // Only read: writing the same value back would rewrite the settings file
    // at every start.
    setModelFactsShown(QSettings().value(kModelFactsKey, false).toBool());
}

void FrameWindow::setModelFactsShown(bool shown) {
    facts_->setVisible(shown);
    if (QAction* action = commandAction(kCmdModelFacts)) action->setChecked(shown);
    fitFactsDock();
}

void FrameWindow::fitFactsDock() {
    if (facts_->isHidden()) return;
    resizeDocks({facts_}, {facts_->preferredWidth(width())}, Qt::Horizontal);
}

void FrameWindow::showModelFacts(bool shown) {
    setModelFactsShown(shown);
    QSettings().setValue(kModelFactsKey, shown);
}

void FrameWindow::toggleModelFacts() { showModelFacts(facts_->isHidden()); }

bool FrameWindow::factsPending() const { return facts_->pending(); }

void FrameWindow::buildStatusBar() {
    QStatusBar* bar = statusBar();
    bar->setSizeGripEnabled(false);
    for (std::size_t i = 0; i < fields_.size(); ++i) {
        auto* label = new QLabel(bar);
        label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
        label->setMinimumWidth(label->fontMetrics().averageCharWidth() * kStatusFieldChars);
        label->setObjectName(QStringLiteral("statusField%1").arg(i));
        bar->addWidget(label);
        fields_[i] = label;
    }
}

void FrameWindow::buildFileServices() {
    setAcceptDrops(true);
    if (QAction* recent = commandAction(kCmdRecentMenu); recent != nullptr && recent->menu() != nullptr) {
        recent_ = new RecentMenu(recent->menu(), this);
        connect(recent_, &RecentMenu::chosen, this, &FrameWindow::openRecent);
    }
    reload_ = new ModelReload(this);
    connect(reload_, &ModelReload::reloadWanted, this, [this] {
        if (!reloadWatchedFiles(false)) reload_->tryLater();
    });
    connect(reload_, &ModelReload::deleted, this, [this](const QString& path) {
        showFileNote(tr("%1 was deleted; the view shows it as it was").arg(QFileInfo(path).fileName()));
    });
}

QAction* FrameWindow::commandAction(int command) const { return findCommandAction(menuBar(), command); }

void FrameWindow::runMenuCommand(int command) {
    browsing_ = command == kCmdNextModel || command == kCmdPreviousModel;
    runCommand(viewer_, command, *this);
    browsing_ = false;
}

void FrameWindow::openFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (files.size() > 1) supportToOpen_ = files.at(1);
    if (!openModelFile(viewer_, kCmdReadStl, files.at(0).toStdString(), *this)) supportToOpen_.reset();
}

void FrameWindow::setScrollPositions(int turnAngle, int tiltAngle) {
    view_->setScrollPositions(turnAngle, tiltAngle);
}

void FrameWindow::requestRedraw() { redraw_.post(); }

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
            view_->setClassicMouse(viewer_.preferences.classicMouse);
            break;
        case DialogKind::productInformation:
            ProductInfoDialog::run(this);
            break;
    }
}

void FrameWindow::showHelp(int command) {
    const std::optional<HelpPage> page = helpPageForCommand(command);
    if (help_ != nullptr && page) help_->showHelpPage(*page);
}

std::string FrameWindow::chooseModelFile() {
    QFileDialog dialog(this, tr(kFileDialogTitle));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Both cases: files written on other systems often keep upper-case names.
    dialog.setNameFilters({tr("Models (*.stl *.STL *.obj *.OBJ *.3mf *.3MF)"), tr("STL files (*.stl *.STL)"),
                           tr("OBJ files (*.obj *.OBJ)"), tr("3MF packages (*.3mf *.3MF)"),
                           tr("All files (*)")});
    if (!lastChosenPath_.isEmpty()) dialog.setDirectory(QFileInfo(lastChosenPath_).absolutePath());
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    lastChosenPath_ = dialog.selectedFiles().constFirst();
    return QFileInfo(lastChosenPath_).absoluteFilePath().toStdString();
}

void FrameWindow::setFrameTitle(const std::string& title) {
    setWindowTitle(QString::fromStdString(title));
    const QString path = QString::fromStdString(viewer_.modelPath);
    view_->setToolTip(path);
    setWindowFilePath(path);
}

void FrameWindow::showTitleWithoutModel() {
    setWindowTitle(QString::fromStdString(titleText()));
    view_->setToolTip({});
    setWindowFilePath({});
}

bool FrameWindow::loadBusy() { return loader_.busy(); }

bool FrameWindow::startLoad(const std::string& path) {
    // The command has lowered the count to the slot this load fills first:
    // 0 for a model, 1 for a support.
    const int firstSlot = viewer_.scene.solidCount();
    const bool started = loader_.start(path, [this] {
        const LoadStatus status = loader_.lastStatus();
        QMetaObject::invokeMethod(
            this, [this, status] { onLoadDone(status); }, Qt::QueuedConnection);
    });
    if (started) {
        ++loadsInFlight_;
        loadingPath_ = QString::fromStdString(path);
        loadingSupport_ = firstSlot > 0;
        if (!loadingSupport_ && !reloading_) modelBrowsed_ = browsing_;
        facts_->loadStarted(loader_.lastSerial(), firstSlot, QString::fromStdString(path));
    }
    return started;
}

void FrameWindow::requestClose() { close(); }

void FrameWindow::quitWithoutQuestion() {
    // The command saw no load running; one started since still gets the question.
    if (loadPending() || loader_.busy()) {
        close();
        return;
    }
    closeWithoutQuestion();
}

void FrameWindow::reloadModel() {
    if (reload_->watched().isEmpty() || !loadAllowedOrSay()) return;
    reloadWatchedFiles(true);
}

void FrameWindow::framingChanged() {
    const bool origin = originFramed(viewer_.scene);
    if (QAction* framing = commandAction(kCmdOriginFraming)) framing->setChecked(origin);
    QSettings().setValue(kFramingKey, origin ? "origin" : "centre");
}

void FrameWindow::closeWithoutQuestion() {
    quitConfirmed_ = true;
    close();
}

void FrameWindow::onLoadDone(LoadStatus status) {
    --loadsInFlight_;
    Scene& scene = viewer_.scene;
    if (reloading_) {
        restoreView(scene, keptView_);
        // Once the support is in too: a scene that has outgrown the window
        // would otherwise show nothing but grey.
        if (!supportToOpen_) {
            const auto [width, height] = viewSize();
            if (reloadNeedsRefit(keptPlace_, placeOfScene(scene, width, height))) showWholeScene(scene);
        }
    } else if (loadingSupport_) {
        const std::lock_guard lock(scene.mutex);
        requestCentreFit(scene.framing, scene.view);
    } else {
        const ViewAngles angles = showOpenedModel(scene, viewer_.preferences.openInLastView);
        setScrollPositions(angles.turnAngle, angles.tiltAngle);
    }
    viewer_.scene.pendingRedraws = 1;
    redraw_.post();
    noteLoadEnded(status != LoadStatus::ok);
    if (supportToOpen_) {
        const QString support = *supportToOpen_;
        supportToOpen_.reset();
        if (!openModelFile(viewer_, kCmdReadSupport, support.toStdString(), *this)) reloading_ = false;
    } else {
        reloading_ = false;
    }
    Q_EMIT loadDone();
}

void FrameWindow::noteLoadEnded(bool failed) {
    const int count = viewer_.scene.solidCount();
    // Absolute, so that the list still names the files from another folder.
    const QString model = QFileInfo(QString::fromStdString(viewer_.modelPath)).absoluteFilePath();
    if (!loadingSupport_) {
        supportPath_.clear();
        // The models the title named were discarded for this one, which did
        // not load: the empty view belongs to no file.
        const std::shared_ptr<const Solid> loaded = viewer_.scene.solidAt(0);
        if (failed && (count == 0 || !loaded || loaded->facetCount == 0)) showTitleWithoutModel();
        if (count == 0) {
            reload_->watch({});
            return;
        }
        // A file that did not read (its slot may still count) stays off the list.
        if (recent_ != nullptr && !modelBrowsed_ && !failed) recent_->add({model.toStdString(), {}});
        reload_->watch({model});
        if (reloading_) {
            const QString name = QFileInfo(model).fileName();
            showFileNote(reloadAsked_ ? tr("%1 was read again").arg(name)
                                      : tr("%1 changed on disk and was read again").arg(name));
        } else {
            showFileNote(loaded ? readerNotes(*loaded) : QString());
        }
        return;
    }
    if (count < 2) return;
    const std::shared_ptr<const Solid> support = viewer_.scene.solidAt(1);
    if (const QString notes = support ? readerNotes(*support) : QString(); !notes.isEmpty())
        showFileNote(notes);
    supportPath_ = QFileInfo(loadingPath_).absoluteFilePath();
    if (!failed) {
        modelBrowsed_ = false;  // a support chosen for it makes the model one the user opened
        if (recent_ != nullptr) recent_->add({model.toStdString(), supportPath_.toStdString()});
    }
    reload_->watch({model, supportPath_});
}

bool FrameWindow::reloadWatchedFiles(bool asked) {
    const QStringList files = reload_->watched();
    if (files.isEmpty()) return true;
    if (!loadCommandAllowed(viewer_, kCmdReadStl, *this) || loadPending()) return false;
    keptView_ = keepView(viewer_.scene);
    const auto [width, height] = viewSize();
    keptPlace_ = placeOfScene(viewer_.scene, width, height);
    reloading_ = true;
    reloadAsked_ = asked;
    openFiles(files);
    if (loadsInFlight_ == 0) reloading_ = false;
    return true;
}

void FrameWindow::stopWatchingFiles() { reload_->stop(); }

QString FrameWindow::readerNotes(const Solid& solid) {
    if (solid.warnings.empty()) return {};
    QStringList notes;
    for (const std::string& warning : solid.warnings) notes << QString::fromStdString(warning);
    return QFileInfo(QString::fromStdString(solid.sourcePath)).fileName() + QStringLiteral(": ") +
           notes.join(QStringLiteral("; "));
}

void FrameWindow::showFileNote(const QString& text) {
    QLabel* field = fileNoteField();
    field->setText(text);
    field->setToolTip(text);
}

bool FrameWindow::loadAllowedOrSay() {
    if (loadCommandAllowed(viewer_, kCmdReadStl, *this) && !loadPending()) return true;
    showFileNote(tr("A file is still being read; try again when it is shown"));
    return false;
}

void FrameWindow::openRecent(const RecentModel& entry) {
    const std::string missing = missingRecentFile(entry);
    if (!missing.empty()) {
        if (recent_ != nullptr) recent_->remove(entry);
        showFileNote(tr("%1 is no longer there and was taken off the recent list")
                         .arg(QString::fromStdString(missing)));
        return;
    }
    if (!loadAllowedOrSay()) return;
    QStringList files{QString::fromStdString(entry.model)};
    if (!entry.support.empty()) files << QString::fromStdString(entry.support);
    openFiles(files);
}

void FrameWindow::clearRecentModels() {
    if (recent_ != nullptr) recent_->clear();
}

void FrameWindow::dragEnterEvent(QDragEnterEvent* event) {
    // Text is taken too, so that its drop can say why nothing opens.
    if (event->mimeData()->hasUrls() || event->mimeData()->hasText()) event->acceptProposedAction();
}

void FrameWindow::dropEvent(QDropEvent* event) {
    const bool support = (event->modifiers() & Qt::ControlModifier) != 0;
    const DropPlan plan =
        planDrop(dropInputFrom(*event->mimeData(), support, viewer_.scene.solidCount() > 0));
    event->acceptProposedAction();
    if (plan.action == DropAction::refuse) {
        showFileNote(dropRefusalText(plan));
        return;
    }
    if (!loadAllowedOrSay()) return;
    switch (plan.action) {
        case DropAction::openModel:
            openFiles({QString::fromStdString(plan.model)});
            break;
        case DropAction::openModelAndSupport:
            openFiles({QString::fromStdString(plan.model), QString::fromStdString(plan.support)});
            break;
        case DropAction::openSupport:
            openModelFile(viewer_, kCmdReadSupport, plan.support, *this);
            break;
        case DropAction::refuse:
            break;
    }
}

void FrameWindow::savePicture() {
    if (loadPending() || loader_.busy()) {
        showFileNote(tr("A file is still being read; save the picture when it is shown"));
        return;
    }
    const auto [width, height] = viewSize();
    const std::optional<QSize> size = askPictureSize(this, QSize(std::max(width, 1), std::max(height, 1)));
    if (!size) return;
    const QString name =
        viewer_.modelPath.empty()
            ? QStringLiteral("picture.png")
            : QFileInfo(QString::fromStdString(viewer_.modelPath)).completeBaseName() + ".png";
    const QString folder = viewer_.modelPath.empty()
                               ? QString()
                               : QFileInfo(QString::fromStdString(viewer_.modelPath)).absolutePath() + '/';
    const QString path = choosePictureFile(this, folder + name);
    if (path.isEmpty()) return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QString error;
    const bool saved = prismet::savePicture(viewer_.scene, path, *size, &error);
    QApplication::restoreOverrideCursor();
    if (saved) {
        showFileNote(tr("Picture saved as %1").arg(path));
    } else {
        QMessageBox::warning(this, QString::fromStdString(titleText()), error);
    }
}

void FrameWindow::copyPicture() {
    if (loadPending() || loader_.busy()) {
        showFileNote(tr("A file is still being read; copy the picture when it is shown"));
        return;
    }
    const auto [width, height] = viewSize();
    QString error;
    const QImage image = renderPicture(viewer_.scene, QSize(std::max(width, 1), std::max(height, 1)), &error);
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
        quitConfirmed_ = box.exec() == QMessageBox::Yes;
    }
    if (!quitConfirmed_) {
        event->ignore();
        return;
    }
    event->accept();
    QCoreApplication::quit();
}

}  // namespace prismet
