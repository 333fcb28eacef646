// Buffered word and number reading for the ASCII STL converter.
#include "readers/word_reader.h"

#include <algorithm>
#include <cstring>

namespace prismet {

WordReader::WordReader(std::FILE* file, const NumberScanner& numbers)
    : file_(file), numbers_(numbers), buffer_(kBufferSize) {}

bool WordReader::refill(std::size_t wanted) {
    if (inputDone_) return end_ > pos_;
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    while (end_ < wanted && !inputDone_) {
        const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        end_ += got;
        fetched_ += got;
        // A read error ends the input like the end of the file does.
        if (got == 0) inputDone_ = true;
    }
    return end_ > pos_;
}

void WordReader::skipByteOrderMark() {
    const std::size_t n = kUtf8ByteOrderMark.size();
    if (fill(n) && end_ - pos_ >= n && std::string_view(buffer_.data() + pos_, n) == kUtf8ByteOrderMark)
        pos_ += n;
}

std::string WordReader::readFirstLine(std::size_t limit) {
    std::string line;
    // Past the limit the line is still read to its end: the rest belongs to
    // the name and must not be taken for keywords.
    while (!atEnd()) {
        char c = buffer_[pos_++];
        if (c == '\r' && fill(1) && buffer_[pos_] == '\n') {
            ++pos_;
            c = '\n';  // CR LF reads as LF
        }
        if (line.size() < limit) line.push_back(c);
        if (c == '\n' || c == '\r') {
            ++line_;
            break;
        }
    }
    return line;
}

void WordReader::skipSpace() {
    while (fill(2)) {
        const char* const begin = buffer_.data();
        const char* p = begin + pos_;
        const char* const last = begin + end_ - 1;
        // A CR followed by LF ends one line; the last buffered byte is left to
        // the step below, as its successor is not in the buffer yet.
        while (p != last && isCSpace(*p)) {
            if (*p == '\n' || (*p == '\r' && p[1] != '\n')) ++line_;
            ++p;
        }
        pos_ = static_cast<std::size_t>(p - begin);
        if (p != last || !isCSpace(*p)) return;
        const char c = buffer_[pos_++];
        if (c == '\n' || (c == '\r' && !(fill(1) && buffer_[pos_] == '\n'))) ++line_;
    }
}

void WordReader::skipRestOfLine() {
    while (!atEnd()) {
        const char c = buffer_[pos_++];
        if (c == '\n' || c == '\r') {
            if (c == '\r' && fill(1) && buffer_[pos_] == '\n') ++pos_;
            ++line_;
            return;
        }
    }
}

bool WordReader::scanWord(Word& word) {
    skipSpace();
    if (atEnd()) return false;
    word.text.clear();
    word.overlong = false;
    word.line = line_;
    // Only the first kRoom characters are kept; the rest is passed over. A
    // word may run past the buffered text, so it is taken a buffer at a time.
    while (fill(1)) {
        const char* const begin = buffer_.data() + pos_;
        const char* const end = buffer_.data() + end_;
        const char* stop = begin;
        while (stop != end && !isCSpace(*stop)) ++stop;
        const auto length = static_cast<std::size_t>(stop - begin);
        const std::size_t room = Word::kRoom - word.text.size();
        word.text.append(begin, std::min(length, room));
        if (length > room) word.overlong = true;
        pos_ += length;
        if (stop != end) break;
    }
    return true;
}

bool WordReader::scanFloat(float& value) {
    skipSpace();
    fill(Word::kRoom + 1);
    // One character beyond the room shows whether the number runs on.
    const char* const begin = buffer_.data() + pos_;
    const std::size_t limit = std::min(Word::kRoom + 1, end_ - pos_);
    std::size_t n = 0;
    while (n < limit && !isCSpace(begin[n])) ++n;
    float read = 0.0f;
    const std::size_t used = numbers_.scanFloat(std::string_view(begin, n), read);
    if (used == 0 || used > Word::kRoom) return false;
    value = read;
    pos_ += used;
    return true;
}

bool WordReader::scanPlainFacet(PlainFacet& facet) {
    // More than any plain facet of short numbers takes.
    constexpr std::size_t kLookahead = 1024;
    if (!fill(kLookahead)) return false;
    const char* p = buffer_.data() + pos_;
    const char* const end = buffer_.data() + end_;
    long long line = line_;
    // White space up to the next word, counting line ends as skipSpace does;
    // false at the end of the buffer, or at a CR whose successor is not in it.
    const auto space = [&] {
        for (; p != end && isCSpace(*p); ++p) {
            if (*p == '\r' && p + 1 == end) return false;
            if (*p == '\n' || (*p == '\r' && p[1] != '\n')) ++line;
        }
        return p != end;
    };
    const auto keyword = [&](std::string_view word) {
        if (!space() || static_cast<std::size_t>(end - p) <= word.size()) return false;
        if (std::memcmp(p, word.data(), word.size()) != 0 || !isCSpace(p[word.size()])) return false;
        p += word.size();
        return true;
    };
    const auto numbers = [&](float* values) {
        for (int i = 0; i < 3; ++i) {
            if (!space()) return false;
            const char* stop = p;
            while (stop != end && !isCSpace(*stop)) ++stop;
            const auto length = static_cast<std::size_t>(stop - p);
            if (stop == end || length > Word::kRoom) return false;
            if (numbers_.scanFloat(std::string_view(p, length), values[i]) != length) return false;
            p = stop;
        }
        return true;
    };
    if (!keyword("facet") || !keyword("normal") || !numbers(facet.normal) || !keyword("outer")) return false;
    if (!space()) return false;
    facet.loopLine = line;
    if (!keyword("loop")) return false;
    for (float* vertex : facet.vertices) {
        if (!keyword("vertex") || !numbers(vertex)) return false;
    }
    if (!keyword("endloop") || !space()) return false;
    facet.endfacetLine = line;
    if (!keyword("endfacet")) return false;
    pos_ = static_cast<std::size_t>(p - buffer_.data());
    line_ = line;
    return true;
}

int WordReader::scanFloats(float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!scanFloat(values[i])) return i;
    }
    return count;
}

}  // namespace prismet
