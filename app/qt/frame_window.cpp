// The frame window's layout, commands, loads and quit question.
#include "app/qt/frame_window.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QSettings>
#include <QStatusBar>

#include "app/error_report.h"
#include "app/help_pages.h"
#include "app/menu_table.h"
#include "app/qt/dialogs/help_window.h"
#include "app/qt/dialogs/lighting_dialog.h"
#include "app/qt/dialogs/options_dialog.h"
#include "app/qt/dialogs/product_info_dialog.h"
#include "app/qt/dialogs/program_resources.h"
#include "app/qt/dialogs/zoom_pan_dialog.h"
#include "app/qt/main_menu.h"
#include "app/zoom_pan_logic.h"
#include "scene/framing.h"

namespace prismet {

namespace {
// Each status field is wide enough for its longest text ("0.250 40.0K tps").
constexpr int kStatusFieldChars = 20;
// The size before any placement was saved.
constexpr QSize kDefaultSize{800, 600};
// The framing is a preference of the user's beyond the settings block.
constexpr const char* kFramingKey = "view/framing";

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
    buildStatusBar();
    resize(kDefaultSize);
    if (QAction* framing = commandAction(kCmdOriginFraming)) {
        framing->setCheckable(true);
        framing->setChecked(originFramed(viewer_.scene));
    }
}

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

QAction* FrameWindow::commandAction(int command) const { return findCommandAction(menuBar(), command); }

void FrameWindow::runMenuCommand(int command) { runCommand(viewer_, command, *this); }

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
            break;
        case DialogKind::productInformation:
            ProductInfoDialog::run(this, viewer_.settings);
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

void FrameWindow::setFrameTitle(const std::string& title) { setWindowTitle(QString::fromStdString(title)); }

bool FrameWindow::loadBusy() { return loader_.busy(); }

bool FrameWindow::startLoad(const std::string& path) {
    const bool started = loader_.start(
        path, [this] { QMetaObject::invokeMethod(this, &FrameWindow::onLoadDone, Qt::QueuedConnection); });
    if (started) ++loadsInFlight_;
    return started;
}

void FrameWindow::requestClose() { close(); }

void FrameWindow::framingChanged() {
    const bool origin = originFramed(viewer_.scene);
    if (QAction* framing = commandAction(kCmdOriginFraming)) framing->setChecked(origin);
    QSettings().setValue(kFramingKey, origin ? "origin" : "centre");
}

void FrameWindow::closeWithoutQuestion() {
    quitConfirmed_ = true;
    close();
}

void FrameWindow::onLoadDone() {
    --loadsInFlight_;
    {
        Scene& scene = viewer_.scene;
        const std::lock_guard lock(scene.mutex);
        requestCentreFit(scene.framing, scene.view);
    }
    viewer_.scene.pendingRedraws = 1;
    redraw_.post();
    if (supportToOpen_) {
        const QString support = *supportToOpen_;
        supportToOpen_.reset();
        openModelFile(viewer_, kCmdReadSupport, support.toStdString(), *this);
    }
    Q_EMIT loadDone();
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    if (!quitConfirmed_) {
        QMessageBox box(QMessageBox::Question, QString::fromStdString(titleText()), tr(kQuitQuestion),
                        QMessageBox::Yes | QMessageBox::No);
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
