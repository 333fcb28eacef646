// Attribute values of 3MF parts as XML Schema writes them: numbers and
// indices with blanks around them, and values shown safely in messages.
#pragma once

#include <charconv>
#include <cstring>
#include <string>
#include <string_view>

namespace prismet {

inline bool isXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The text between leading and trailing white space.
inline std::string_view trimmed(std::string_view text) {
    while (!text.empty() && isXmlSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isXmlSpace(text.back())) text.remove_suffix(1);
    return text;
}

// A double filling the whole text; an explicit plus sign is valid XML Schema.
bool readDouble3mf(std::string_view text, double& out);

// A positive, finite number, blanks around it allowed: a radius or a length.
bool readPositive3mf(const char* text, double& out);

// An integer filling the text but for blanks around it.
template <typename T>
bool readInteger3mf(const char* text, T& out) {
    const std::string_view t = trimmed(text);
    const char* end = t.data() + t.size();
    const auto [stop, error] = std::from_chars(t.data(), end, out);
    return error == std::errc() && stop == end && !t.empty();
}

// A value from the file as a message shows it: cut to a few dozen bytes,
// control bytes as '?', so that no value can break a message's line.
std::string shownValue(std::string_view value);

}  // namespace prismet
