// Reading the .OBJ vertex/facet text list into a Solid in two passes: the
// first counts and checks every line, the second fills arrays of that size.
#include "readers/vertex_face_text.h"

#include <stdio.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>
#include <optional>

#include "model/normal_table.h"
#include "platform/translation.h"
#include "readers/c_file.h"
#include "readers/c_text_scan.h"
#include "readers/stl_read.h"
#include "readers/text_encoding.h"

namespace prismet {

namespace {

// One physical line at a time, whatever its length, with LF or CR LF ends,
// from the text as openText gives it.
class LineSource {
public:
    explicit LineSource(const ModelSource& source) : source_(openText(source)) {}

    bool isOpen() const { return source_.opened.file != nullptr; }
    bool isRegular() const { return source_.opened.regular; }
    const FileToRead& opened() const { return source_.opened; }
    const std::optional<std::string>& refusal() const { return source_.refusal; }
    std::optional<std::string> fault() const { return source_.fault(); }

    bool next() {
        char* data = buffer_.release();
        const ssize_t length = ::getline(&data, &capacity_, source_.opened.file.get());
        buffer_.reset(data);
        if (length < 0) return false;
        text_.assign(data, static_cast<std::size_t>(length));
        ended_ = !text_.empty() && text_.back() == '\n';
        if (ended_) text_.pop_back();
        if (ended_ && !text_.empty() && text_.back() == '\r') text_.pop_back();
        ++number_;
        return true;
    }

    const std::string& text() const { return text_; }
    bool ended() const { return ended_; }  // the line had its line end
    long long number() const { return number_; }

private:
    struct FreeBuffer {
        void operator()(char* p) const { std::free(p); }
    };

