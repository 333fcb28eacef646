// Message boxes and alarms on Qt: a modal QMessageBox on the GUI thread for
// every report, whichever thread makes it.
#pragma once

#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/message_service.h"

namespace prismet {

// A message box that stands centred on its window. Qt places a dialog before
// a message box has worked out its size, which it does only as it is shown,
// so the box would hang below its place by the difference.
class CentredMessageBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override;
};

// A worker thread's report is queued to the GUI thread and the worker waits
// until the box is closed. Shutdown must not wait for a worker that in turn
// waits for a box, so beginShutdown() answers every waiting report at once and
// from then on a worker's report only goes to stderr. Reports made on the GUI
// thread are always shown.
class QtMessageService final : public QObject, public MessageService {
    Q_OBJECT

public:
    explicit QtMessageService(QObject* parent = nullptr);
    ~QtMessageService() override;

    void showMessage(const MessageBoxRequest& request) override;
    // The window the boxes belong to: they open centred on it and stay
    // above it. GUI thread only; boxes before it (or after it went) have none.
    void setWindow(QWidget* window) { window_ = window; }
    void beginShutdown();
    // Reports of worker threads that are still waiting for their box.
    int waitingCount() const;

private:
    struct Waiting {
        MessageBoxRequest request;
        bool answered = false;
    };
    void showQueued(const std::shared_ptr<Waiting>& waiting);
    void answer(const std::shared_ptr<Waiting>& waiting);

    QPointer<QWidget> window_;  // read on the GUI thread only
    mutable std::mutex mutex_;
    std::condition_variable answered_;
    bool shuttingDown_ = false;
    std::vector<std::shared_ptr<Waiting>> waiting_;
};

// Shows the box with caption, icon, the detail folded under its button and
// the alarm's sound, centred on `window` when there is one; returns when the
// user has closed it. GUI thread only.
void showMessageBox(const MessageBoxRequest& request, QWidget* window = nullptr);

}  // namespace prismet
