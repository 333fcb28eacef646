// Reading and showing 3MF attribute values.
#include "readers/three_mf_values.h"

#include <cmath>

namespace prismet {

namespace {

// Turns attribute text into checked numbers without regard to the locale, and cuts text for use in
// messages.
constexpr std::size_t kShownValue = 40;

}  // namespace

bool readDouble3mf(std::string_view text, double& out) {
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes no plus sign but does take a minus, so "+-5" would otherwise read as
        // -5.
        if (!text.empty() && text.front() == '-') return false;
    }
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && stop == end;
}

bool readPositive3mf(const char* text, double& out) {
    // from_chars also accepts "inf" and "nan", hence the isfinite test.
    return readDouble3mf(trimmed(text), out) && std::isfinite(out) && out > 0;
}

std::string shownValue(std::string_view value) {
    std::string text(value.substr(0, kShownValue));
    for (char& c : text) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
    }
    return value.size() > kShownValue ? text + "..." : text;
}

}  // namespace prismet
