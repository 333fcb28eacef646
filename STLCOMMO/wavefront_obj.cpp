// Reading Wavefront .obj text, held whole in memory, in one pass over its lines.
#include "STLCOMMO/wavefront_obj.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>
#include <cstring>
#include <memory>
#include <new>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "STLCOMMO/c_file.h"
#include "STLCOMMO/c_text_scan.h"
#include "STLCOMMO/normal_table.h"
#include "STLCOMMO/stl_read.h"
#include "app/error_report.h"

namespace prismet {

namespace {

constexpr int kRefused = 2;

// A token shown in a message is cut to this length, so a hostile line cannot
// make a message of its own size.
constexpr std::size_t kShownToken = 40;

// The bytes of a regular file, read in one go.
struct FileText {
    std::unique_ptr<char[]> data;
    std::size_t size = 0;

    std::string_view view() const { return {data.get(), size}; }
};

enum class ReadStatus { ok, cannotOpen, notRegular, noMemory };

ReadStatus readWhole(const std::string& path, FileText& out) {
    const FileToRead opened = openToRead(path);
    if (!opened.file) return ReadStatus::cannotOpen;
    if (!opened.regular) return ReadStatus::notRegular;
    if (opened.size >= SIZE_MAX) return ReadStatus::noMemory;
    const auto size = static_cast<std::size_t>(opened.size);
    out.data.reset(new (std::nothrow) char[size + 1]);
    if (!out.data) return ReadStatus::noMemory;
    // A file that shrinks meanwhile gives what it still holds; one that grows
    // is read up to the size it had when opened.
    out.size = std::fread(out.data.get(), 1, size, opened.file.get());
    return ReadStatus::ok;
}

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

// A whole token that "%i" reads as one integer, as the 0-based list reads it.
bool plainInteger(std::string_view token, const NumberScanner& numbers, long long& value) {
    const std::string text(token);
    return numbers.scanInteger(text.c_str(), value) == text.size();
}

// The physical lines of a text and the line numbers they start on.
class PhysicalLines {
public:
    explicit PhysicalLines(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

    bool next(std::string_view& line) {
        if (p_ >= end_) return false;
        const auto* nl = static_cast<const char*>(std::memchr(p_, '\n', static_cast<std::size_t>(end_ - p_)));
        const char* stop = nl != nullptr ? nl : end_;
        line = std::string_view(p_, static_cast<std::size_t>(stop - p_));
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        p_ = nl != nullptr ? nl + 1 : end_;
        ++number_;
        return true;
    }

    long long number() const { return number_; }

private:
    const char* p_;
    const char* end_;
    long long number_ = 0;
};

// Physical lines joined where one ends in a backslash; a joined line is
// built aside, an ordinary one is a view into the text.
class LogicalLines {
public:
    explicit LogicalLines(std::string_view text) : lines_(text) {}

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
    PhysicalLines lines_;
    std::string joined_;
    long long first_ = 0;
};

// What the reading has gathered, kept aside until the whole file is read.
class Reading {
public:
    Reading(const std::string& path, const NumberScanner& numbers) : path_(path), numbers_(numbers) {}

    int run(std::string_view text) {
        LogicalLines lines(text);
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
            int result = 0;
            if (keyword == "v") {
                result = takeVertex(keyEnd, end);
            } else if (keyword == "f") {
                inFaces_ = true;
                result = takeFace(keyEnd, end);
            }
            if (result != 0) return result;
        }
        return 0;
    }

    // Throws std::bad_alloc before the Solid is touched.
    void handOver(Solid& solid) const {
        auto vertices = copyOf(vertices_);
        auto viewVertices = std::make_unique<Vec3f[]>(vertices_.size() + 1);
        auto facets = copyOf(facets_);
        solid.vertexCount = static_cast<int>(vertices_.size());
        solid.vertices = std::move(vertices);
        solid.viewVertices = std::move(viewVertices);
        solid.facetCount = static_cast<int>(facets_.size());
        solid.facets = std::move(facets);
        if (hasHeader_) solid.header = header_;
        solid.colourRole = 0;
        solid.renderVariant = 0;
        solid.sourcePath = path_;
    }

private:
    template <typename T>
    static std::unique_ptr<T[]> copyOf(const std::vector<T>& items) {
        auto array = std::make_unique_for_overwrite<T[]>(items.size() + 1);
        std::copy(items.begin(), items.end(), array.get());
        return array;
    }

    int refuse(const std::string& problem) const {
        return reportError(kErrFormat, kRefused, path_ + ", line " + std::to_string(line_) + ": " + problem);
    }

