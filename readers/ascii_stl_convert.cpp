// Converting ASCII STL text into a binary STL file, statement by statement.
#include "readers/ascii_stl_convert.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <new>
#include <optional>
#include <string_view>
#include <utility>

#include "model/corner_weld.h"
#include "platform/translation.h"
#include "readers/ascii_stl.h"
#include "readers/c_file.h"
#include "readers/record_pipeline.h"
#include "readers/stl_read.h"
#include "readers/word_reader.h"

namespace prismet {

namespace {

static_assert(std::endian::native == std::endian::little, "STL records are written as they lie in memory");

// A syntax error after more facets than this still loads what came before it.
constexpr std::int32_t kPartialModelMinimum = 10;

enum class Step { facet, complete, syntaxError };

// What a syntax error found, for the words of its message.
enum class Fault {
    none,
    endsEarly,      // the file ends where a facet or "endsolid" should start
    endsInFacet,    // the file ends inside a facet
    facetStart,     // neither "facet normal" nor the end of the solid
    normalNumbers,  // "facet normal" without its three numbers
    outerLoop,      // no "outer loop" after the normal
    vertexWord,     // a corner without "vertex"
    vertexNumbers,  // "vertex" without its three numbers
    endloop,        // no "endloop" after the third vertex
    endfacet,       // no "endfacet" after "endloop"
    tooManyFacets,  // more than the 32-bit count can hold
};

// The words scanned so far; word1 is the word at the start of the statement
// being checked, which a syntax error shows. At the end of the input nothing
// new is scanned and the words of the previous statement remain.
struct Statement {
    Word word1;
    Word word2;
    Fault fault = Fault::none;
};

Step failed(Statement& s, Fault fault) {
    s.fault = fault;
    return Step::syntaxError;
}

// "facet normal nx ny nz outer loop" and three "vertex x y z", or the end.
// The numbers are read into aligned floats: a packed record's are not.
Step readFacetStart(WordReader& in, Statement& s, StlFacetRecord& record) {
    float normal[3]{};
    float vertices[3][3]{};
    int items = 0;
    if (in.scanWord(s.word1)) {
        ++items;
        // The end of a solid reads nothing past its keywords, so that the
        // caller can look at the next line for another solid.
        if (s.word1.is("endsolid")) return Step::complete;
        if (in.scanWord(s.word2)) {
            if (s.word1.is("end") && s.word2.is("solid")) return Step::complete;
            items += 1 + in.scanFloats(normal, 3);
        }
    }
    const bool facetNormal = items >= 2 && s.word1.is("facet") && s.word2.is("normal");
    if (items < 5) {
        const bool end = s.word1.is("endsolid") || (s.word1.is("end") && s.word2.is("solid"));
        if (end) return Step::complete;
        if (items == 0) return failed(s, Fault::endsEarly);
        if (items == 1) return failed(s, s.word1.is("facet") ? Fault::endsInFacet : Fault::facetStart);
        return failed(s, facetNormal ? Fault::normalNumbers : Fault::facetStart);
    }
    if (!facetNormal) return failed(s, Fault::facetStart);
    if (!in.scanWord(s.word1) || !in.scanWord(s.word2)) return failed(s, Fault::endsInFacet);
    if (!s.word1.is("outer") || !s.word2.is("loop")) return failed(s, Fault::outerLoop);
    for (auto& vertex : vertices) {
        if (!in.scanWord(s.word1)) return failed(s, Fault::endsInFacet);
        if (in.scanFloats(vertex, 3) != 3 || !s.word1.is("vertex"))
            return failed(s, s.word1.is("vertex") ? Fault::vertexNumbers : Fault::vertexWord);
    }
    std::memcpy(record.normal, normal, sizeof normal);
    std::memcpy(record.vertex, vertices, sizeof vertices);
    return Step::facet;
}

// "endloop endfacet".
bool readFacetEnd(WordReader& in, Statement& s) {
    for (const std::string_view keyword : {"endloop", "endfacet"}) {
        if (!in.scanWord(s.word1)) {
            s.fault = Fault::endsInFacet;
            return false;
        }
        if (!s.word1.is(keyword)) {
            s.fault = keyword == "endloop" ? Fault::endloop : Fault::endfacet;
            return false;
        }
    }
    return true;
}

// The cause of a syntax error in words; `count` facets came before it.
std::string faultCause(const Statement& s, std::int32_t count) {
    const long long line = s.word1.line;
    switch (s.fault) {
        case Fault::endsEarly:
            return translate("LoadProblem", "the file ends without \"endsolid\"");
        case Fault::endsInFacet:
            return formatText(translate("LoadProblem", "the file ends inside facet %1"),
                              {countText(static_cast<std::uint64_t>(count) + 1)});
        case Fault::facetStart:
            return atLine(line, translate("LoadProblem", "a facet should start here with \"facet normal\""));
        case Fault::normalNumbers:
            return atLine(line, translate("LoadProblem", "the facet normal needs three numbers"));
        case Fault::outerLoop:
            return atLine(line, translate("LoadProblem", "\"outer loop\" should follow the facet normal"));
        case Fault::vertexWord:
            return atLine(
                line, translate("LoadProblem", "a facet needs three corners, each starting with \"vertex\""));
        case Fault::vertexNumbers:
            return atLine(line, translate("LoadProblem", "a vertex needs three numbers"));
        case Fault::endloop:
            return atLine(line, translate("LoadProblem", "\"endloop\" should follow the third vertex"));
        case Fault::endfacet:
            return atLine(line, translate("LoadProblem", "\"endfacet\" should follow \"endloop\""));
        case Fault::tooManyFacets:
            return formatText(
                translate("LoadProblem", "the file has more facets than the %1 an STL file can count"),
                {countText(static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max()))});
        case Fault::none:
            break;
    }
    return {};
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

// The conversion goes through a temporary binary file; when that fails the
// cause lies with the disk, not with the model.
std::string temporaryCause() {
    return translate("LoadProblem",
                     "the temporary file for the conversion cannot be written (is the disk full?)");
}

// The statements of a solid (or of several in a row), one facet at a time.
class FacetParser {
public:
    FacetParser(const std::string& src, WordReader& in, FacetReading reading = FacetReading::plainFirst)
        : src_(src), in_(in), plainFirst_(reading == FacetReading::plainFirst) {}

