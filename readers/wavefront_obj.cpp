// Reading Wavefront .obj text in one pass over its lines, a chunk at a time.
#include "readers/wavefront_obj.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "model/normal_table.h"
#include "model/scratch_block.h"
#include "platform/translation.h"
#include "readers/c_file.h"
#include "readers/c_text_scan.h"
#include "readers/stl_read.h"
#include "readers/text_encoding.h"

namespace prismet {

namespace {

// A token shown in a message is cut to this length, so a hostile line cannot
// make a message of its own size.
constexpr std::size_t kShownToken = 40;

const char* skipSpace(const char* p, const char* end) {
    while (p < end && isCSpace(*p)) ++p;
    return p;
}

const char* tokenEnd(const char* p, const char* end) {
    while (p < end && !isCSpace(*p)) ++p;
    return p;
}

// A token as a message shows it: cut, and with control bytes as '?'.
std::string shown(std::string_view token) {
    std::string text(token.substr(0, kShownToken));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return token.size() > kShownToken ? text + "..." : text;
}

// Why a face corner names no vertex of the `count` read before its line;
// negative indices count back from the last of them.
std::string outsideCause(const std::string& index, long long count) {
    if (count == 0) {
        return formatText(translate("LoadProblem", "a face names vertex %1, but no vertices come before it"),
                          {index});
    }
    if (count == 1) {
        return formatText(
            translate("LoadProblem", "a face names vertex %1, but only 1 vertex comes before it"), {index});
    }
    return formatText(translate("LoadProblem", "a face names vertex %1, but only %2 vertices come before it"),
                      {index, countText(static_cast<std::uint64_t>(count))});
}

// A whole token that "%i" reads as one integer, as the 0-based list reads it.
bool plainInteger(std::string_view token, const NumberScanner& numbers, long long& value) {
    const std::string text(token);
    return numbers.scanInteger(text.c_str(), value) == text.size();
}

// Cuts a line end (LF, CR LF) off a line.
std::string_view withoutCr(std::string_view line) {
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
}

// The physical lines of a text in memory, numbered from 1.
class TextLines {
public:
    explicit TextLines(std::string_view text) : rest_(text) {}

    bool next(std::string_view& line) {
        if (rest_.empty()) return false;
        const std::size_t nl = rest_.find('\n');
        line = withoutCr(rest_.substr(0, nl));
        rest_.remove_prefix(nl == std::string_view::npos ? rest_.size() : nl + 1);
        ++number_;
        return true;
    }

    long long number() const { return number_; }

private:
    std::string_view rest_;
    long long number_ = 0;
};

// The physical lines of a file, read a chunk at a time; a line longer than
// the buffer grows it, so memory follows the longest line, never the file.
// A line stays valid until the next call.
class FileLines {
public:
    // A small file gets a buffer of its own size.
    FileLines(std::FILE* file, std::uintmax_t fileSize)
        : file_(file),
          buffer_(static_cast<std::size_t>(std::clamp<std::uintmax_t>(fileSize + 1, 64, kChunk))) {}

    bool next(std::string_view& line) {
        for (;;) {
            const auto* begin = buffer_.data();
            const auto* nl = static_cast<const char*>(std::memchr(begin + scanned_, '\n', end_ - scanned_));
            if (nl != nullptr) return take(line, static_cast<std::size_t>(nl - begin), 1);
            scanned_ = end_;
            if (done_) return pos_ < end_ && take(line, end_, 0);
            refill();
        }
    }

    long long number() const { return number_; }

private:
    static constexpr std::size_t kChunk = std::size_t{1} << 20;

    bool take(std::string_view& line, std::size_t stop, std::size_t skip) {
        line = withoutCr({buffer_.data() + pos_, stop - pos_});
        pos_ = stop + skip;
        scanned_ = pos_;
        ++number_;
        return true;
    }

    // Keeps the unfinished line at the front and reads behind it.
    void refill() {
        std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
        end_ -= pos_;
        scanned_ -= pos_;
        pos_ = 0;
        if (end_ == buffer_.size()) buffer_.resize(2 * buffer_.size());
        const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        // A read error ends the input as the end of the file does.
        if (got == 0) done_ = true;
        end_ += got;
    }

