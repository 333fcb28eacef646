// Differential fuzzing of number scanning: on arbitrary text, the fast
// scanner must use the same characters and give the same float bits as the
// reference scan through strtof, for every white-space-delimited token and for
// every cut of a token at the room a word reader keeps.
#include <algorithm>
#include <bit>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/fuzz_support.h"
#include "readers/c_text_scan.h"

namespace {

const prismet::NumberScanner numbers;

void compare(std::string_view token) {
    float fast = 0.0f;
    float reference = 0.0f;
    const std::size_t fastUsed = numbers.scanFloat(token, fast);
    const std::string text(token);
    const std::size_t referenceUsed = numbers.scanFloat(text.c_str(), reference);
    prismet::fuzz::check(fastUsed == referenceUsed, "both scanners use the same characters");
    prismet::fuzz::check(std::bit_cast<std::uint32_t>(fast) == std::bit_cast<std::uint32_t>(reference),
                         "both scanners give the same bits");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    prismet::fuzz::check(numbers.ready(), "the C locale is made");
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::size_t pos = 0;
    while (pos < text.size()) {
        while (pos < text.size() && prismet::isCSpace(text[pos])) ++pos;
        std::size_t end = pos;
        while (end < text.size() && !prismet::isCSpace(text[end])) ++end;
        if (end > pos) {
            const std::string_view token = text.substr(pos, end - pos);
            compare(token);
            // A reader hands over at most one character more than a word's room.
            compare(token.substr(0, std::min<std::size_t>(token.size(), 81)));
        }
        pos = end;
    }
    return 0;
}
