// Converting ASCII STL text into a binary STL file, statement by statement.
#include "readers/ascii_stl_convert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <utility>

#include "readers/ascii_stl.h"
#include "readers/c_file.h"
#include "readers/stl_read.h"
#include "readers/word_reader.h"

namespace prismet {

namespace {

static_assert(std::endian::native == std::endian::little, "STL records are written as they lie in memory");

// A syntax error after more facets than this still loads what came before it.
constexpr std::int32_t kPartialModelMinimum = 10;

enum class Step { facet, complete, syntaxError };

// The words scanned so far; word1 is the word at the start of the statement
// being checked, which a syntax error shows. At the end of the input nothing
// new is scanned and the words of the previous statement remain.
struct Statement {
    Word word1;
    Word word2;
};

// "facet normal nx ny nz outer loop" and three "vertex x y z", or the end.
Step readFacetStart(WordReader& in, Statement& s, StlFacetRecord& record) {
    int items = 0;
    if (in.scanWord(s.word1)) {
        ++items;
        // The end of a solid reads nothing past its keywords, so that the
        // caller can look at the next line for another solid.
        if (s.word1.is("endsolid")) return Step::complete;
        if (in.scanWord(s.word2)) {
            if (s.word1.is("end") && s.word2.is("solid")) return Step::complete;
            items += 1 + in.scanFloats(record.normal, 3);
        }
    }
    if (items < 5) {
        const bool end = s.word1.is("endsolid") || (s.word1.is("end") && s.word2.is("solid"));
        return end ? Step::complete : Step::syntaxError;
    }
    if (!s.word1.is("facet") || !s.word2.is("normal")) return Step::syntaxError;
    if (!in.scanWord(s.word1) || !in.scanWord(s.word2)) return Step::syntaxError;
    if (!s.word1.is("outer") || !s.word2.is("loop")) return Step::syntaxError;
    for (auto& vertex : record.vertex) {
        if (!in.scanWord(s.word1)) return Step::syntaxError;
        if (in.scanFloats(vertex, 3) != 3 || !s.word1.is("vertex")) return Step::syntaxError;
    }
    return Step::facet;
}

// "endloop endfacet".
bool readFacetEnd(WordReader& in, Statement& s) {
    if (!in.scanWord(s.word1) || !s.word1.is("endloop")) return false;
    return in.scanWord(s.word1) && s.word1.is("endfacet");
}

// The header: the rest of the first line after the word, zero-padded.
std::array<char, kStlHeaderSize> headerOf(const std::string& line, std::size_t wordEnd) {
    std::array<char, kStlHeaderSize> header{};
    const std::size_t n = std::min(line.size() - wordEnd, header.size());
    std::memcpy(header.data(), line.data() + wordEnd, n);
    return header;
}

bool writeBytes(std::FILE* out, const void* data, std::size_t size) {
    return std::fwrite(data, 1, size, out) == size;
}

// Puts the final count at byte 80 and closes the file; false when any of it
// did not reach the file.
bool finishTarget(CFile& out, std::int32_t count) {
    const bool written =
        std::fseek(out.get(), kStlHeaderSize, SEEK_SET) == 0 && writeBytes(out.get(), &count, sizeof count);
    return closeChecked(out) && written;
}

class Converter {
public:
    Converter(const std::string& src, std::string dstName, WordReader& in, CFile& out)
        : src_(src), dstName_(std::move(dstName)), in_(in), out_(out) {}

    LoadResult run() {
        for (;;) {
            StlFacetRecord record{};
            const Step step = readFacetStart(in_, words_, record);
            if (step == Step::complete) {
                if (nextSolidFollows()) continue;
                return complete();
            }
            if (step == Step::syntaxError) return syntaxError();
            if (!writeBytes(out_.get(), &record, sizeof record)) return writeFailed();
            if (!readFacetEnd(in_, words_)) return syntaxError();
            // The count field is 32 bits; a text that long ends here.
            if (count_ == std::numeric_limits<std::int32_t>::max()) return syntaxError();
            ++count_;
        }
    }

private:
    // After the end of a solid, a line whose first word is "solid" starts
    // another one; its facets join the same model. Anything else ends the file.
    bool nextSolidFollows() {
        in_.skipRestOfLine();
        Word next;
        if (!in_.scanWord(next) || !next.is("solid")) return false;
        in_.skipRestOfLine();  // the solid's name
        words_.word1 = next;
        return true;
    }

    LoadResult complete() { return finishTarget(out_, count_) ? LoadResult{} : writeFailed(); }

    // The error and, when the facets before it form the model, how many
    // there are: one message of two lines.
    LoadResult syntaxError() {
        LoadResult result = refused(kErrFormat, 0, "Error in file " + src_ + " >" + words_.word1.text + "<");
        if (count_ <= kPartialModelMinimum) {
            result.status = 1;
            return result;
        }
        if (!finishTarget(out_, count_)) return after(result.problem, writeFailed());
        result.add(kErrInfoLine, "First " + std::to_string(count_) + " facets read");
        return result;
    }

    LoadResult writeFailed() { return refused(kErrWrite, 1, dstName_); }

    const std::string& src_;
    std::string dstName_;
    WordReader& in_;
    CFile& out_;
    Statement words_;
    std::int32_t count_ = 0;
};

}  // namespace

LoadResult convertAsciiStlInto(const std::string& src, const TargetOpener& openTarget) {
    const FileToRead opened = openToRead(src);
    const CFile& in = opened.file;
    if (!in) return refused(kErrOpen, 1, src);
    if (!opened.regular) return refused(kErrRead, 1, src);
    const NumberScanner numbers;
    if (!numbers.ready()) return refused(kErrNoMemory, 1);
    WordReader reader(in.get(), numbers);
    reader.skipByteOrderMark();
    const std::string line = reader.readFirstLine(kFirstLineLimit);
    std::size_t wordEnd = 0;
    if (!equalsIgnoringCase(firstWord(line, wordEnd), "solid")) {
        return refused(kErrFormat, 2, "Nontext STL file");
    }

    ConvertTarget target = openTarget();
    CFile out(target.file);
    if (!out) return refused(kErrRead, 3, target.name);
    const auto header = headerOf(line, wordEnd);
    const std::int32_t noFacets = 0;
    if (!writeBytes(out.get(), header.data(), header.size()) || !writeBytes(out.get(), &noFacets, 4)) {
        return refused(kErrWrite, 1, target.name);
    }
    return Converter(src, std::move(target.name), reader, out).run();
}

LoadResult convertAsciiStl(const std::string& src, const std::string& dst) {
    return convertAsciiStlInto(src, [&dst] { return ConvertTarget{std::fopen(dst.c_str(), "wb"), dst}; });
}

}  // namespace prismet
