// Watching the open files and reloading them once they have settled.
#include "app/qt/model_reload.h"

#include <QFileInfo>

#include "session/load_message.h"

namespace prismet {

ModelReload::ModelReload(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(kReloadSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, &ModelReload::onSettled);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &ModelReload::onChanged);
    // The folders too: a file that was deleted, or replaced by a rename, is
    // only seen again through its folder.
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &ModelReload::onChanged);
}

ModelReload::~ModelReload() { check_.join(); }

void ModelReload::stop() {
    watch({});
    check_.join();
}

void ModelReload::watch(const QStringList& paths) {
    ++generation_;
    settle_.stop();
    if (!watcher_.files().isEmpty()) watcher_.removePaths(watcher_.files());
    if (!watcher_.directories().isEmpty()) watcher_.removePaths(watcher_.directories());
    paths_ = paths;
    rewatch();
    state_.reset(stamps());
}

std::vector<FileStamp> ModelReload::stamps() const {
    std::vector<FileStamp> now;
    now.reserve(static_cast<std::size_t>(paths_.size()));
    for (const QString& path : paths_) now.push_back(stampOf(path.toStdString()));
    return now;
}

// Editors and slicers often write a new file and rename it over the old one;
// the watcher then forgets the path, so it is added again after every change.
void ModelReload::rewatch() {
    for (const QString& path : paths_) {
        const QFileInfo info(path);
        if (!watcher_.directories().contains(info.absolutePath())) watcher_.addPath(info.absolutePath());
        if (info.exists() && !watcher_.files().contains(path)) watcher_.addPath(path);
    }
}

void ModelReload::onChanged() {
    if (paths_.isEmpty()) return;
    rewatch();
    // A change of another file in the folder lands here too; the settle
    // finds the watched files as they were and does nothing.
    state_.changed(stamps());
    settle_.start();
}

void ModelReload::onSettled() {
    if (check_.busy()) {
        settle_.start();  // the files changed during a check: look again once it is done
        return;
    }
    switch (state_.settled(stamps())) {
        case SettleStep::idle:
            return;
        case SettleStep::wait:
            settle_.start();
            return;
        case SettleStep::deleted:
            for (const QString& path : paths_) {
                if (!QFileInfo::exists(path)) {
                    Q_EMIT deleted(path);
                    break;
                }
            }
            return;
        case SettleStep::check:
            break;
    }
    std::vector<std::string> files;
    for (const QString& path : paths_) files.push_back(path.toStdString());
    const int generation = generation_;
    // The destructor joins the check, so `this` outlives the thread; a
    // queued call to an object deleted since is dropped by Qt.
    const bool started = check_.start(std::move(files), [this, generation](const LoadResult& result) {
        QMetaObject::invokeMethod(
            this, [this, result, generation] { onChecked(result, generation); }, Qt::QueuedConnection);
    });
    if (!started) settle_.start();
}

void ModelReload::onChecked(const LoadResult& result, int generation) {
    if (generation != generation_) return;
    const bool clean = result.status == LoadStatus::ok && !result.problem;
    switch (state_.checked(clean)) {
        case CheckStep::reload:
            Q_EMIT reloadWanted();
            break;
        case CheckStep::retry:
            settle_.start();
            break;
        case CheckStep::report:
            // A file that reads with a note (a partial model) is loaded, and
            // the load shows the note; a refused one keeps the picture.
            if (result.status == LoadStatus::ok) {
                Q_EMIT reloadWanted();
            } else {
                reportLoadResult(result, paths_.value(0).toStdString(), FileNaming::byName);
            }
            break;
        case CheckStep::silent:
            break;
    }
}

void ModelReload::tryLater() {
    const int generation = generation_;
    QTimer::singleShot(kReloadSettleMilliseconds, this, [this, generation] {
        if (generation == generation_) Q_EMIT reloadWanted();
    });
}

}  // namespace prismet