    std::FILE* file_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;      // start of the next line
    std::size_t scanned_ = 0;  // no line end in [pos_, scanned_)
    std::size_t end_ = 0;
    bool done_ = false;
    long long number_ = 0;
};

// The lines of a file as the 0-based list sees them, one at a time, until
// they show which reading the file asks for: its face lines decide, and a
// file without any is the list's only while every line is one the list
// reads as meant.
class FaceLineCheck {
public:
    bool decided() const { return decided_; }
    bool wavefront() const { return decided_ || (anyFace_ ? !anyZero_ : !onlyListLines_); }

    void take(std::string_view line) {
        if (!line.empty() && line[0] == 'f') {
            anyFace_ = true;
            decided_ = !listFace(line);
        } else if (onlyListLines_) {
            onlyListLines_ = listLine(line);
        }
    }

private:
    // "f", then exactly three plain integers, then at most a comment.
    bool listFace(std::string_view line) {
        const char* end = line.data() + line.size();
        const char* p = line.data() + 1;
        if (p < end && !isCSpace(*p)) return false;  // "fo...": a longer keyword
        for (int k = 0; k < 3; ++k) {
            p = skipSpace(p, end);
            const char* stop = tokenEnd(p, end);
            long long value = 0;
            if (p == stop || !plainInteger({p, static_cast<std::size_t>(stop - p)}, numbers_, value))
                return false;
            anyZero_ = anyZero_ || value == 0;
            p = stop;
        }
        p = skipSpace(p, end);
        return p == end || *p == '#';
    }

    // A vertex line with the keyword "v" from its first character, a comment
    // or a blank line. Any other ("vn", "vt", "o", an indented "v") is a
    // Wavefront statement the list would refuse or pass over.
    static bool listLine(std::string_view line) {
        const char* end = line.data() + line.size();
        const char* p = skipSpace(line.data(), end);
        if (p == end || *p == '#') return true;
        return line[0] == 'v' && (line.size() == 1 || isCSpace(line[1]));
    }

    NumberScanner numbers_;
    bool anyFace_ = false;
    bool anyZero_ = false;
    bool onlyListLines_ = true;
    bool decided_ = false;
};

// An array for the Solid that grows as the file is read, always with one
// spare element at the end.
template <typename T>
class GrowingArray {
public:
    explicit GrowingArray(std::size_t capacity)
        : capacity_(std::max<std::size_t>(capacity, 64)), data_(newSolidArray<T>(capacity_)) {}

    std::size_t size() const { return size_; }
    const T& operator[](std::size_t i) const { return data_[i]; }

    void push(const T& item) {
        if (size_ + 1 >= capacity_) grow();
        data_[size_++] = item;
    }

    std::unique_ptr<T[]> take() { return std::move(data_); }

private:
    void grow() {
        auto bigger = newSolidArray<T>(2 * capacity_);
        std::copy(data_.get(), data_.get() + size_, bigger.get());
        data_ = std::move(bigger);
        capacity_ *= 2;
    }

    std::size_t size_ = 0;
    std::size_t capacity_;
    std::unique_ptr<T[]> data_;
};

// Physical lines joined where one ends in a backslash; a joined line is
// built aside, an ordinary one is a view into the text.
class LogicalLines {
public:
    LogicalLines(std::FILE* file, std::uintmax_t fileSize) : lines_(file, fileSize) {}

    bool next(std::string_view& line) {
        if (!lines_.next(line)) return false;
        first_ = lines_.number();
        if (line.empty() || line.back() != '\\') return true;
        joined_.assign(line.substr(0, line.size() - 1));
        std::string_view more;
        while (lines_.next(more)) {
            joined_ += ' ';
            if (more.empty() || more.back() != '\\') {
                joined_ += more;
                break;
            }
            joined_ += more.substr(0, more.size() - 1);
        }
        line = joined_;
        return true;
    }

    long long number() const { return first_; }  // where the line starts

private:
    FileLines lines_;
    std::string joined_;
    long long first_ = 0;
};

// What the reading has gathered, kept aside until the whole file is read.
class Reading {
public:
    // The arrays start at a size guessed from the file's and grow as needed.
    Reading(const std::string& path, const NumberScanner& numbers, std::uintmax_t fileSize)
        : fileSize_(fileSize),
          path_(path),
          numbers_(numbers),
          vertices_(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize / 64, kMaxVertexCount))),
          facets_(static_cast<std::size_t>(std::min<std::uintmax_t>(fileSize / 32, INT_MAX))) {}

