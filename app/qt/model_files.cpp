// Opening, reloading and remembering model files, and the end of their loads.
#include "app/qt/model_files.h"

#include <QCoreApplication>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMimeData>
#include <array>

#include "app/commands.h"
#include "app/files_after_load.h"
#include "app/first_view.h"
#include "app/menu_table.h"
#include "app/qt/drop_input.h"
#include "app/qt/facts_dock.h"
#include "app/qt/frame_window.h"
#include "app/qt/model_reload.h"
#include "app/qt/recent_menu.h"
#include "app/viewer.h"
#include "app/zoom_pan_logic.h"
#include "platform/redraw_event.h"
#include "scene/framing.h"
#include "session/load_thread.h"

namespace prismet {

namespace {
// The texts of the files stand in the frame window's translation context,
// beside the window's other status notes.
constexpr const char* kContext = "prismet::FrameWindow";
// QT_TRANSLATE_NOOP only marks a literal for the translators and leaves it in English; text()
// looks it up when the dialog is built. The dialog lists the filters in this order.
constexpr std::array kFileFilters = {
    // Both cases: files written on other systems often keep upper-case names.
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "Models (*.stl *.STL *.obj *.OBJ *.3mf *.3MF)"),
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "STL files (*.stl *.STL)"),
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "OBJ files (*.obj *.OBJ)"),
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "3MF packages (*.3mf *.3MF)"),
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "All files (*)"),
};
constexpr const char* kDeletedNote =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "%1 was deleted; the view shows it as it was");
constexpr const char* kReadAgainNote = QT_TRANSLATE_NOOP("prismet::FrameWindow", "%1 was read again");
constexpr const char* kChangedOnDiskNote =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "%1 changed on disk and was read again");
constexpr const char* kStillReadingNote =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "A file is still being read; try again when it is shown");
constexpr const char* kRecentGoneNote =
    QT_TRANSLATE_NOOP("prismet::FrameWindow", "%1 is no longer there and was taken off the recent list");

// kContext has to equal the context named in the macros above, or the lookup finds nothing and the
// English text is shown.
QString text(const char* english) { return QCoreApplication::translate(kContext, english); }

QString absolutePath(const QString& path) { return QFileInfo(path).absoluteFilePath(); }
}  // namespace

ModelFiles::ModelFiles(FrameWindow& window, Viewer& viewer, RedrawEvent& redraw, LoadThread& loader)
    : QObject(&window), window_(window), viewer_(viewer), redraw_(redraw), loader_(loader) {
    // Without a recent submenu in the menu bar recent_ stays null, which is why its later uses
    // test it.
    if (QAction* recent = window_.commandAction(kCmdRecentMenu);
        recent != nullptr && recent->menu() != nullptr) {
        recent_ = new RecentMenu(recent->menu(), this);
        connect(recent_, &RecentMenu::chosen, this, &ModelFiles::openRecent);
    }
    reload_ = new ModelReload(this);
    connect(reload_, &ModelReload::reloadWanted, this, [this] {
        // False means that a load stood in the way, so the change seen on disk is kept for another
        // try rather than lost.
        if (!reloadWatchedFiles(false)) reload_->tryLater();
    });
    connect(reload_, &ModelReload::deleted, this, [this](const QString& path) {
        window_.showFileNote(text(kDeletedNote).arg(QFileInfo(path).fileName()));
    });
}

void ModelFiles::openFiles(const QStringList& files) {
    if (files.isEmpty()) return;
    // Files after the second are ignored. The support is stored before the model's load starts, so
    // loadPending() stays true across the gap between the two loads.
    if (files.size() > 1) supportToOpen_ = files.at(1);
    // If the model's load does not start, no onLoadDone() will come to take the support, and
    // loadPending() would remain true for good. So it is dropped here.
    if (!openModelFile(viewer_, kCmdReadStl, files.at(0).toStdString(), window_)) supportToOpen_.reset();
}

std::string ModelFiles::chooseModelFile() {
    QFileDialog dialog(&window_, text(kFileDialogTitle));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    QStringList filters;
    for (const char* filter : kFileFilters) filters << text(filter);
    dialog.setNameFilters(filters);
    if (!lastChosenPath_.isEmpty()) dialog.setDirectory(QFileInfo(lastChosenPath_).absolutePath());
    // An empty result stands for a cancelled dialog, and lastChosenPath_ then keeps its former
    // value.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
    lastChosenPath_ = dialog.selectedFiles().constFirst();
    return QFileInfo(lastChosenPath_).absoluteFilePath().toStdString();
}

