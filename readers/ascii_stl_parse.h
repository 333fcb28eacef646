// ASCII STL statements into facet records, one facet at a time: the parser
// behind both the conversion into a binary STL file and the straight load.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "model/facet_record.h"
#include "model/load_problem.h"
#include "readers/c_file.h"
#include "readers/c_text_scan.h"
#include "readers/model_source.h"
#include "readers/stl_read.h"
#include "readers/word_reader.h"

namespace prismet {

// A syntax error after more facets than this still loads what came before it.
inline constexpr std::int32_t kPartialModelMinimum = 10;

// Characters of the first line read at once; the rest of a longer first line
// belongs to the model's name.
inline constexpr std::size_t kFirstLineLimit = 89;

// How facets are read: plain ones straight from the buffer where they can
// be, or every one word by word (slower; the reference the plain reading must
// equal, for tests).
enum class FacetReading { plainFirst, wordByWord };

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

// The statements of a solid (or of several in a row), one facet at a time.
class FacetParser {
public:
    FacetParser(const std::string& src, WordReader& in, FacetReading reading = FacetReading::plainFirst)
        : src_(src), in_(in), plainFirst_(reading == FacetReading::plainFirst) {}

    // The next facet into `record`, or how the text ended.
    Step next(StlFacetRecord& record);

    std::int32_t count() const { return count_; }

    // The syntax error that ended the text. Status 1 when too few facets came
    // before it to form a model; else 0, and keepFacets adds how many form it.
    LoadResult syntaxError() const;
    void keepFacets(LoadResult& result) const;

    // Takes over where `tail` ended: a parser that read on from just after
    // the "endfacet" this one read last, with its lines counted from 1 there.
    // Words the tail did not reach stay this parser's; false, with nothing
    // changed, when the counts together would not fit the count field.
    bool continueWith(const FacetParser& tail, long long lineAtStart);

private:
    void takePlainFacet(StlFacetRecord& record);
    bool nextSolidFollows();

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

// Reads the first line of the source; a refusal when it cannot be read or
// does not start with "solid". `text` must not outlive the source.
std::optional<LoadResult> openText(const ModelSource& source, OpenedText& text);

}  // namespace prismet
