// Buffered word and number reading for the ASCII STL converter.
#include "readers/word_reader.h"

#include <cstring>

namespace prismet {

WordReader::WordReader(std::FILE* file, const NumberScanner& numbers)
    : file_(file), numbers_(numbers), buffer_(kBufferSize) {}

bool WordReader::fill(std::size_t wanted) {
    if (end_ - pos_ >= wanted || inputDone_) return end_ > pos_;
    std::memmove(buffer_.data(), buffer_.data() + pos_, end_ - pos_);
    end_ -= pos_;
    pos_ = 0;
    while (end_ < wanted && !inputDone_) {
        const std::size_t got = std::fread(buffer_.data() + end_, 1, buffer_.size() - end_, file_);
        end_ += got;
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
    while (!atEnd() && isCSpace(buffer_[pos_])) {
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
    // Only the first kRoom characters are kept; the rest is passed over.
    while (!atEnd() && !isCSpace(buffer_[pos_])) {
        if (word.text.size() < Word::kRoom) {
            word.text.push_back(buffer_[pos_]);
        } else {
            word.overlong = true;
        }
        ++pos_;
    }
    return true;
}

bool WordReader::scanFloat(float& value) {
    skipSpace();
    fill(Word::kRoom + 1);
    // One character beyond the room shows whether the number runs on.
    char text[Word::kRoom + 2];
    std::size_t n = 0;
    while (n <= Word::kRoom && pos_ + n < end_ && !isCSpace(buffer_[pos_ + n])) {
        text[n] = buffer_[pos_ + n];
        ++n;
    }
    text[n] = '\0';
    float read = 0.0f;
    const std::size_t used = numbers_.scanFloat(text, read);
    if (used == 0 || used > Word::kRoom) return false;
    value = read;
    pos_ += used;
    return true;
}

int WordReader::scanFloats(float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!scanFloat(values[i])) return i;
    }
    return count;
}

}  // namespace prismet