    // The next facet into `record`, or how the text ended.
    Step next(StlFacetRecord& record) {
        for (;;) {
            record = {};
            if (plainFirst_ && in_.scanPlainFacet(plain_)) {
                takePlainFacet(record);
            } else {
                const Step step = readFacetStart(in_, words_, record);
                if (step == Step::complete && nextSolidFollows()) continue;
                if (step != Step::facet) return step;
                if (!readFacetEnd(in_, words_)) return Step::syntaxError;
            }
            // The count field is 32 bits; a text that long ends here.
            if (count_ == std::numeric_limits<std::int32_t>::max()) {
                words_.fault = Fault::tooManyFacets;
                return Step::syntaxError;
            }
            ++count_;
            return Step::facet;
        }
    }

    std::int32_t count() const { return count_; }

    // The syntax error that ended the text. Status 1 when too few facets came
    // before it to form a model; else 0, and keepFacets adds how many form it.
    LoadResult syntaxError() const {
        LoadResult result = refused(
            kErrFormat, 0,
            withCause("Error in file " + src_ + " >" + words_.word1.text + "<", faultCause(words_, count_)));
        if (count_ <= kPartialModelMinimum) result.status = 1;
        return result;
    }

    void keepFacets(LoadResult& result) const {
        result.add(kErrInfoLine, "First " + std::to_string(count_) + " facets read");
    }

private:
    // The record and the words a facet read word by word would leave.
    void takePlainFacet(StlFacetRecord& record) {
        std::memcpy(record.normal, plain_.normal, sizeof plain_.normal);
        std::memcpy(record.vertex, plain_.vertices, sizeof plain_.vertices);
        setWord(words_.word1, "endfacet", plain_.endfacetLine);
        setWord(words_.word2, "loop", plain_.loopLine);
    }

    static void setWord(Word& word, std::string_view text, long long line) {
        word.text.assign(text);
        word.overlong = false;
        word.line = line;
    }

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

    const std::string& src_;
    WordReader& in_;
    const bool plainFirst_;
    WordReader::PlainFacet plain_{};
    Statement words_;
    std::int32_t count_ = 0;
};

// The source opened and its first line checked, ready for the facets.
struct OpenedText {
    FileToRead opened;
    NumberScanner numbers;
    std::optional<WordReader> reader;
    std::array<char, kStlHeaderSize> header{};
};

// Opens src and reads its first line; a refusal when it cannot be read or
// does not start with "solid".
std::optional<LoadResult> openText(const std::string& src, OpenedText& text) {
    text.opened = openToRead(src);
    if (!text.opened.file) return refusedBecause(kErrOpen, 1, src, openCause(text.opened));
    if (!text.opened.regular) return refusedBecause(kErrRead, 1, src, openCause(text.opened));
    if (!text.numbers.ready()) return refusedNoMemory(src, 1);
    WordReader& reader = text.reader.emplace(text.opened.file.get(), text.numbers);
    reader.skipByteOrderMark();
    const std::string line = reader.readFirstLine(kFirstLineLimit);
    std::size_t wordEnd = 0;
    if (!equalsIgnoringCase(firstWord(line, wordEnd), "solid")) {
        return refused(kErrFormat, 2,
                       withCause("Nontext STL file",
                                 formatText(translate("LoadProblem",
                                                      "the first line of %1 does not start with \"solid\""),
                                            {src})));
    }
    text.header = headerOf(line, wordEnd);
    return std::nullopt;
}

class Converter {
public:
    Converter(const std::string& src, std::string dstName, WordReader& in, CFile& out, FacetReading reading)
        : parser_(src, in, reading), dstName_(std::move(dstName)), out_(out) {}

