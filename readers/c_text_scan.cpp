// Locale-independent words and numbers.
#include "readers/c_text_scan.h"

#include <fast_float/fast_float.h>
#include <stdlib.h>

#include <string>
#include <system_error>

namespace prismet {

namespace {
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Whether the whole token is "-?digits[.digits][(e|E)[+-]digits]" with at
// least one digit before the exponent: the form where a correctly rounding
// parser and strtof agree on every character used and on the bits.
bool isPlainDecimal(std::string_view token) {
    const char* p = token.data();
    const char* const end = p + token.size();
    if (p != end && *p == '-') ++p;
    const char* const mantissa = p;
    while (p != end && isDigit(*p)) ++p;
    if (p != end && *p == '.') ++p;
    while (p != end && isDigit(*p)) ++p;
    if (p - mantissa == 0 || (p - mantissa == 1 && *mantissa == '.')) return false;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p != end && (*p == '+' || *p == '-')) ++p;
        const char* const exponent = p;
        while (p != end && isDigit(*p)) ++p;
        if (p == exponent) return false;
    }
    return p == end;
}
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

std::size_t NumberScanner::scanFloat(std::string_view token, float& value) const {
    if (!ready()) return 0;
    if (isPlainDecimal(token)) {
        float v = 0.0f;
        const auto [end, error] = fast_float::from_chars(token.data(), token.data() + token.size(), v);
        if (error == std::errc{} && end == token.data() + token.size()) {
            value = v;
            return token.size();
        }
    }
    const std::string text(token);
    return scanFloat(text.c_str(), value);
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