bool ModelFiles::startLoad(const std::string& path) {
    // The command has lowered the count to the slot this load fills first:
    // 0 for a model, 1 for a support.
    const int firstSlot = viewer_.scene.solidCount();
    const bool started = loader_.start(path, [this] {
        // The status is read in the loader's callback and travels by value with the queued call,
        // so onLoadDone() gets the status of this load even if another has started since.
        const LoadStatus status = loader_.lastStatus();
        QMetaObject::invokeMethod(
            this, [this, status] { onLoadDone(status); }, Qt::QueuedConnection);
    });
    if (started) {
        // Counted only for a load that started, as only such a load is counted down in
        // onLoadDone(). That call is queued and has to wait for the event loop, so it cannot run
        // before the fields below are set.
        ++loadsInFlight_;
        loadingPath_ = QString::fromStdString(path);
        loadingSupport_ = firstSlot > 0;
        // A support or a reload leaves modelBrowsed_ alone: a model reached with PageDown and then
        // reloaded still counts as browsed.
        if (!loadingSupport_ && !reloading_) modelBrowsed_ = browsing_;
        window_.factsDock()->loadStarted(loader_.lastSerial(), firstSlot, QString::fromStdString(path));
    }
    return started;
}

void ModelFiles::reloadModel() {
    // With nothing watched this returns silently; a load in progress is reported in the status
    // bar.
    if (reload_->watched().isEmpty() || !loadAllowedOrSay()) return;
    reloadWatchedFiles(true);
}

// Runs on the GUI thread for each load that started, failed ones included. The view is settled
// first, then the redraw is requested, then the lists and notes are updated, and only then does a
// waiting support start, because its startLoad() overwrites loadingPath_ and loadingSupport_,
// which noteLoadEnded() reads.
void ModelFiles::onLoadDone(LoadStatus status) {
    --loadsInFlight_;
    Scene& scene = viewer_.scene;
    if (reloading_) {
        restoreView(scene, keptView_);
        // Once the support is in too: a scene that has outgrown the window
        // would otherwise show nothing but grey.
        if (!supportToOpen_) {
            const auto [width, height] = window_.viewSize();
            if (reloadNeedsRefit(keptPlace_, placeOfScene(scene, width, height))) showWholeScene(scene);
        }
    } else if (loadingSupport_) {
        // The framing is changed directly here, so this branch takes the scene's mutex itself.
        const std::lock_guard lock(scene.mutex);
        requestCentreFit(scene.framing, scene.view);
    } else {
        const ViewAngles angles =
            showOpenedModel(scene, viewer_.preferences.openInLastView, viewer_.preferences.upAxis);
        window_.setScrollPositions(angles.turnAngle, angles.tiltAngle);
    }
    viewer_.scene.pendingRedraws = 1;
    redraw_.post();
    noteLoadEnded(status != LoadStatus::ok);
    if (supportToOpen_) {
        const QString support = *supportToOpen_;
        // Cleared so that the support's own end finds nothing waiting and takes the other branch.
        // reloading_ stays set until then, so the support's load keeps the view too.
        supportToOpen_.reset();
        // A support that does not start brings no further onLoadDone(), so the reload has to end
        // here.
        if (!openModelFile(viewer_, kCmdReadSupport, support.toStdString(), window_)) reloading_ = false;
    } else {
        reloading_ = false;
    }
    // Emitted last, so that listeners see the final state. With a model and a support it comes
    // twice: after the model loadPending() is still true if the support's load has started, and
    // after the support it is false.
    Q_EMIT loadDone();
}