    LoadResult run() {
        for (;;) {
            StlFacetRecord record{};
            const Step step = parser_.next(record);
            if (step == Step::complete)
                return finishTarget(out_, parser_.count()) ? LoadResult{} : writeFailed();
            if (step == Step::syntaxError) return syntaxError();
            if (!writeBytes(out_.get(), &record, sizeof record)) return writeFailed();
        }
    }

private:
    // The error and, when the facets before it form the model, how many
    // there are: one message of two lines.
    LoadResult syntaxError() {
        LoadResult result = parser_.syntaxError();
        if (result.status != 0) return result;
        if (!finishTarget(out_, parser_.count())) return after(result.problem, writeFailed());
        parser_.keepFacets(result);
        return result;
    }

    LoadResult writeFailed() { return refusedBecause(kErrWrite, 1, dstName_, temporaryCause()); }

    FacetParser parser_;
    std::string dstName_;
    CFile& out_;
};

// No facet text is shorter than this: 21 words of 65 letters and digits at
// the least, each word followed by white space.
constexpr std::uintmax_t kShortestFacetText = 84;
// What a facet takes in a typical file, to size the weld at first.
constexpr std::uintmax_t kTypicalFacetText = 256;

}  // namespace

LoadResult convertAsciiStlInto(const std::string& src, const TargetOpener& openTarget, FacetReading reading) {
    OpenedText text;
    if (std::optional<LoadResult> refusal = openText(src, text)) return std::move(*refusal);
    ConvertTarget target = openTarget();
    CFile out(target.file);
    if (!out) return refusedBecause(kErrRead, 3, target.name, temporaryCause());
    const std::int32_t noFacets = 0;
    if (!writeBytes(out.get(), text.header.data(), text.header.size()) ||
        !writeBytes(out.get(), &noFacets, 4)) {
        return refusedBecause(kErrWrite, 1, target.name, temporaryCause());
    }
    return Converter(src, std::move(target.name), *text.reader, out, reading).run();
}

LoadResult weldAsciiStl(const std::string& src, Solid& solid) {
    OpenedText text;
    if (std::optional<LoadResult> refusal = openText(src, text)) return std::move(*refusal);
    FacetParser parser(src, *text.reader);
    Step end = Step::facet;
    // Parsed on the weld's reading thread; `end` is read only after it joined.
    const RecordSource source = [&parser, &end](StlFacetRecord* into, std::size_t room) {
        std::size_t n = 0;
        while (n < room && end == Step::facet) {
            end = parser.next(into[n]);
            if (end == Step::facet) ++n;
        }
        return n;
    };
    const std::uintmax_t size = text.opened.size;
    const auto mostFacets = static_cast<std::size_t>(
        std::min<std::uintmax_t>(size / kShortestFacetText + 1, std::numeric_limits<std::int32_t>::max()));
    try {
        CornerWelder welder(
            static_cast<std::size_t>(std::min<std::uintmax_t>(mostFacets, size / kTypicalFacetText + 16)),
            kMaxVertexCount);
        const bool welded = weldRecords(source, mostFacets, welder).has_value();
        LoadResult result;
        if (welded && end == Step::syntaxError) {
            result = parser.syntaxError();
            if (result.status != 0) return result;
            parser.keepFacets(result);
        }
        // A refused text leaves the header as it was; a refused weld does not.
        solid.header = text.header;
        if (!welded) return refuseTooManyVertices(solid, src, welder.maxVertices());
        solid.sourcePath = src;
        welder.finish(solid, nullptr);
        solid.colourRole = kRoleModel;
        solid.renderVariant = 0;
        return result;
    } catch (const std::bad_alloc&) {
        return refuseNoMemory(solid, src);
    }
}

LoadResult convertAsciiStl(const std::string& src, const std::string& dst) {
    return convertAsciiStlInto(src, [&dst] { return ConvertTarget{std::fopen(dst.c_str(), "wb"), dst}; });
}

}  // namespace prismet
