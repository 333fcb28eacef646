// Locale-independent words and numbers.
#include "readers/c_text_scan.h"

#include <stdlib.h>

namespace prismet {

namespace {
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool equalsIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (foldCase(a[i]) != foldCase(b[i])) return false;
    }
    return true;
}

std::string_view firstWord(std::string_view text, std::size_t& end) {
    text = text.substr(0, text.find('\0'));
    std::size_t begin = 0;
    while (begin < text.size() && isCSpace(text[begin])) ++begin;
    end = begin;
    while (end < text.size() && !isCSpace(text[end])) ++end;
    return text.substr(begin, end - begin);
}

NumberScanner::NumberScanner() : locale_(newlocale(LC_ALL_MASK, "C", locale_t{})) {}

NumberScanner::~NumberScanner() {
    if (ready()) freelocale(locale_);
}

std::size_t NumberScanner::scanFloat(const char* text, float& value) const {
    if (!ready() || isCSpace(*text)) return 0;
    char* end = nullptr;
    const float v = strtof_l(text, &end, locale_);
    if (end == text) return 0;
    value = v;
    return static_cast<std::size_t>(end - text);
}

std::size_t NumberScanner::scanInteger(const char* text, long long& value) const {
    if (!ready() || isCSpace(*text)) return 0;
    char* end = nullptr;
    const long long v = strtoll_l(text, &end, 0, locale_);
    if (end == text) return 0;
    value = v;
    return static_cast<std::size_t>(end - text);
}

}  // namespace prismet