// Gathers what is known about the load, lets filesAfterLoad() decide, and then carries out its
// answer. It has to run before reloading_ is cleared and before another load starts.
void ModelFiles::noteLoadEnded(bool failed) {
    Scene& scene = viewer_.scene;
    FinishedLoad load;
    load.support = loadingSupport_;
    load.failed = failed;
    load.solidCount = scene.solidCount();
    const std::shared_ptr<const Solid> model = scene.solidAt(0);
    // No Solid, an empty slot 0 and a Solid without facets all count as an empty model.
    load.modelEmpty = load.solidCount == 0 || !model || model->facetCount == 0;
    load.browsed = modelBrowsed_;
    load.reloading = reloading_;
    load.reloadAsked = reloadAsked_;
    // Absolute, so that the list still names the files from another folder.
    load.model = absolutePath(QString::fromStdString(viewer_.modelPath)).toStdString();
    load.loaded = absolutePath(loadingPath_).toStdString();
    const int slot = loadingSupport_ ? 1 : 0;
    // The slot is read only if it was filled. When a support fails beside a loaded model,
    // solidCount is 1 and slot is 1, so the notes stay empty.
    if (load.solidCount > slot) {
        if (const std::shared_ptr<const Solid> filled = scene.solidAt(slot))
            load.notes = readerNoteText(*filled);
    }

    const FilesAfterLoad files = filesAfterLoad(load);
    if (files.titleWithoutModel) window_.showTitleWithoutModel();
    if (files.browsingEnds) modelBrowsed_ = false;
    if (files.recent && recent_ != nullptr) recent_->add(*files.recent);
    // An unset list leaves the files watched so far as they are.
    if (files.watch) {
        QStringList watched;
        for (const std::string& path : *files.watch) watched << QString::fromStdString(path);
        reload_->watch(watched);
    }
    // The notes below that take a name give the model's, even when the load that ended was its
    // support's.
    const QString name = QFileInfo(QString::fromStdString(load.model)).fileName();
    switch (files.note) {
        case FileNote::unchanged:
            break;
        case FileNote::readerNotes:
            window_.showFileNote(QString::fromStdString(load.notes));
            break;
        case FileNote::readAgain:
            window_.showFileNote(text(kReadAgainNote).arg(name));
            break;
        case FileNote::changedOnDisk:
            window_.showFileNote(text(kChangedOnDiskNote).arg(name));
            break;
    }
}

bool ModelFiles::reloadWatchedFiles(bool asked) {
    const QStringList files = reload_->watched();
    // Nothing to reload counts as done; false would make the caller try again later.
    if (files.isEmpty()) return true;
    if (!loadCommandAllowed(viewer_, kCmdReadStl, window_) || loadPending()) return false;
    // The view and the scene's place in the window are recorded before openFiles(), since loading
    // replaces the scene they describe. onLoadDone() restores the one and compares the other.
    keptView_ = keepView(viewer_.scene);
    const auto [width, height] = window_.viewSize();
    keptPlace_ = placeOfScene(viewer_.scene, width, height);
    // Both flags must be set before openFiles(): startLoad() reads reloading_ to leave
    // modelBrowsed_ as it is.
    reloading_ = true;
    reloadAsked_ = asked;
    openFiles(files);
    // If no load started, onLoadDone() will not clear the flag, and the next file opened would
    // keep the old view as if it were a reload.
    if (loadsInFlight_ == 0) reloading_ = false;
    return true;
}

void ModelFiles::stopWatchingFiles() { reload_->stop(); }

bool ModelFiles::loadAllowedOrSay() {
    // loadPending() is asked as well because a support may still be waiting between two loads.
    if (loadCommandAllowed(viewer_, kCmdReadStl, window_) && !loadPending()) return true;
    window_.showFileNote(text(kStillReadingNote));
    return false;
}

void ModelFiles::openRecent(const RecentModel& entry) {
    // Checked before the test for a running load, so an entry whose file is gone leaves the list
    // even while another file is being read.
    const std::string missing = missingRecentFile(entry);
    if (!missing.empty()) {
        if (recent_ != nullptr) recent_->remove(entry);
        window_.showFileNote(text(kRecentGoneNote).arg(QString::fromStdString(missing)));
        return;
    }
    if (!loadAllowedOrSay()) return;
    QStringList files{QString::fromStdString(entry.model)};
    if (!entry.support.empty()) files << QString::fromStdString(entry.support);
    openFiles(files);
}

void ModelFiles::clearRecentModels() {
    if (recent_ != nullptr) recent_->clear();
}

void ModelFiles::dragEnter(QDragEnterEvent& event) const {
    // Text is taken too, so that its drop can say why nothing opens.
    if (event.mimeData()->hasUrls() || event.mimeData()->hasText()) event.acceptProposedAction();
}

void ModelFiles::drop(QDropEvent& event) {
    const bool support = (event.modifiers() & Qt::ControlModifier) != 0;
    // Control held during the drop asks for a support. The last argument tells the plan whether a
    // model is already there to add it to.
    const DropPlan plan = planDrop(dropInputFrom(*event.mimeData(), support, viewer_.scene.solidCount() > 0));
    event.acceptProposedAction();
    // A refusal is explained before the test for a running load, so its reason is shown even while
    // a file is being read.
    if (plan.action == DropAction::refuse) {
        window_.showFileNote(dropRefusalText(plan));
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
            // Goes to the support command directly, because openFiles() would open its first file
            // as the model.
            openModelFile(viewer_, kCmdReadSupport, plan.support, window_);
            break;
        // Already handled by the return above; the case only completes the switch.
        case DropAction::refuse:
            break;
    }
}

}  // namespace prismet
