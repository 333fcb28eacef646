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
#include "render/pending_redraws.h"
#include "scene/framing.h"

namespace prismet {

namespace {
// Each status field is wide enough for its longest text ("0.250 40.0K tps").
constexpr int kStatusFieldChars = 20;
// The size before any placement was saved.
constexpr QSize kDefaultSize{800, 600};
// The framing is a preference of the user's beyond the settings block.
constexpr const char* kFramingKey = "view/framing";

bool originFramed() {
    const std::lock_guard lock(viewStateMutex);
    return framingState.mode == Framing::origin;
}
}  // namespace

void restoreFramingPreference() {
    const QSettings preferences;
    Framing mode = Framing::centre;
    if (!parseFraming(preferences.value(kFramingKey, "centre").toString().toStdString(), mode)) {
        mode = Framing::centre;
    }
    const std::lock_guard lock(viewStateMutex);
    framingState.mode = mode;
    requestCentreFit();
}

FrameWindow::FrameWindow(RedrawEvent& redraw, LoadThread& loader, QWidget* parent)
    : QMainWindow(parent), redraw_(redraw), loader_(loader), view_(new ViewWindow(redraw, this)) {
    setCentralWidget(view_);
    setWindowIcon(programIcon());
    buildMainMenu(menuBar(), [this](int command) { runMenuCommand(command); });
    buildStatusBar();
    resize(kDefaultSize);
    if (QAction* framing = commandAction(kCmdOriginFraming)) {
        framing->setCheckable(true);
        framing->setChecked(originFramed());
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

void FrameWindow::runMenuCommand(int command) { runCommand(command, *this); }

void FrameWindow::openFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    if (files.size() > 1) supportToOpen_ = files.at(1);
    if (!openModelFile(kCmdReadStl, files.at(0).toStdString(), *this)) supportToOpen_.reset();
}

void FrameWindow::setScrollPositions(int turnAngle, int tiltAngle) {
    view_->setScrollPositions(turnAngle, tiltAngle);
}

void FrameWindow::requestRedraw() { redraw_.post(); }

void FrameWindow::runDialog(DialogKind kind) {
    switch (kind) {
        case DialogKind::lighting:
            LightingDialog::run(this);
            break;
        case DialogKind::zoomPan:
            // Show all turns the scene as a pass does: never during one.
            ZoomPanDialog::run(this, [] { showWholeScene(); });
            break;
        case DialogKind::options:
            OptionsDialog::run(this);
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
    QFileDialog dialog(this, QString::fromUtf8(kFileDialogTitle));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // Both cases: files written on other systems often keep upper-case names.
    dialog.setNameFilters({QStringLiteral("Models (*.stl *.STL *.obj *.OBJ *.3mf *.3MF)"),
                           QStringLiteral("STL files (*.stl *.STL)"),
                           QStringLiteral("OBJ files (*.obj *.OBJ)"),
                           QStringLiteral("3MF packages (*.3mf *.3MF)"), QStringLiteral("All files (*)")});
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
    const bool origin = originFramed();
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
        const std::lock_guard lock(viewStateMutex);
        requestCentreFit();
    }
    pendingRedraws = 1;
    redraw_.post();
    if (supportToOpen_) {
        const QString support = *supportToOpen_;
        supportToOpen_.reset();
        openModelFile(kCmdReadSupport, support.toStdString(), *this);
    }
    Q_EMIT loadDone();
}

void FrameWindow::closeEvent(QCloseEvent* event) {
    if (!quitConfirmed_) {
        QMessageBox box(QMessageBox::Question, QString::fromStdString(titleText()),
                        QString::fromUtf8(kQuitQuestion), QMessageBox::Yes | QMessageBox::No);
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
