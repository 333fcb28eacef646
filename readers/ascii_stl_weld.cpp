// The straight load of ASCII STL text into a Solid, with no file in between.
#include "readers/ascii_stl_weld.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <new>
#include <optional>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "model/corner_weld.h"
#include "model/scratch_block.h"
#include "readers/ascii_stl_parse.h"
#include "readers/c_file.h"
#include "readers/c_text_scan.h"
#include "readers/record_pipeline.h"

namespace prismet {

namespace {

// No facet text is shorter than this: 21 words of 65 letters and digits at
// the least, each word followed by white space.
constexpr std::uintmax_t kShortestFacetText = 84;
// What a facet takes in a typical file, to size the weld at first.
constexpr std::uintmax_t kTypicalFacetText = 256;
// Where a tail's start is looked for, from the middle of the text on.
constexpr std::size_t kStartWindow = 64 * 1024;

// The second half of a long text, parsed on a thread of its own while the
// first half is parsed and welded. It starts just after an "endfacet" found
// near the middle; its facets stand in for the first half's parser reading
// on only if that parser ends a facet exactly there, since only then do both
// read the same statements.
class TailParse {
public:
    TailParse(const ModelSource& source, std::uintmax_t from, std::uintmax_t size) {
        opened_ = openToRead(source);
        if (!opened_.file || !numbers_.ready() || !findStart(from) || start_ >= size) return;
        // Room for as many facets as the rest can hold (the last may lack its
        // trailing white space), taken up (in large pages) only as they come,
        // so that nothing is copied as it grows.
        capacity_ = static_cast<std::size_t>((size - start_) / kShortestFacetText + 2);
        records_ = newSolidArray<StlFacetRecord>(capacity_);
        reader_.emplace(opened_.file.get(), numbers_);
        parser_.emplace(source.name(), *reader_);
        thread_ = std::jthread([this] { run(); });
    }
    TailParse(const TailParse&) = delete;
    TailParse& operator=(const TailParse&) = delete;
    ~TailParse() { stop(); }

    // Where the tail starts; 0 when there is none.
    std::uintmax_t start() const { return start_; }

    // Waits for the tail to end; null when it found no start or failed.
    const TailParse* wait() {
        if (thread_.joinable()) thread_.join();
        return parsed_ ? this : nullptr;
    }

    void stop() {
        stopped_.store(true, std::memory_order_relaxed);
        if (thread_.joinable()) thread_.join();
    }

    const FacetParser& parser() const { return *parser_; }
    const StlFacetRecord* records() const { return records_.get(); }
    std::size_t count() const { return count_; }
    Step end() const { return end_; }

private:
    // The first "endfacet" between white space at or after `from`.
    bool findStart(std::uintmax_t from) {
        std::FILE* file = opened_.file.get();
        if (from > static_cast<std::uintmax_t>(std::numeric_limits<long>::max()) ||
            std::fseek(file, static_cast<long>(from), SEEK_SET) != 0)
            return false;
        std::vector<char> window(kStartWindow);
        const std::size_t got = std::fread(window.data(), 1, window.size(), file);
        const std::string_view text(window.data(), got);
        constexpr std::string_view kEnd = "endfacet";
        for (std::size_t at = text.find(kEnd, 1); at != std::string_view::npos;
             at = text.find(kEnd, at + 1)) {
            const std::size_t after = at + kEnd.size();
            if (after < text.size() && isCSpace(text[at - 1]) && isCSpace(text[after])) {
                start_ = from + after;
                return std::fseek(file, static_cast<long>(start_), SEEK_SET) == 0;
            }
        }
        return false;
    }

    void run() {
        try {
            StlFacetRecord record{};
            for (;;) {
                if (stopped_.load(std::memory_order_relaxed)) return;
                end_ = parser_->next(record);
                if (end_ != Step::facet) break;
                if (count_ == capacity_) return;  // more than the text can hold: left to the first half
                records_[count_++] = record;
            }
            parsed_ = true;
        } catch (const std::bad_alloc&) {
            // The first half's parser reads on alone.
        }
    }

