// Reload on change: watches the open model and support files, waits until a
// writer has finished with them, reads them once quietly and only then asks
// the frame window to load them again. A file that stays unreadable gets one
// message; a deleted one a status note.
#pragma once

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <vector>

#include "session/file_check.h"
#include "session/reload_settle.h"

namespace prismet {

// How long the files must keep their size and time before they are read.
inline constexpr int kReloadSettleMilliseconds = 500;

class ModelReload final : public QObject {
    Q_OBJECT

public:
    explicit ModelReload(QObject* parent = nullptr);
    ~ModelReload() override;
    ModelReload(const ModelReload&) = delete;
    ModelReload& operator=(const ModelReload&) = delete;

    // Watches these files (the model, then its support) as they are now; an
    // empty list stops watching. A check of the files watched before is dropped.
    void watch(const QStringList& paths);
    const QStringList& watched() const { return paths_; }
    // Stops watching and waits for a running check: the check reads with the
    // normal table, so shutdown calls this before freeing it.
    void stop();
    // The reload could not start (a load was running): ask again a little later.
    void tryLater();
    // True while a change waits to settle or its check runs.
    bool busy() const { return state_.pending() || check_.busy(); }

Q_SIGNALS:
    // The watched files have settled and read cleanly: load them again.
    void reloadWanted();
    // A watched file is gone; the picture stays as it is.
    void deleted(const QString& path);

private:
    void onChanged();
    void onSettled();
    void onChecked(const LoadResult& result, int generation);
    std::vector<FileStamp> stamps() const;
    void rewatch();

    QFileSystemWatcher watcher_;
    QTimer settle_;
    ReloadSettle state_;
    FileCheckThread check_;
    QStringList paths_;
    int generation_ = 0;  // counts watch() calls: late answers for older files are dropped
};

}  // namespace prismet
