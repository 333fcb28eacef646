// Locale-independent text scanning: white space, words and numbers read the
// way the C conversions "%s", "%f" and "%i" read them in the "C" locale,
// whatever locale the process runs in.
#pragma once

#include <locale.h>

#include <cstddef>
#include <string_view>

namespace prismet {

// The UTF-8 byte-order mark some editors put before the first character.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// White space as the "C" locale's isspace sees it.
inline bool isCSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Compares two words with ASCII letters folded to one case.
bool equalsIgnoringCase(std::string_view a, std::string_view b);

// The first white-space-delimited word of text (which counts as ending at its
// first zero byte, as a C string would); empty when there is none. `end` is set
// to the offset just past the word.
std::string_view firstWord(std::string_view text, std::size_t& end);

// Numbers through a private "C" locale, so that a desktop session with
// decimal commas still reads "1.5" as 1.5. One scanner per reader call.
class NumberScanner {
public:
    NumberScanner();
    ~NumberScanner();
    NumberScanner(const NumberScanner&) = delete;
    NumberScanner& operator=(const NumberScanner&) = delete;

    // False when the locale could not be made (out of memory).
    bool ready() const { return locale_ != locale_t{}; }

    // Reads a number from the start of the zero-terminated text as "%f" does
    // (sign, digits, decimal point, exponent, hexadecimal, inf, nan). Returns
    // the characters used, 0 when they form no number (value then unchanged).
    std::size_t scanFloat(const char* text, float& value) const;

    // The same result as scanFloat on a zero-terminated copy of `token`, which
    // holds no white space, but without the copy and, for plain decimal
    // numbers, at memory speed; other forms (hexadecimal, inf, nan, a leading
    // '+', a number followed by other characters) go through scanFloat.
    std::size_t scanFloat(std::string_view token, float& value) const;

    // Reads an integer as "%i" does (sign; 0x for hexadecimal, a leading 0 for
    // octal); the value is not cut to int, so a huge index stays huge.
    std::size_t scanInteger(const char* text, long long& value) const;

private:
    locale_t locale_{};
};

}  // namespace prismet
