// Reading ASCII STL statements: a facet's keywords and numbers, the causes of
// syntax errors in words, and the first line.
#include "readers/ascii_stl_parse.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <string_view>
#include <utility>

#include "platform/translation.h"
#include "readers/ascii_stl.h"

namespace prismet {

namespace {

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

void setWord(Word& word, std::string_view text, long long line) {
    word.text.assign(text);
    word.overlong = false;
    word.line = line;
}

}  // namespace

Step FacetParser::next(StlFacetRecord& record) {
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

LoadResult FacetParser::syntaxError() const {
    // The classic text shows the word the statement started with; the words
    // for people say where and what instead.
    const std::string cause = faultCause(words_, count_);
    LoadResult result =
        refused(LoadStatus::ok,
                {kErrFormat, withCause("Error in file " + src_ + " >" + words_.word1.text + "<", cause), src_,
                 cause});
    if (count_ <= kPartialModelMinimum) result.status = LoadStatus::refused;
    return result;
}

void FacetParser::keepFacets(LoadResult& result) const {
    result.add({PlainMessage::withoutAlarm, "First " + std::to_string(count_) + " facets read", src_,
                formatText(translate("LoadProblem", "the first %1 facets are shown"),
                           {countText(static_cast<std::uint64_t>(count_))})});
}

bool FacetParser::continueWith(const FacetParser& tail, long long lineAtStart) {
    if (tail.count_ > std::numeric_limits<std::int32_t>::max() - count_) return false;
    count_ += tail.count_;
    // A word the tail read has a line of 1 or more; its first words start at 0.
    for (const auto& [mine, theirs] :
         {std::pair{&words_.word1, &tail.words_.word1}, std::pair{&words_.word2, &tail.words_.word2}}) {
        if (theirs->line > 0) {
            *mine = *theirs;
            mine->line += lineAtStart - 1;
        }
    }
    words_.fault = tail.words_.fault;
    return true;
}

// The record and the words a facet read word by word would leave.
void FacetParser::takePlainFacet(StlFacetRecord& record) {
    std::memcpy(record.normal, plain_.normal, sizeof plain_.normal);
    std::memcpy(record.vertex, plain_.vertices, sizeof plain_.vertices);
    setWord(words_.word1, "endfacet", plain_.endfacetLine);
    setWord(words_.word2, "loop", plain_.loopLine);
}

// After the end of a solid, a line whose first word is "solid" starts
// another one; its facets join the same model. Anything else ends the file.
bool FacetParser::nextSolidFollows() {
    in_.skipRestOfLine();
    Word next;
    if (!in_.scanWord(next) || !next.is("solid")) return false;
    in_.skipRestOfLine();  // the solid's name
    words_.word1 = next;
    return true;
}

std::optional<LoadResult> openText(const ModelSource& source, OpenedText& text) {
    const std::string& src = source.name();
    text.opened = openToRead(source);
    if (!text.opened.file)
        return refusedBecause(kErrOpen, LoadStatus::cannotOpen, src, openCause(text.opened));
    if (!text.opened.regular)
        return refusedBecause(kErrRead, LoadStatus::cannotRead, src, openCause(text.opened));
    if (!text.numbers.ready()) return refusedNoMemory(src);
    WordReader& reader = text.reader.emplace(text.opened.file.get(), text.numbers);
    reader.skipByteOrderMark();
    const std::string line = reader.readFirstLine(kFirstLineLimit);
    std::size_t wordEnd = 0;
    if (!equalsIgnoringCase(firstWord(line, wordEnd), "solid")) {
        return refused(LoadStatus::notSolidText,
                       {kErrFormat,
                        withCause("Nontext STL file",
                                  formatText(translate("LoadProblem",
                                                       "the first line of %1 does not start with \"solid\""),
                                             {src})),
                        src, translate("LoadProblem", "its first line does not start with \"solid\"")});
    }
    text.header = headerOf(line, wordEnd);
    return std::nullopt;
}

}  // namespace prismet