    // The comment line with its line end, cut to leave a terminating zero.
    void takeHeader(std::string_view line) {
        std::string text(line);
        text.push_back('\n');
        std::memcpy(header_.data(), text.data(), std::min(text.size(), header_.size() - 1));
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

    int takeVertex(const char* p, const char* end) {
        Vec3f v{};
        for (float& value : v) {
            if (!readFloat(p, end, value)) return refuse("a vertex line needs three numbers");
        }
        if (vertices_.size() >= kMaxVertexCount) {
            return refuse("more than " + std::to_string(kMaxVertexCount) + " vertices");
        }
        vertices_.push_back(v);
        return 0;
    }

    // The vertex a corner token names: the number before its first '/'.
    int cornerVertex(std::string_view token, std::uint32_t& vertex) const {
        const std::string_view digits = token.substr(0, token.find('/'));
        const char* first = digits.data();
        const char* last = digits.data() + digits.size();
        if (first != last && *first == '+') ++first;
        long long index = 0;
        const auto [ptr, ec] = std::from_chars(first, last, index);
        if (ptr != last || first == last || (ec != std::errc() && ec != std::errc::result_out_of_range)) {
            return refuse("face corner \"" + shown(token) + "\" has no vertex index");
        }
        const auto count = static_cast<long long>(vertices_.size());
        if (ec == std::errc() && index > 0 && index <= count) {
            vertex = static_cast<std::uint32_t>(index - 1);
            return 0;
        }
        if (ec == std::errc() && index < 0 && index >= -count) {
            vertex = static_cast<std::uint32_t>(count + index);
            return 0;
        }
        if (ec == std::errc() && index == 0)
            return refuse("vertex index 0 is not allowed (indices count from 1)");
        return refuse("vertex index " + shown(digits) + " is outside the " + std::to_string(count) +
                      " vertices read so far");
    }

    // A fan from the first corner; a face of fewer than three corners adds
    // nothing, but its corners are still checked.
    int takeFace(const char* p, const char* end) {
        std::uint32_t corner[3] = {};
        int seen = 0;
        for (;;) {
            p = skipSpace(p, end);
            if (p == end) return 0;
            const char* stop = tokenEnd(p, end);
            std::uint32_t vertex = 0;
            if (const int result = cornerVertex({p, static_cast<std::size_t>(stop - p)}, vertex);
                result != 0) {
                return result;
            }
            p = stop;
            if (seen < 3) {
                corner[seen++] = vertex;
            } else {
                corner[1] = corner[2];
                corner[2] = vertex;
            }
            if (seen == 3) {
                if (const int result = addFacet(corner); result != 0) return result;
            }
        }
    }

    int addFacet(const std::uint32_t (&corner)[3]) {
        if (facets_.size() >= static_cast<std::size_t>(INT_MAX - 1)) return refuse("too many facets");
        StlFacetRecord record{};
        for (int k = 0; k < 3; ++k)
            std::memcpy(record.vertex[k], vertices_[corner[k]].data(), sizeof record.vertex[k]);
        facetNormal(record);
        facets_.push_back(Facet{normalIndexOf(Vec3f{record.normal[0], record.normal[1], record.normal[2]}),
                                {corner[0], corner[1], corner[2]}});
        return 0;
    }

    const std::string& path_;
    const NumberScanner& numbers_;
    std::vector<Vec3f> vertices_;
    std::vector<Facet> facets_;
    long long line_ = 0;
    bool inFaces_ = false;
    bool hasHeader_ = false;
    std::array<char, 80> header_{};
};

}  // namespace

bool isWavefrontText(std::string_view text) {
    const NumberScanner numbers;
    if (!numbers.ready()) return false;
    PhysicalLines lines(text);
    std::string_view line;
    bool anyFace = false;
    bool anyZero = false;
    while (lines.next(line)) {
        if (line.empty() || line[0] != 'f') continue;
        anyFace = true;
        const char* end = line.data() + line.size();
        const char* p = line.data() + 1;
        if (p < end && !isCSpace(*p)) return true;  // "fo...", no face of the list's kind
        for (int k = 0; k < 3; ++k) {
            p = skipSpace(p, end);
            const char* stop = tokenEnd(p, end);
            long long value = 0;
            if (p == stop || !plainInteger({p, static_cast<std::size_t>(stop - p)}, numbers, value))
                return true;
            anyZero = anyZero || value == 0;
            p = stop;
        }
        p = skipSpace(p, end);
        if (p < end && *p != '#') return true;
    }
    return anyFace && !anyZero;
}

bool isWavefrontObj(const std::string& path) {
    FileText text;
    return readWhole(path, text) == ReadStatus::ok && isWavefrontText(text.view());
}

int readWavefrontObj(const std::string& path, Solid* solid) {
    if (solid == nullptr) return 1;
    const NumberScanner numbers;
    if (!numbers.ready()) return reportError(kErrNoMemory, kStlNoMemory);
    FileText text;
    switch (readWhole(path, text)) {
        case ReadStatus::ok:
            break;
        case ReadStatus::cannotOpen:
            return reportError(kErrOpen, 1, path);
        case ReadStatus::notRegular:
            return reportError(kErrRead, kRefused, path);
        case ReadStatus::noMemory:
            return reportError(kErrNoMemory, kStlNoMemory);
    }
    try {
        Reading reading(path, numbers);
        if (const int result = reading.run(text.view()); result != 0) return result;
        text = FileText{};  // the text is done with before the arrays are made
        reading.handOver(*solid);
    } catch (const std::bad_alloc&) {
        return reportError(kErrNoMemory, kStlNoMemory);
    }
    return 0;
}

}  // namespace prismet