    // The steps of the reading give ok to go on, or refused with the
    // problem kept for problem().
    LoadStatus run(std::FILE* file) {
        LogicalLines lines(file, fileSize_);
        std::string_view line;
        while (lines.next(line)) {
            line_ = lines.number();
            if (!inFaces_ && !hasHeader_ && !line.empty() && line[0] == '#') takeHeader(line);
            const std::size_t hash = line.find('#');
            if (hash != std::string_view::npos) line = line.substr(0, hash);
            const char* p = skipSpace(line.data(), line.data() + line.size());
            const char* end = line.data() + line.size();
            const char* keyEnd = tokenEnd(p, end);
            const std::string_view keyword(p, static_cast<std::size_t>(keyEnd - p));
            LoadStatus status = LoadStatus::ok;
            if (keyword == "v") {
                status = takeVertex(keyEnd, end);
            } else if (keyword == "f") {
                inFaces_ = true;
                status = takeFace(keyEnd, end);
            }
            if (status != LoadStatus::ok) return status;
        }
        return LoadStatus::ok;
    }

    // Throws std::bad_alloc before the Solid is touched.
    void handOver(Solid& solid) {
        solid.vertexCount = static_cast<int>(vertices_.size());
        solid.vertices = vertices_.take();
        solid.facetCount = static_cast<int>(facets_.size());
        solid.facets = facets_.take();
        if (hasHeader_) solid.header = header_;
        solid.sourcePath = path_;
    }

    // Why run refused the file.
    const std::optional<LoadProblem>& problem() const { return problem_; }

private:
    LoadStatus refuse(const std::string& cause) {
        problem_ = problemAbout(kErrFormat, path_, atLine(line_, cause));
        return LoadStatus::refused;
    }

    // The comment line with its line end, cut to leave a terminating zero.
    void takeHeader(std::string_view line) {
        const std::size_t room = header_.size() - 1;
        const std::size_t n = std::min(line.size(), room);
        std::memcpy(header_.data(), line.data(), n);
        if (n < room) header_[n] = '\n';
        hasHeader_ = true;
    }

    // One number filling a whole token. from_chars takes the common forms
    // quickly; the rest ("+1", hexadecimal, out of range) go through the
    // "%f" scan so that they read as in the 0-based list.
    bool readFloat(const char*& p, const char* end, float& value) const {
        p = skipSpace(p, end);
        const char* stop = tokenEnd(p, end);
        if (p == stop) return false;
        const auto [ptr, ec] = std::from_chars(p, stop, value);
        if (ec == std::errc() && ptr == stop) {
            p = stop;
            return true;
        }
        const std::string token(p, stop);
        float read = 0.0f;
        if (numbers_.scanFloat(token.c_str(), read) != token.size()) return false;
        value = read;
        p = stop;
        return true;
    }

    LoadStatus takeVertex(const char* p, const char* end) {
        Vec3f v{};
        for (float& value : v) {
            if (!readFloat(p, end, value))
                return refuse(translate("LoadProblem", "a vertex line needs three numbers"));
        }
        if (vertices_.size() >= kMaxVertexCount) {
            return refuse(
                formatText(translate("LoadProblem", "more than %1 vertices"), {countText(kMaxVertexCount)}));
        }
        vertices_.push(v);
        return LoadStatus::ok;
    }

    // The vertex a corner token names: the number before its first '/'.
    LoadStatus cornerVertex(std::string_view token, std::uint32_t& vertex) {
        const std::string_view digits = token.substr(0, token.find('/'));
        const char* first = digits.data();
        const char* last = digits.data() + digits.size();
        if (first != last && *first == '+') ++first;
        long long index = 0;
        const auto [ptr, ec] = std::from_chars(first, last, index);
        if (ptr != last || first == last || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
            return refuse(formatText(translate("LoadProblem", "face corner \"%1\" has no vertex index"),
                                     {shown(token)}));
        }
        const auto count = static_cast<long long>(vertices_.size());
        if (ec == std::errc() && index > 0 && index <= count) {
            vertex = static_cast<std::uint32_t>(index - 1);
            return LoadStatus::ok;
        }
        if (ec == std::errc() && index < 0 && index >= -count) {
            vertex = static_cast<std::uint32_t>(count + index);
            return LoadStatus::ok;
        }
        if (ec == std::errc() && index == 0)
            return refuse(translate("LoadProblem", "a face names vertex 0, but vertices are counted from 1"));
        return refuse(outsideCause(shown(digits), count));
    }

