// The translator hook: English by default, an installed translator's text
// otherwise, and QString::arg-style markers.
#include "platform/translation.h"

#include <gtest/gtest.h>

#include <cstring>

namespace prismet {
namespace {

// Knows one pair of context and source text. It fills `text` and returns true for that pair; for
// any other it returns false and leaves `text` alone, and translate() is then expected to give
// back the source text.
bool toyGerman(const char* context, const char* sourceText, std::string& text) {
    if (std::strcmp(context, "Test") != 0 || std::strcmp(sourceText, "No file") != 0) return false;
    text = "Keine Datei";
    return true;
}

TEST(Translation, InstalledTranslatorReplacesOnlyTheTextsItKnows) {
    EXPECT_EQ(translate("Test", "No file"), "No file");
    installTranslator(&toyGerman);
    EXPECT_EQ(translate("Test", "No file"), "Keine Datei");
    EXPECT_EQ(translate("Other", "No file"), "No file");
    EXPECT_EQ(translate("Test", "Read error"), "Read error");
    // The installed translator outlives a single call, so it is taken out before later tests run.
    installTranslator(nullptr);
    EXPECT_EQ(translate("Test", "No file"), "No file");
}

TEST(Translation, FormatTextFillsMarkersInAnyOrder) {
    struct Case {
        const char* pattern;
        const char* expected;
    };
    // Only two arguments are passed, so %3 and a % without a digit must stay as written.
    const Case cases[] = {
        {"line %1: vertex %2", "line 31: vertex 20"},
        {"%2 before %1", "20 before 31"},
        {"%3 has no argument, 100% stays", "%3 has no argument, 100% stays"},
        {"%", "%"},
        {"%1%1", "3131"},
    };
    for (const Case& c : cases) EXPECT_EQ(formatText(c.pattern, {"31", "20"}), c.expected) << c.pattern;
}

}  // namespace
}  // namespace prismet
