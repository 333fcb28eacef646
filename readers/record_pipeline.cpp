// A ring of record chunks between a reading thread and the welding one.
#include "readers/record_pipeline.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "readers/stl_read.h"

namespace prismet {

namespace {

constexpr std::size_t kChunkRecords = 4096;  // about 200 KB: stays in the cache between the cores
constexpr std::size_t kRingChunks = 4;
// Below this many records a second thread costs more than it saves.
constexpr std::size_t kThreadedRecords = 4 * kChunkRecords;

struct Chunk {
    std::unique_ptr<StlFacetRecord[]> records;
    std::unique_ptr<std::int32_t[]> normals;
    std::unique_ptr<std::uint64_t[]> hashes;  // three per record
    std::size_t count = 0;
    bool last = false;           // the input ended with this chunk
    std::exception_ptr failure;  // what the source threw instead of filling it
};

Chunk makeChunk(std::size_t room) {
    Chunk chunk;
    chunk.records = std::make_unique_for_overwrite<StlFacetRecord[]>(room);
    chunk.normals = std::make_unique_for_overwrite<std::int32_t[]>(room);
    chunk.hashes = std::make_unique_for_overwrite<std::uint64_t[]>(3 * room);
    return chunk;
}

// Reads the next chunk of at most `room` records and works out its normals
// and its corners' hashes.
void fillChunk(Chunk& chunk, const RecordSource& source, std::size_t room, const CornerWelder& welder) {
    const NormalLookup& lookup = welder.normalLookup();
    chunk.count = room != 0 ? source(chunk.records.get(), room) : 0;
    chunk.last = chunk.count < room || room == 0;
    for (std::size_t i = 0; i < chunk.count; ++i) {
        StlFacetRecord& r = chunk.records[i];
        facetNormal(r);
        chunk.normals[i] = lookupNormalIndex(lookup, {r.normal[0], r.normal[1], r.normal[2]});
    }
    welder.hashCorners(chunk.records.get(), chunk.count, chunk.hashes.get());
}

WeldHints hintsOf(const Chunk& chunk) { return {chunk.normals.get(), chunk.hashes.get()}; }

std::optional<std::size_t> weldInline(const RecordSource& source, std::size_t capacity,
                                      CornerWelder& welder) {
    Chunk chunk = makeChunk(std::min(kChunkRecords, capacity));
    std::size_t got = 0;
    for (;;) {
        fillChunk(chunk, source, std::min(kChunkRecords, capacity - got), welder);
        if (!welder.add(chunk.records.get(), chunk.count, hintsOf(chunk))) return std::nullopt;
        got += chunk.count;
        if (chunk.last || got == capacity) return got;
    }
}

// The reading thread fills chunks ahead while the caller welds; `produced`
// and `consumed` count chunks, and a chunk is the reader's until produced
// passes it and the welder's until consumed passes it.
class ChunkRing {
public:
    ChunkRing(const RecordSource& source, std::size_t capacity, const CornerWelder& welder)
        : source_(source), capacity_(capacity), welder_(welder) {
        for (Chunk& c : chunks_) c = makeChunk(kChunkRecords);
    }
    ChunkRing(const ChunkRing&) = delete;
    ChunkRing& operator=(const ChunkRing&) = delete;
    ~ChunkRing() {
        stop();
        if (reader_.joinable()) reader_.join();
    }

    void start() {
        reader_ = std::jthread([this] { readAll(); });
    }

    // The next chunk in order, waiting for the reader; what the source threw
    // comes out here.
    const Chunk& next() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return produced_ > consumed_; });
        const Chunk& chunk = chunks_[consumed_ % kRingChunks];
        if (chunk.failure) std::rethrow_exception(chunk.failure);
        return chunk;
    }

    void release() {
        {
            const std::lock_guard lock(mutex_);
            ++consumed_;
        }
        changed_.notify_all();
    }

    void stop() {
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
    }

private:
    void readAll() {
        std::size_t got = 0;
        for (std::size_t n = 0;; ++n) {
            {
                std::unique_lock lock(mutex_);
                changed_.wait(lock, [&] { return stopped_ || n - consumed_ < kRingChunks; });
                if (stopped_) return;
            }
            Chunk& chunk = chunks_[n % kRingChunks];
            chunk.failure = nullptr;
            try {
                fillChunk(chunk, source_, std::min(kChunkRecords, capacity_ - got), welder_);
            } catch (...) {
                // The source ran out of memory: the welder rethrows it.
                chunk.failure = std::current_exception();
                chunk.count = 0;
                chunk.last = true;
            }
            got += chunk.count;
            if (got == capacity_) chunk.last = true;
            {
                const std::lock_guard lock(mutex_);
                ++produced_;
            }
            changed_.notify_all();
            if (chunk.last) return;
        }
    }

    const RecordSource& source_;
    const std::size_t capacity_;
    const CornerWelder& welder_;  // only its const, thread-safe parts
    std::array<Chunk, kRingChunks> chunks_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t produced_ = 0;
    std::size_t consumed_ = 0;
    bool stopped_ = false;
    std::jthread reader_;  // last: started after everything it reads exists
};

}  // namespace

std::optional<std::size_t> weldRecords(const RecordSource& source, std::size_t capacity,
                                       CornerWelder& welder) {
    if (capacity < kThreadedRecords) return weldInline(source, capacity, welder);
    ChunkRing ring(source, capacity, welder);
    try {
        ring.start();
    } catch (const std::system_error&) {
        return weldInline(source, capacity, welder);  // no thread to be had
    }
    std::size_t got = 0;
    for (;;) {
        const Chunk& chunk = ring.next();
        if (!welder.add(chunk.records.get(), chunk.count, hintsOf(chunk))) return std::nullopt;
        got += chunk.count;
        const bool last = chunk.last;
        ring.release();
        if (last) return got;
    }
}

}  // namespace prismet
