// Test helpers for the text readers: a text as the bytes of UTF-16 or
// UTF-32, with or without a byte-order mark.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace prismet::testing {

// Code units as bytes, each of `width` bytes (2 or 4), the most significant
// first when bigEndian, after a byte-order mark when `mark`.
inline std::string unitBytes(std::u32string_view units, int width, bool bigEndian, bool mark = true) {
    std::string bytes;
    const auto put = [&](char32_t unit) {
        for (int k = 0; k < width; ++k) {
            const int shift = 8 * (bigEndian ? width - 1 - k : k);
            bytes += static_cast<char>((unit >> shift) & 0xFF);
        }
    };
    if (mark) put(0xFEFF);
    for (const char32_t unit : units) put(unit);
    return bytes;
}

// The UTF-16 code units of well-formed UTF-8 text.
inline std::u32string utf16Units(std::string_view utf8) {
    std::u32string units;
    for (std::size_t i = 0; i < utf8.size();) {
        const auto lead = static_cast<unsigned char>(utf8[i]);
        const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t code = length == 1 ? lead : lead & (0x3Fu >> (length - 1));
        for (int k = 1; k < length; ++k) code = code << 6 | (static_cast<unsigned char>(utf8[i + k]) & 0x3Fu);
        i += static_cast<std::size_t>(length);
        if (code >= 0x10000) {
            units += static_cast<char32_t>(0xD800 + ((code - 0x10000) >> 10));
            units += static_cast<char32_t>(0xDC00 + (code & 0x3FF));
        } else {
            units += code;
        }
    }
    return units;
}

inline std::string utf16Bytes(std::string_view utf8, bool bigEndian, bool mark = true) {
    return unitBytes(utf16Units(utf8), 2, bigEndian, mark);
}

// ASCII text as UTF-32.
inline std::string utf32Bytes(std::string_view ascii, bool bigEndian, bool mark = true) {
    return unitBytes(std::u32string(ascii.begin(), ascii.end()), 4, bigEndian, mark);
}

}  // namespace prismet::testing
