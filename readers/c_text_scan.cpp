// Locale-independent words and numbers.
#include "readers/c_text_scan.h"

#include <fast_float/fast_float.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <system_error>

namespace prismet {

namespace {
char foldCase(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

enum class Decimal {
    other,  // not a plain decimal: strtof decides
    exact,  // a plain decimal whose value is set
    plain,  // a plain decimal that needs the full conversion
};

// Powers of ten that a float holds exactly.
constexpr float kExactPowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
constexpr long long kMaxExactPower = 10;

// Eight characters as one word, the first in the lowest byte.
std::uint64_t wordAt(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

bool allDigits(std::uint64_t word) {
    return (((word + 0x4646464646464646ull) | (word - 0x3030303030303030ull)) & 0x8080808080808080ull) == 0;
}

// The value of eight digits in one word, the first (highest) in the lowest
// byte: pairs, then fours, then the eight, in three multiplications.
std::uint32_t eightDigitsValue(std::uint64_t word) {
    word -= 0x3030303030303030ull;
    word = word * 10 + (word >> 8);
    constexpr std::uint64_t kLowBytes = 0x000000FF000000FFull;
    constexpr std::uint64_t kHundredAndMillion = 100 + (std::uint64_t{1000000} << 32);
    constexpr std::uint64_t kOneAndTenThousand = 1 + (std::uint64_t{10000} << 32);
    word = ((word & kLowBytes) * kHundredAndMillion + ((word >> 16) & kLowBytes) * kOneAndTenThousand) >> 32;
    return static_cast<std::uint32_t>(word);
}

// The one multiplication or division of the exact path.
float scaledExactly(std::uint64_t digits, long long exponent, bool negative) {
    float v = static_cast<float>(digits);
    v = exponent < 0 ? v / kExactPowersOfTen[-exponent] : v * kExactPowersOfTen[exponent];
    return negative ? -v : v;
}

// What "%e" prints, "d.dddddde[+-]dd" (p to end, after any '-'), read a word
// at a time: most exported models write every number this way. False, with
// nothing set, for any other text. Seven digits always fit 24 bits, so the
// exponent alone chooses between the exact path and the full conversion.
bool scanPrintedExponent(const char* p, const char* end, bool negative, float& value, Decimal& kind) {
    constexpr std::ptrdiff_t kLength = 12;
    if (end - p != kLength || p[1] != '.' || (p[8] | 0x20) != 'e' || (p[9] != '+' && p[9] != '-') ||
        !isDigit(p[10]) || !isDigit(p[11]))
        return false;
    // "d.dddddd" becomes "0ddddddd": the point's byte takes the first digit.
    const std::uint64_t word = wordAt(p);
    const std::uint64_t digits = (word & ~std::uint64_t{0xFFFF}) | (word & 0xFF) << 8 | '0';
    if (!allDigits(digits)) return false;
    const long long written = (p[10] - '0') * 10 + (p[11] - '0');
    const long long exponent = (p[9] == '-' ? -written : written) - 6;
    if (exponent < -kMaxExactPower || exponent > kMaxExactPower) {
        kind = Decimal::plain;
        return true;
    }
    value = scaledExactly(eightDigitsValue(digits), exponent, negative);
    kind = Decimal::exact;
    return true;
}

// Whether the whole token is "-?digits[.digits][(e|E)[+-]digits]" with at
// least one digit before the exponent: the form where a correctly rounding
// parser and strtof agree on every character used and on the bits. When the
// digits form an integer of at most 24 bits and the power of ten is exact, one
// multiplication or division, rounded once, gives the value.
Decimal scanPlainDecimal(std::string_view token, float& value) {
    const char* p = token.data();
    const char* const end = p + token.size();
    const bool negative = p != end && *p == '-';
    if (negative) ++p;
    if (Decimal kind{}; scanPrintedExponent(p, end, negative, value, kind)) return kind;
    const char* const start = p;
    std::uint64_t digits = 0;  // wraps past 19 digits, when it is no longer used
    while (p != end && isDigit(*p)) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
    std::ptrdiff_t digitCount = p - start;
    long long exponent = 0;
    if (p != end && *p == '.') {
        const char* const fraction = ++p;
        while (p != end && isDigit(*p)) digits = digits * 10 + static_cast<unsigned>(*p++ - '0');
        exponent = fraction - p;
        digitCount += p - fraction;
    }
    if (digitCount == 0) return Decimal::other;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool negativeExponent = p != end && *p == '-';
        if (p != end && (*p == '+' || *p == '-')) ++p;
        const char* const exponentStart = p;
        long long written = 0;
        for (; p != end && isDigit(*p); ++p) {
            if (written < 1000000) written = written * 10 + (*p - '0');
        }
        if (p == exponentStart) return Decimal::other;
        exponent += negativeExponent ? -written : written;
    }
    if (p != end) return Decimal::other;
    if (digitCount > 19 || digits > (std::uint64_t{1} << 24) || exponent < -kMaxExactPower ||
        exponent > kMaxExactPower)
        return Decimal::plain;
    value = scaledExactly(digits, exponent, negative);
    return Decimal::exact;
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
    float v = 0.0f;
    switch (scanPlainDecimal(token, v)) {
        case Decimal::exact:
            value = v;
            return token.size();
        case Decimal::plain: {
            const auto [end, error] = fast_float::from_chars(token.data(), token.data() + token.size(), v);
            if (error == std::errc{} && end == token.data() + token.size()) {
                value = v;
                return token.size();
            }
            break;
        }
        case Decimal::other:
            break;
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
