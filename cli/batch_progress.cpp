// Count, rate and time left of a batch.
#include "cli/batch_progress.h"

#include <cmath>
#include <string>

namespace prismet {

namespace {

constexpr int kBarWidth = 30;
// Off a terminal, a line is printed each time the count passes a multiple of this.
constexpr std::size_t kLineEvery = 1000;

double secondsBetween(std::chrono::steady_clock::time_point a, std::chrono::steady_clock::time_point b) {
    return std::chrono::duration<double>(b - a).count();
}

// Hours, minutes and seconds, rounded to the nearest second: 3725 gives 1:02:05.
std::string clockText(double seconds) {
    const long long whole = std::llround(seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", whole / 3600, whole / 60 % 60, whole % 60);
    return text;
}

}  // namespace

// `drawn_` is set from `start_`, which the class declares before it, so the first bar appears no
// sooner than 0.1 s after the start unless the batch is complete.
BatchProgress::BatchProgress(std::size_t total, bool terminal, std::FILE* out)
    : total_(total),
      terminal_(terminal),
      out_(out),
      start_(std::chrono::steady_clock::now()),
      drawn_(start_) {}

void BatchProgress::update(std::size_t finished) {
    const auto now = std::chrono::steady_clock::now();
    const double elapsed = secondsBetween(start_, now);
    // The average since the start, not the present speed; current files raise it, as they are
    // counted too.
    const double rate = elapsed > 0 ? static_cast<double>(finished) / elapsed : 0;
    if (terminal_) {
        // The last update is drawn however soon it comes, so the bar ends full.
        if (finished != total_ && secondsBetween(drawn_, now) < 0.1) return;
        drawn_ = now;
        // Multiplied before dividing, as whole numbers: 50 of 200 gives 1500 / 200 = 7 marks,
        // where 50 / 200 first would give 0. An empty batch shows a full bar.
        const int filled = total_ > 0 ? static_cast<int>(kBarWidth * finished / total_) : kBarWidth;
        const std::string bar = std::string(static_cast<std::size_t>(filled), '#') +
                                std::string(static_cast<std::size_t>(kBarWidth - filled), '.');
        // With 150 files left at 10 a second this is 0:00:15; without a rate there is nothing to
        // divide by.
        const std::string left =
            rate > 0 ? clockText(static_cast<double>(total_ - finished) / rate) : "-:--:--";
        std::fprintf(out_, "\r[%s] %zu/%zu  %.1f files/s  %s left ", bar.c_str(), finished, total_, rate,
                     left.c_str());
        std::fflush(out_);
    } else if (finished / kLineEvery != lastFinished_ / kLineEvery) {
        // The thousands are compared, not the remainder, because several files may finish between
        // two calls: from 998 to 1003 the quotient goes from 0 to 1 and the line is printed.
        std::fprintf(out_, "prismet-render: %zu of %zu files, %.1f files/s\n", finished, total_, rate);
        std::fflush(out_);
    }
    lastFinished_ = finished;
}

void BatchProgress::finish(std::size_t done, std::size_t current, std::size_t failed) {
    const double elapsed = secondsBetween(start_, std::chrono::steady_clock::now());
    if (terminal_) std::fprintf(out_, "\n");
    std::fprintf(out_, "prismet-render: %zu files in %.2f s: %zu done, %zu current, %zu failed\n",
                 done + current + failed, elapsed, done, current, failed);
    std::fflush(out_);
}

}  // namespace prismet
