// The band meetings and the worker pool.
#include "render/draw_bands.h"

#include <algorithm>

namespace prismet {

// Shares one pass between the calling thread and its workers. A run publishes the work under the
// mutex, raises the generation to wake the workers, does band 0 itself and waits until the running
// count is zero. Within the work, bands exchange results by writing their own slot, meeting at the
// barrier, then reading the slots.
BandGroup::BandGroup(int bands) : bands_(std::clamp(bands, 1, kMaxDrawBands)), barrier_(bands_) {}

bool BandGroup::allTransformed(int band, bool transformed) {
    transformed_[static_cast<std::size_t>(band)] = transformed;
    barrier_.arrive_and_wait();
    return std::all_of(transformed_.begin(), transformed_.begin() + bands_, [](bool t) { return t; });
}

int BandGroup::outcome(int band, int code) {
    codes_[static_cast<std::size_t>(band)] = code;
    barrier_.arrive_and_wait();
    // Zero marks a band that drew everything, so it never counts as lowest: codes 0, 7, 5 give 5.
    int lowest = 0;
    for (int b = 0; b < bands_; ++b) {
        const int c = codes_[static_cast<std::size_t>(b)];
        if (c != 0 && (lowest == 0 || c < lowest)) lowest = c;
    }
    return lowest;
}

DrawBands::DrawBands(int bands) : group_(bands) {
    workers_.reserve(static_cast<std::size_t>(group_.bands() - 1));
    for (int band = 1; band < group_.bands(); ++band) {
        workers_.emplace_back([this, band](const std::stop_token& stop) { serve(stop, band); });
    }
}

DrawBands::~DrawBands() {
    for (std::jthread& w : workers_) w.request_stop();
    workers_.clear();  // joins
}

void DrawBands::run(const std::function<void(int)>& work) {
    {
        const std::lock_guard lock(mutex_);
        // Points at the caller's function, which stays alive because run waits for every worker.
        work_ = &work;
        running_ = bands() - 1;
        ++generation_;
    }
    start_.notify_all();
    work(0);
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return running_ == 0; });
    work_ = nullptr;
}

void DrawBands::serve(const std::stop_token& stop, int band) {
    std::uint64_t seen = 0;
    for (;;) {
        const std::function<void(int)>* work = nullptr;
        {
            std::unique_lock lock(mutex_);
            // A worker arriving after the notify still sees the changed generation; false means
            // stop without new work.
            if (!start_.wait(lock, stop, [&] { return generation_ != seen; })) return;
            seen = generation_;
            work = work_;
        }
        (*work)(band);
        {
            const std::lock_guard lock(mutex_);
            --running_;
        }
        finished_.notify_one();
    }
}

}  // namespace prismet
