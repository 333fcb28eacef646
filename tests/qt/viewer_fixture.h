// Shared pieces of the GUI tests: a viewer session in a fresh directory with
// the process-wide records reset, and answering modal boxes from inside
// their event loops.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "app/qt/picture_commands.h"
#include "app/qt/viewer_session.h"
#include "session/scene_picture.h"
#include "tests/support/scratch_dir.h"

namespace prismet::test {

inline const QString kModel = QStringLiteral(PRISMET_SOURCE_DIR "/examples/torus.stl");
inline const QString kSupport = QStringLiteral(PRISMET_SOURCE_DIR "/examples/torus_support.stl");

// A started viewer in its own temporary directory, which is also its
// settings folder, or in the current one with the settings folder the
// options name when `ownDirectory` is false; shut down when the test ends.
class RunningViewer {
public:
    explicit RunningViewer(ViewerOptions options = {}, bool ownDirectory = true) {
        if (ownDirectory) {
            dir_.emplace();
            if (options.settingsFolder.empty()) options.settingsFolder = dir_->scratch().dir().string();
        }
        session_ = std::make_unique<ViewerSession>(std::move(options));
        started_ = session_->start();
    }
    ~RunningViewer() = default;
    RunningViewer(const RunningViewer&) = delete;
    RunningViewer& operator=(const RunningViewer&) = delete;

    bool started() const { return started_; }
    ViewerSession& session() { return *session_; }
    prismet::Viewer& records() { return session_->viewer(); }
    Scene& scene() { return session_->viewer().scene; }
    FrameWindow& frame() { return *session_->frame(); }
    ViewWindow& view() { return *session_->frame()->view(); }
    QString field(int i) { return frame().statusField(i)->text(); }
    void shutdown() { session_->shutdown(); }

private:
    std::optional<testing::WorkingScratchDir> dir_;
    std::unique_ptr<ViewerSession> session_;
    bool started_ = false;
};

// Runs `handler` on the first modal widget of type T that appears, from
// inside that widget's own event loop. Keep the returned timer alive until the
// modal has been answered.
template <typename T>
std::unique_ptr<QTimer> whenModal(std::function<void(T*)> handler) {
    auto timer = std::make_unique<QTimer>();
    QTimer* t = timer.get();
    QObject::connect(t, &QTimer::timeout, [t, handler] {
        if (auto* widget = qobject_cast<T*>(QApplication::activeModalWidget())) {
            t->stop();
            handler(widget);
        }
    });
    timer->start(10);
    return timer;
}

// Clicks `button` of the next message box and hands the box to `inspect`
// first; a box that went with its window meanwhile needs no answer.
inline std::unique_ptr<QTimer> answerMessageBox(QMessageBox::StandardButton button,
                                                std::function<void(QMessageBox*)> inspect = {}) {
    return whenModal<QMessageBox>([button, inspect](QMessageBox* box) {
        const QPointer<QMessageBox> guard(box);
        if (inspect) inspect(box);
        if (guard) guard->button(button)->click();
    });
}

// Answers every message box with OK and keeps its icon and text, in order.
struct MessageBoxLog {
    std::vector<QMessageBox::Icon> icons;
    QStringList captions;
    QStringList texts;
    QStringList details;
    std::vector<QWidget*> parents;
    std::vector<QRect> frames;  // where each box stood on the screen
};
inline std::unique_ptr<QTimer> answerEveryMessageBox(MessageBoxLog& log) {
    auto timer = std::make_unique<QTimer>();
    QObject::connect(timer.get(), &QTimer::timeout, [&log] {
        if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            log.icons.push_back(box->icon());
            log.captions << box->windowTitle();
            log.texts << box->text();
            log.details << box->detailedText();
            log.parents.push_back(box->parentWidget());
            log.frames.push_back(box->frameGeometry());
            box->button(QMessageBox::Ok)->click();
        }
    });
    timer->start(10);
    return timer;
}

// Waits until the viewer is idle: no load, no pass and no waiting request.
inline bool waitUntilIdle(RunningViewer& viewer) {
    return QTest::qWaitFor(
        [&] {
            return !viewer.frame().loadPending() && !viewer.session().loader().busy() &&
                   !viewer.session().drawThread().drawing() && !viewer.session().redrawEvent().isPosted();
        },
        5000);
}

// True once the view shows the frame of the scene as it is now: the picture
// a renderer of its own draws of it at the view's size, one sample a pixel as
// on screen. Poll it (QTRY_VERIFY) after a change; unlike waitUntilIdle it
// cannot be fooled by a request the drawing thread has taken but not begun.
inline bool showsCurrentScene(RunningViewer& viewer) {
    const auto [width, height] = viewer.frame().viewSize();
    const ScenePicture picture = renderScenePicture(viewer.scene(), width, height, 1);
    if (picture.result == kFrameFailed) return false;
    const QImage direct(picture.rgb.data(), picture.width, picture.height, picture.width * 3,
                        QImage::Format_RGB888);
    return viewer.view().shownImage().convertToFormat(QImage::Format_RGB888) == direct;
}

}  // namespace prismet::test
