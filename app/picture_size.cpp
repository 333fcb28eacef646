// Reading the picture size the user typed.
#include "app/picture_size.h"

#include <charconv>
#include <limits>

#include "display/frame_buffers.h"
#include "display/sample_average.h"

namespace prismet {

namespace {

// Parses a typed size by eating it from the front: each helper shortens the caller's view by what
// it recognised, so the next one starts where it stopped. parsePictureSize chains them, then
// checks the two numbers against the limits.
void skipSpaces(std::string_view& text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
}

// A run of digits; a longer one than an int holds counts as too large.
bool readNumber(std::string_view& text, long long& value) {
    skipSpaces(text);
    std::size_t digits = 0;
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9') ++digits;
    if (digits == 0) return false;
    // Nine digits reach at most 999999999, so the conversion below cannot overflow and its result
    // needs no check.
    if (digits > 9) {
        value = std::numeric_limits<int>::max();
    } else {
        std::from_chars(text.data(), text.data() + digits, value);
    }
    text.remove_prefix(digits);
    skipSpaces(text);
    return true;
}

bool readSeparator(std::string_view& text) {
    // The last entry is the multiplication sign in UTF-8, two bytes long, hence the removal by the
    // separator's own size.
    for (const std::string_view separator : {"x", "X", "*", "\xC3\x97"}) {
        if (text.starts_with(separator)) {
            text.remove_prefix(separator.size());
            return true;
        }
    }
    return false;
}

}  // namespace

PictureSize parsePictureSize(std::string_view text) {
    long long width = 0;
    long long height = 0;
    PictureSize size;
    // The order is the grammar: "640 x 480" leaves "x 480", then " 480", then nothing. Text left
    // over, as in "640x480x2", is malformed.
    if (!readNumber(text, width) || !readSeparator(text) || !readNumber(text, height) || !text.empty()) {
        size.error = PictureSizeError::malformed;
    } else if (width < 1 || height < 1) {
        size.error = PictureSizeError::empty;
    } else if (width > kMaxWindowWidth || height > kMaxWindowHeight) {
        size.error = PictureSizeError::tooLarge;
    } else {
        size.width = static_cast<int>(width);
        size.height = static_cast<int>(height);
    }
    return size;
}

std::string pictureSizeText(int width, int height) {
    return std::to_string(width) + "x" + std::to_string(height);
}

int pictureSamples(int width, int height) {
    return fittingSampleFactor(kPictureSamples, width, height, kPictureSampleBudget);
}

}  // namespace prismet
