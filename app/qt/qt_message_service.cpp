// Modal message boxes for every thread, and their release at shutdown.
#include "app/qt/qt_message_service.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QThread>

namespace prismet {

namespace {
// Shows each report in a box on the GUI thread: a call made there opens it directly, while another
// thread lists an entry, posts showQueued and sleeps until that entry is answered. Closing the box
// or beginShutdown answers it, whichever comes first. The mutex guards the list, the shutdown flag
// and the answered flags, and is released before a box opens or text goes to stderr.
bool onGuiThread() { return QThread::currentThread() == QCoreApplication::instance()->thread(); }
}  // namespace

void CentredMessageBox::showEvent(QShowEvent* event) {
    QMessageBox::showEvent(event);
    const QWidget* window = parentWidget() != nullptr ? parentWidget()->window() : nullptr;
    if (window == nullptr) return;
    QRect placed = frameGeometry();
    placed.moveCenter(window->frameGeometry().center());
    move(placed.topLeft());
}

void showMessageBox(const MessageBoxRequest& request, QWidget* window) {
    if (request.alarm != Alarm::none) QApplication::beep();
    // A box without a parent opens wherever the window system puts it, often
    // far from the window it speaks of; with one it is centred on it. The
    // window may go while the box is open (shutdown answers a waiting load),
    // taking its child along: so the box lives on the heap, watched.
    const QPointer<QMessageBox> box = new CentredMessageBox(
        request.icon == MessageIcon::error ? QMessageBox::Critical : QMessageBox::Information,
        QString::fromStdString(request.caption), QString::fromStdString(request.text), QMessageBox::Ok,
        window);
    if (!request.detail.empty()) box->setDetailedText(QString::fromStdString(request.detail));
    box->setWindowModality(Qt::ApplicationModal);
    box->exec();
    delete box.data();
}

QtMessageService::QtMessageService(QObject* parent) : QObject(parent) {}

QtMessageService::~QtMessageService() { beginShutdown(); }

void QtMessageService::showMessage(const MessageBoxRequest& request) {
    if (onGuiThread()) {
        showMessageBox(request, window_);
        return;
    }
    auto waiting = std::make_shared<Waiting>(Waiting{request});
    bool queued = false;
    {
        const std::lock_guard lock(mutex_);
        queued = !shuttingDown_;
        if (queued) waiting_.push_back(waiting);
    }
    if (!queued) {
        StderrMessageService().showMessage(request);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, waiting] { showQueued(waiting); }, Qt::QueuedConnection);
    std::unique_lock lock(mutex_);
    answered_.wait(lock, [&] { return waiting->answered; });
}

void QtMessageService::showQueued(const std::shared_ptr<Waiting>& waiting) {
    {
        const std::lock_guard lock(mutex_);
        if (waiting->answered) return;  // released by shutdown before its turn
    }
    showMessageBox(waiting->request, window_);
    answer(waiting);
}

void QtMessageService::answer(const std::shared_ptr<Waiting>& waiting) {
    {
        const std::lock_guard lock(mutex_);
        waiting->answered = true;
        // Finds nothing if beginShutdown emptied the list while the box was open.
        std::erase(waiting_, waiting);
    }
    answered_.notify_all();
}

void QtMessageService::beginShutdown() {
    std::vector<std::shared_ptr<Waiting>> released;
    {
        const std::lock_guard lock(mutex_);
        shuttingDown_ = true;
        // Emptying the list also keeps a second call, such as the destructor's, from printing the
        // same reports again.
        released.swap(waiting_);
        for (const auto& w : released) w->answered = true;
    }
    answered_.notify_all();
    // The released reports were never seen; keep their text.
    for (const auto& w : released) StderrMessageService().showMessage(w->request);
}

int QtMessageService::waitingCount() const {
    const std::lock_guard lock(mutex_);
    return static_cast<int>(waiting_.size());
}

}  // namespace prismet
