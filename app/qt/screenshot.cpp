// Waiting for a drawn window, then saving it.
#include "app/qt/screenshot.h"

#include <QPixmap>
#include <cstdio>

#include "app/qt/viewer_session.h"
#include "session/draw_thread.h"

namespace prismet {

namespace {
// The window is taken once several checks in a row saw no drawing, no load,
// no waiting request and no new image.
constexpr int kCheckMilliseconds = 100;
constexpr int kQuietChecksNeeded = 3;
}  // namespace

ScreenshotRun::ScreenshotRun(ViewerSession& session, QString path, std::vector<int> commands)
    : session_(session), path_(std::move(path)), commands_(std::move(commands)) {
    connect(&timer_, &QTimer::timeout, this, &ScreenshotRun::check);
    timer_.start(kCheckMilliseconds);
}

bool ScreenshotRun::settled() const {
    return !session_.frame()->loadPending() && !session_.frame()->factsPending() &&
           !session_.loader().busy() && !session_.drawThread().drawing() &&
           !session_.redrawEvent().isPosted() && session_.frame()->view()->imageCount() > 0;
}

void ScreenshotRun::check() {
    if (!settled()) {
        quietChecks_ = 0;
        return;
    }
    if (!commandsRun_) {
        commandsRun_ = true;
        for (const int command : commands_) session_.frame()->runMenuCommand(command);
        quietChecks_ = 0;
        return;
    }
    const int images = session_.frame()->view()->imageCount();
    quietChecks_ = images == lastImageCount_ ? quietChecks_ + 1 : 0;
    lastImageCount_ = images;
    if (quietChecks_ < kQuietChecksNeeded) return;
    timer_.stop();
    if (!session_.frame()->grab().save(path_)) {
        std::fprintf(stderr, "prismet: could not write %s\n", qPrintable(path_));
    }
    session_.frame()->closeWithoutQuestion();
}

}  // namespace prismet