    FileToRead opened_;
    NumberScanner numbers_;
    std::optional<WordReader> reader_;
    std::optional<FacetParser> parser_;
    std::uintmax_t start_ = 0;
    std::unique_ptr<StlFacetRecord[]> records_;
    std::size_t capacity_ = 0;
    std::size_t count_ = 0;
    Step end_ = Step::facet;
    bool parsed_ = false;
    std::atomic<bool> stopped_{false};
    std::jthread thread_;  // last: started once everything it touches exists
};

// Hands the facets of the text to the weld, a part at a time: the first
// half's parser reads on until it ends a facet where the tail starts, then
// the tail's facets follow and its end becomes the text's.
class FacetFeed {
public:
    FacetFeed(FacetParser& parser, const WordReader& reader, TailParse* tail)
        : parser_(parser), reader_(reader), tail_(tail) {}

    std::size_t fill(StlFacetRecord* into, std::size_t room) {
        std::size_t n = 0;
        while (n < room) {
            if (spliced_ != nullptr) {
                const std::size_t k = std::min(room - n, spliced_->count() - taken_);
                std::copy_n(spliced_->records() + taken_, k, into + n);
                n += k;
                taken_ += k;
                if (taken_ < spliced_->count()) continue;
                end_ = spliced_->end();
                spliced_ = nullptr;
            }
            if (end_ != Step::facet) break;
            end_ = parser_.next(into[n]);
            if (end_ != Step::facet) break;
            ++n;
            if (tail_ != nullptr && reader_.offset() >= tail_->start()) splice();
        }
        return n;
    }

    Step end() const { return end_; }

private:
    void splice() {
        TailParse* tail = std::exchange(tail_, nullptr);
        if (reader_.offset() != tail->start()) {
            tail->stop();
            return;
        }
        const TailParse* parsed = tail->wait();
        if (parsed != nullptr && parser_.continueWith(parsed->parser(), reader_.line())) spliced_ = parsed;
    }

    FacetParser& parser_;
    const WordReader& reader_;
    TailParse* tail_;
    const TailParse* spliced_ = nullptr;
    std::size_t taken_ = 0;
    Step end_ = Step::facet;
};

}  // namespace

LoadResult weldAsciiStl(const std::string& src, Solid& solid, std::uintmax_t splitFrom) {
    return weldAsciiStl(ModelSource(src), solid, splitFrom);
}

LoadResult weldAsciiStl(const ModelSource& input, Solid& solid, std::uintmax_t splitFrom) {
    const std::string& src = input.name();
    OpenedText text;
    if (std::optional<LoadResult> refusal = openText(input, text)) return std::move(*refusal);
    FacetParser parser(src, *text.reader);
    const std::uintmax_t size = text.opened.size;
    std::optional<TailParse> tail;
    if (size >= splitFrom && size >= 2) {
        try {
            tail.emplace(input, size / 2, size);
        } catch (const std::system_error&) {
            tail.reset();  // no thread to be had: one parser reads it all
        } catch (const std::bad_alloc&) {
            tail.reset();  // no room for the tail's records: the same
        }
    }
    FacetFeed feed(parser, *text.reader, tail && tail->start() != 0 ? &*tail : nullptr);
    // Called on the weld's reading thread; the feed is read only after it joined.
    const RecordSource source = [&feed](StlFacetRecord* into, std::size_t room) {
        return feed.fill(into, room);
    };
    const auto mostFacets = static_cast<std::size_t>(
        std::min<std::uintmax_t>(size / kShortestFacetText + 1, std::numeric_limits<std::int32_t>::max()));
    try {
        CornerWelder welder(
            static_cast<std::size_t>(std::min<std::uintmax_t>(mostFacets, size / kTypicalFacetText + 16)),
            kMaxVertexCount);
        const bool welded = weldRecords(source, mostFacets, welder).has_value();
        LoadResult result;
        if (welded && feed.end() == Step::syntaxError) {
            result = parser.syntaxError();
            if (result.status != LoadStatus::ok) return result;
            parser.keepFacets(result);
        }
        // A refused text leaves the header as it was; a refused weld does not.
        solid.header = text.header;
        if (!welded) return refuseTooManyVertices(solid, src, welder.maxVertices());
        solid.sourcePath = src;
        welder.finish(solid, nullptr);
        return result;
    } catch (const std::bad_alloc&) {
        return refuseNoMemory(solid, src);
    }
}

}  // namespace prismet
