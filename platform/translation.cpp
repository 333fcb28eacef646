/*
 * Holds one process-wide translator in an atomic pointer, read afresh by each translate() call,
 * and fills numbered markers in a single left-to-right pass.
 */
#include "platform/translation.h"

#include <atomic>
#include <vector>

namespace prismet {

namespace {
std::atomic<Translator> installed{nullptr};
}  // namespace

void installTranslator(Translator translator) { installed.store(translator, std::memory_order_release); }

std::string translate(const char* context, const char* sourceText) {
    const Translator translator = installed.load(std::memory_order_acquire);
    std::string text;
    // Whatever a translator wrote into `text` before returning false is dropped.
    if (translator != nullptr && translator(context, sourceText, text)) return text;
    return sourceText;
}

std::string formatText(std::string_view pattern, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string text;
    text.reserve(pattern.size());
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        const char c = pattern[i];
        // One digit counts: with two args, "%12" gives the first argument and then "2", while "%3"
        // is copied through unchanged.
        if (c == '%' && i + 1 < pattern.size() && pattern[i + 1] >= '1' && pattern[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
            if (index < values.size()) {
                // Inserted text is not scanned again, so "%2" inside an argument stays literal.
                text += values[index];
                ++i;
                continue;
            }
        }
        text += c;
    }
    return text;
}

}  // namespace prismet
