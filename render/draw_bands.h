// Drawing one pass in horizontal bands on several threads: the bands meet at
// a barrier after the vertex transform and after each solid's facets, and
// a pool of persistent workers runs every band but the first.
#pragma once

#include <array>
#include <barrier>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace prismet {

inline constexpr int kMaxDrawBands = 8;

// What the bands of a pass agree on at their two meetings per solid. Every
// band of the group calls allTransformed and then outcome once per solid it
// draws, in the same order; each meeting has its own slots, so a band that
// runs ahead to the next meeting never writes a slot another band still reads.
class BandGroup {
public:
    explicit BandGroup(int bands);
    int bands() const { return bands_; }

    // True, once every band has finished its share of the vertices, when no
    // band gave up on its share.
    bool allTransformed(int band, bool transformed);
    // The solid's code once every band has drawn its rows (0 when all drew
    // everything): the lowest code of a band that gave up.
    int outcome(int band, int code);

private:
    int bands_;
    std::barrier<> barrier_;
    std::array<bool, kMaxDrawBands> transformed_{};
    std::array<int, kMaxDrawBands> codes_{};
};

// A BandGroup with its worker threads, started at construction and stopped
// in the destructor.
class DrawBands {
public:
    explicit DrawBands(int bands);
    ~DrawBands();
    DrawBands(const DrawBands&) = delete;
    DrawBands& operator=(const DrawBands&) = delete;

    int bands() const { return group_.bands(); }
    BandGroup& group() { return group_; }

    // Runs work(band) for every band at once, band 0 on the calling thread,
    // and returns when all have finished. One caller at a time.
    void run(const std::function<void(int)>& work);

private:
    void serve(const std::stop_token& stop, int band);

    BandGroup group_;
    std::mutex mutex_;
    std::condition_variable_any start_;
    std::condition_variable finished_;
    const std::function<void(int)>* work_ = nullptr;
    std::uint64_t generation_ = 0;
    int running_ = 0;
    std::vector<std::jthread> workers_;  // last: stopped and joined first
};

}  // namespace prismet