    TextToRead source_;
    std::unique_ptr<char, FreeBuffer> buffer_;  // getline's, grown as lines need
    std::size_t capacity_ = 0;
    std::string text_;
    bool ended_ = false;
    long long number_ = 0;
};

enum class LineKind { comment, vertex, facet, other };

// The first character decides what a line is.
LineKind kindOf(const std::string& line) {
    if (line.empty()) return LineKind::other;
    switch (line[0]) {
        case '#':
            return LineKind::comment;
        case 'v':
            return LineKind::vertex;
        case 'f':
            return LineKind::facet;
        default:
            return LineKind::other;
    }
}

// Reads `count` numbers after the line's first character, as "%c %f %f %f"
// (or "%c %i %i %i") would; false when any of them is missing.
template <typename T, typename Scan>
bool scanAfterLetter(const std::string& line, T* values, int count, Scan scan) {
    std::size_t pos = 1;
    for (int i = 0; i < count; ++i) {
        while (pos < line.size() && isCSpace(line[pos])) ++pos;
        const std::size_t used = scan(line.c_str() + pos, values[i]);
        if (used == 0) return false;
        pos += used;
    }
    return true;
}

// What a pass has read. The counting pass has no target; the filling pass
// writes into the target's arrays, sized by the counting pass. The steps of
// a pass give ok to go on, or refused with the problem kept here.
struct Reading {
    const std::string& path;
    const NumberScanner& numbers;
    Solid* target = nullptr;
    int vertexCount = 0;  // vertex lines before the first facet line
    int facetCount = 0;
    bool hasHeader = false;
    std::array<char, kStlHeaderSize> header{};
    std::optional<LoadProblem> problem{};  // why the pass refused the file
};

LoadStatus refuse(Reading& r, const LineSource& lines, const std::string& cause) {
    r.problem = problemAbout(kErrFormat, r.path, atLine(lines.number(), cause));
    return LoadStatus::refused;
}

LoadStatus fileChanged(Reading& r) {
    r.problem =
        problemAbout(kErrFormat, r.path, translate("LoadProblem", "the file changed while it was read"));
    return LoadStatus::refused;
}

// Why index, on a facet line, names no vertex of the `count` before it.
std::string outsideCause(long long index, int count) {
    const std::string shown = std::to_string(index);
    if (count == 0) {
        return formatText(translate("LoadProblem", "a facet names vertex %1, but no vertices come before it"),
                          {shown});
    }
    if (index < 0) {
        return formatText(
            translate("LoadProblem", "a facet names vertex %1, but vertices are counted from 0"), {shown});
    }
    if (count == 1) {
        return formatText(
            translate("LoadProblem", "a facet names vertex %1, but there is only 1 vertex (counted from 0)"),
            {shown});
    }
    return formatText(
        translate("LoadProblem", "a facet names vertex %1, but there are only %2 vertices (counted from 0)"),
        {shown, countText(static_cast<std::uint64_t>(count))});
}

// The header is the comment line as read, with its line end, cut to leave
// room for a terminating zero.
void takeHeader(Reading& r, const LineSource& lines) {
    std::string text = lines.text();
    if (lines.ended()) text.push_back('\n');
    std::memcpy(r.header.data(), text.data(), std::min(text.size(), r.header.size() - 1));
    r.hasHeader = true;
}

LoadStatus takeVertex(Reading& r, const LineSource& lines) {
    Vec3f v{};
    const auto scan = [&r](const char* text, float& value) { return r.numbers.scanFloat(text, value); };
    if (!scanAfterLetter(lines.text(), v.data(), 3, scan)) {
        return refuse(r, lines, translate("LoadProblem", "a vertex line needs three numbers"));
    }
    if (r.target != nullptr) {
        if (r.vertexCount >= r.target->vertexCount) return fileChanged(r);
        r.target->vertices[static_cast<std::size_t>(r.vertexCount)] = v;
    } else if (static_cast<std::uint32_t>(r.vertexCount) >= kMaxVertexCount) {
        return refuse(
            r, lines,
            formatText(translate("LoadProblem", "more than %1 vertices"), {countText(kMaxVertexCount)}));
    }
    ++r.vertexCount;
    return LoadStatus::ok;
}

void storeFacet(Reading& r, const long long (&index)[3]) {
    StlFacetRecord record{};
    for (int k = 0; k < 3; ++k) {
        const Vec3f& v = r.target->vertices[static_cast<std::size_t>(index[k])];
        std::memcpy(record.vertex[k], v.data(), sizeof record.vertex[k]);
    }
    facetNormal(record);
    Facet& facet = r.target->facets[static_cast<std::size_t>(r.facetCount)];
    facet.normalIndex = normalIndexOf(Vec3f{record.normal[0], record.normal[1], record.normal[2]});
    facet.facetFlags = 0;
    for (int k = 0; k < 3; ++k) facet.corner[k] = static_cast<std::uint32_t>(index[k]);
}

LoadStatus takeFacet(Reading& r, const LineSource& lines) {
    long long index[3] = {};
    const auto scan = [&r](const char* text, long long& value) { return r.numbers.scanInteger(text, value); };
    if (!scanAfterLetter(lines.text(), index, 3, scan)) {
        return refuse(r, lines, translate("LoadProblem", "a facet line needs three vertex indices"));
    }
    // An index is only ever used inside the vertices read before the facets.
    for (const long long i : index) {
        if (i < 0 || i >= r.vertexCount) return refuse(r, lines, outsideCause(i, r.vertexCount));
    }
    if (r.target != nullptr) {
        if (r.facetCount >= r.target->facetCount) return fileChanged(r);
        storeFacet(r, index);
    } else if (r.facetCount == INT_MAX - 1) {
        return refuse(r, lines,
                      formatText(translate("LoadProblem", "more than %1 facets"), {countText(INT_MAX - 1)}));
    }
    ++r.facetCount;
    return LoadStatus::ok;
}

// Vertex lines count until the first facet line; from there on only facet
// lines count, and vertex lines are passed over.
LoadStatus readLines(LineSource& lines, Reading& r) {
    bool inFacets = false;
    while (lines.next()) {
        const LineKind kind = kindOf(lines.text());
        LoadStatus status = LoadStatus::ok;
        if (kind == LineKind::facet) {
            inFacets = true;
            status = takeFacet(r, lines);
        } else if (!inFacets && kind == LineKind::vertex) {
            status = takeVertex(r, lines);
        } else if (!inFacets && kind == LineKind::comment && !r.hasHeader) {
            takeHeader(r, lines);
        }
        if (status != LoadStatus::ok) return status;
    }
    return LoadStatus::ok;
}

// One pass over the lines. A transcoding fault outweighs a problem found in
// the text it cut short.
LoadStatus readPass(LineSource& lines, Reading& r) {
    const LoadStatus status = readLines(lines, r);
    if (const auto fault = lines.fault()) {
        r.problem = problemAbout(kErrFormat, r.path, *fault);
        return LoadStatus::refused;
    }
    return status;
}

template <typename T>
std::unique_ptr<T[]> allocate(int count) {
    return std::unique_ptr<T[]>(new (std::nothrow) T[static_cast<std::size_t>(count) + 1]);
}

}  // namespace

LoadResult readVertexFaceText(const std::string& path, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    return readVertexFaceText(ModelSource(path), solid);
}

LoadResult readVertexFaceText(const ModelSource& source, Solid* solid) {
    if (solid == nullptr) return {LoadStatus::noSolid, {}};
    const std::string& path = source.name();
    const NumberScanner numbers;
    if (!numbers.ready()) return refusedNoMemory(path);

    Reading counting{path, numbers};
    {
        LineSource lines(source);
        if (!lines.isOpen())
            return refusedBecause(kErrOpen, LoadStatus::cannotOpen, path, openCause(lines.opened()));
        if (!lines.isRegular())
            return refusedBecause(kErrRead, LoadStatus::cannotRead, path, openCause(lines.opened()));
        if (lines.refusal()) return refusedBecause(kErrFormat, LoadStatus::refused, path, *lines.refusal());
        if (const LoadStatus status = readPass(lines, counting); status != LoadStatus::ok)
            return {status, counting.problem};
    }

    // Filled aside and handed over only once complete, so a failure leaves
    // the Solid empty.
    Solid built;
    built.vertexCount = counting.vertexCount;
    built.facetCount = counting.facetCount;
    built.vertices = allocate<Vec3f>(built.vertexCount);
    built.facets = allocate<Facet>(built.facetCount);
    if (!built.vertices || !built.facets) return refusedNoMemory(path);

    Reading filling{path, numbers, &built};
    LineSource lines(source);
    if (!lines.isOpen() || !lines.isRegular())
        return refusedBecause(kErrOpen, LoadStatus::cannotOpen, path, openCause(lines.opened()));
    if (lines.refusal()) {
        fileChanged(filling);
        return {LoadStatus::refused, filling.problem};
    }
    if (const LoadStatus status = readPass(lines, filling); status != LoadStatus::ok)
        return {status, filling.problem};
    if (filling.vertexCount != built.vertexCount || filling.facetCount != built.facetCount) {
        fileChanged(filling);
        return {LoadStatus::refused, filling.problem};
    }

    solid->vertexCount = built.vertexCount;
    solid->vertices = std::move(built.vertices);
    solid->facetCount = built.facetCount;
    solid->facets = std::move(built.facets);
    if (counting.hasHeader) solid->header = counting.header;
    solid->sourcePath = path;
    return {};
}

}  // namespace prismet
