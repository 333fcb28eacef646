// Locale-independent "%.2f" / "%i" formatting and "%f" / "%i" parsing of
// dialog fields.
#include "app/dialog_text.h"

#include <array>
#include <charconv>
#include <climits>

#include "readers/c_text_scan.h"

namespace prismet {

namespace {

// The scanners read C strings; white space before the number is skipped here
// because they expect it gone.
std::string numberText(std::string_view text) {
    std::size_t begin = 0;
    while (begin < text.size() && isCSpace(text[begin])) ++begin;
    return std::string(text.substr(begin));
}

}  // namespace

std::string formatFixed2(double value) {
    // 309 integer digits at most for a finite double, plus sign, point and two decimals.
    std::array<char, 320> buffer{};
    const auto result =
        std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, 2);
    if (result.ec != std::errc{}) return {};
    return std::string(buffer.data(), result.ptr);
}

std::string formatInteger(int value) { return std::to_string(value); }

bool parseFloatField(std::string_view text, float& value) {
    const NumberScanner scanner;
    const std::string s = numberText(text);
    return scanner.scanFloat(s.c_str(), value) != 0;
}

bool parseIntegerField(std::string_view text, int& value) {
    const NumberScanner scanner;
    const std::string s = numberText(text);
    long long wide = 0;
    if (scanner.scanInteger(s.c_str(), wide) == 0) return false;
    value = wide < INT_MIN ? INT_MIN : wide > INT_MAX ? INT_MAX : static_cast<int>(wide);
    return true;
}

}  // namespace prismet
