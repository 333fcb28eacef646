// Buffered reading of ASCII STL text: the first line, then words and numbers
// as "%s" and "%f" read them, in memory bounded by the room kept per word.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

#include "readers/c_text_scan.h"

namespace prismet {

// A word as read: at most kRoom characters are kept; a longer word is marked
// overlong, and an overlong word never equals a keyword.
struct Word {
    static constexpr std::size_t kRoom = 80;
    std::string text;
    bool overlong = false;
    long long line = 0;  // where the word stands, counted from 1

    bool is(std::string_view keyword) const { return !overlong && equalsIgnoringCase(text, keyword); }
};

class WordReader {
public:
    WordReader(std::FILE* file, const NumberScanner& numbers);

    // Skips a UTF-8 byte-order mark at the very start of the input.
    void skipByteOrderMark();

    // Reads at most `limit` characters of the first line, with its line end
    // when it ends within them: "\n" for LF or CR LF, "\r" for a lone CR (old
    // style line ends). The rest of a longer line is skipped.
    std::string readFirstLine(std::size_t limit);

    // Skips white space and reads the next word with its line. False at the
    // end of the input, with `word` left as it was.
    bool scanWord(Word& word);

    // Passes over the rest of the current line and its line end (LF, CR LF
    // or a lone CR).
    void skipRestOfLine();

    // Reads up to `count` numbers as "%f %f ..." would; returns how many were
    // read. A number longer than a word's room is not read.
    int scanFloats(float* values, int count);

    // The bytes of the input read so far: where the next character lies.
    std::uintmax_t offset() const { return fetched_ - (end_ - pos_); }

    // The line of the next character, counted from 1.
    long long line() const { return line_; }

    // The numbers of one facet and the lines of its last two keywords.
    struct PlainFacet {
        float normal[3];
        float vertices[3][3];
        long long loopLine;      // of "loop"
        long long endfacetLine;  // of "endfacet"
    };

    // A whole facet, "facet normal n n n outer loop", three "vertex x y z",
    // "endloop endfacet", in lower case with every number ending at white
    // space, read straight from the buffer: what the words and numbers read
    // one by one would give. False, with nothing consumed, for any other
    // spelling or a facet not wholly buffered; the caller then reads it
    // word by word.
    bool scanPlainFacet(PlainFacet& facet);

private:
    static constexpr std::size_t kBufferSize = 64 * 1024;

    // Makes at least `wanted` bytes available unless the input ends first;
    // true when at least one byte is available.
    bool fill(std::size_t wanted) { return end_ - pos_ >= wanted || refill(wanted); }
    bool refill(std::size_t wanted);
    bool atEnd() { return !fill(1); }
    void skipSpace();
    bool scanFloat(float& value);

    std::FILE* file_;
    const NumberScanner& numbers_;
    std::vector<char> buffer_;
    std::size_t pos_ = 0;
    std::size_t end_ = 0;
    std::uintmax_t fetched_ = 0;  // bytes taken from the file
    bool inputDone_ = false;
    long long line_ = 1;  // of the next character; LF, CR LF and a lone CR end a line
};

}  // namespace prismet