    // A fan from the first corner; a face of fewer than three corners adds
    // nothing, but its corners are still checked.
    LoadStatus takeFace(const char* p, const char* end) {
        std::uint32_t corner[3] = {};
        int seen = 0;
        for (;;) {
            p = skipSpace(p, end);
            if (p == end) return LoadStatus::ok;
            const char* stop = tokenEnd(p, end);
            std::uint32_t vertex = 0;
            if (const LoadStatus status = cornerVertex({p, static_cast<std::size_t>(stop - p)}, vertex);
                status != LoadStatus::ok) {
                return status;
            }
            p = stop;
            if (seen < 3) {
                corner[seen++] = vertex;
            } else {
                corner[1] = corner[2];
                corner[2] = vertex;
            }
            if (seen == 3) {
                if (const LoadStatus status = addFacet(corner); status != LoadStatus::ok) return status;
            }
        }
    }

    LoadStatus addFacet(const std::uint32_t (&corner)[3]) {
        if (facets_.size() >= static_cast<std::size_t>(INT_MAX - 1)) {
            return refuse(
                formatText(translate("LoadProblem", "more than %1 facets"), {countText(INT_MAX - 1)}));
        }
        StlFacetRecord record{};
        for (int k = 0; k < 3; ++k)
            std::memcpy(record.vertex[k], vertices_[corner[k]].data(), sizeof record.vertex[k]);
        facetNormal(record);
        facets_.push(Facet{normalIndexOf(Vec3f{record.normal[0], record.normal[1], record.normal[2]}),
                           0,
                           {corner[0], corner[1], corner[2]}});
        return LoadStatus::ok;
    }

    std::uintmax_t fileSize_;
    const std::string& path_;
    const NumberScanner& numbers_;
    GrowingArray<Vec3f> vertices_;
    GrowingArray<Facet> facets_;
    long long line_ = 0;
    bool inFaces_ = false;
    bool hasHeader_ = false;
    std::array<char, 80> header_{};
    std::optional<LoadProblem> problem_;
};

}  // namespace

bool isWavefrontText(std::string_view text) {
    if (text.substr(0, kUtf8ByteOrderMark.size()) == kUtf8ByteOrderMark)
        text.remove_prefix(kUtf8ByteOrderMark.size());
    TextLines lines(text);
    FaceLineCheck check;
    std::string_view line;
    while (!check.decided() && lines.next(line)) check.take(line);
    return check.wavefront();
}

bool isWavefrontObj(const std::string& path) { return isWavefrontObj(ModelSource(path)); }

bool isWavefrontObj(const ModelSource& source) {
    const TextToRead text = openText(source);
    if (!text.opened.file || !text.opened.regular) return false;
    if (text.refusal) return true;
    FileLines lines(text.opened.file.get(), text.opened.size);
    FaceLineCheck check;
    std::string_view line;
    while (!check.decided() && lines.next(line)) check.take(line);
    return check.wavefront();
}

LoadResult readWavefrontObj(const std::string& path, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    return readWavefrontObj(ModelSource(path), solid);
}

LoadResult readWavefrontObj(const ModelSource& source, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    const std::string& path = source.name();
    const NumberScanner numbers;
    if (!numbers.ready()) return refusedNoMemory(path);
    const TextToRead text = openText(source);
    if (!text.opened.file)
        return refusedBecause(kErrOpen, LoadStatus::cannotOpen, path, openCause(text.opened));
    if (!text.opened.regular)
        return refusedBecause(kErrRead, LoadStatus::cannotRead, path, openCause(text.opened));
    if (text.refusal) return refusedBecause(kErrFormat, LoadStatus::refused, path, *text.refusal);
    try {
        Reading reading(path, numbers, text.opened.size);
        const LoadStatus status = reading.run(text.opened.file.get());
        // A problem found in text cut short by a transcoding fault is the
        // fault's doing.
        if (const auto fault = text.fault())
            return refusedBecause(kErrFormat, LoadStatus::refused, path, *fault);
        if (status != LoadStatus::ok) return {status, reading.problem()};
        reading.handOver(*solid);
    } catch (const std::bad_alloc&) {
        return refusedNoMemory(path);
    }
    return {};
}

}  // namespace prismet
