// The texts, icons and alarms of the three kinds of message box.
#include "session/error_report.h"

#include <gtest/gtest.h>

#include "platform/message_service.h"
#include "platform/translation.h"

namespace prismet {
namespace {

// Checks the wording and the look of the message boxes in two steps. The compose functions are
// compared as plain strings, with and without a translator, and the report functions are run
// against a recorder that takes the place of the real message service. The title and the
// translator are set through free functions and outlive a test body, so the tests that set them
// also put them back.
TEST(ErrorReport, composesTheNumberedTexts) {
    struct Case {
        int code;
        const char* text;
        const char* expected;
    };
    // Codes -1 and 0 show the text alone, while 1, 2, 3 and 40 have words of their own. Other
    // codes print in decimal: 0x8001 gives 32769. A text that is not empty is joined by a space,
    // so 3 with "x" gives "Write error x".
    const Case cases[] = {
        {0x8001, "C:\\A.STL", "Error #32769  C:\\A.STL"},
        {-1, "First 12 facets read", "First 12 facets read"},
        {0, "Number of facets: must be 3, actual 2", "Number of facets: must be 3, actual 2"},
        {1, "", "No file"},
        {2, nullptr, "Read error"},
        {3, "x", "Write error x"},
        {40, nullptr, "Cannot allocate memory"},
        {64, nullptr, "Error #64 "},
    };
    for (const auto& c : cases) {
        // A null text in the table is passed on as an empty one, so null itself never reaches the
        // composer.
        EXPECT_EQ(composeErrorText(c.code, c.text != nullptr ? c.text : ""), c.expected) << c.code;
    }
}

TEST(ErrorReport, showsBoxesWithCaptionIconAndAlarm) {
    RecordingMessageService recorder;
    const ScopedMessageService scope(recorder);
    setTitleText("Prismet");
    // The second argument comes back as the result, here 7.
    EXPECT_EQ(reportError(0x8001, 7, "file.stl"), 7);
    reportError(-1, 0, "note");
    reportFatal(64, "", 148, 1);
    reportNote("The drawing thread could not be created.");
    const auto m = recorder.messages();
    ASSERT_EQ(m.size(), 4u);
    EXPECT_EQ(m[0].caption, "Prismet");
    EXPECT_EQ(m[0].alarm, Alarm::error);
    EXPECT_EQ(m[0].icon, MessageIcon::error);
    EXPECT_EQ(m[1].alarm, Alarm::none);
    EXPECT_EQ(m[2].text, "Error #64 in 148 (1) ");
    EXPECT_EQ(m[2].alarm, Alarm::error);
    EXPECT_EQ(m[3].icon, MessageIcon::information);
    EXPECT_EQ(m[3].alarm, Alarm::note);
    setTitleText("");
}

// The fixed texts and the numbered patterns are looked up in the "Messages"
// context; the number and the text keep their places in a translation.
TEST(ErrorReport, composedTextsPassThroughTheTranslator) {
    installTranslator([](const char* context, const char* source, std::string& text) {
        if (std::string_view(context) != "Messages") return false;
        const std::string_view s(source);
        if (s == "No file") text = "Нет файла";
        if (s == "Error #%1") text = "Ошибка #%1";
        if (s == "Error #%1 in %2 (%3)") text = "Ошибка #%1 в %2 (%3)";
        // The result says whether a translation was filled in; "Read error" has none and so
        // appears in its source wording.
        return !text.empty();
    });
    EXPECT_EQ(composeErrorText(1, "a.stl"), "Нет файла a.stl");
    EXPECT_EQ(composeErrorText(2, ""), "Read error");
    EXPECT_EQ(composeErrorText(0x8001, "a.stl"), "Ошибка #32769  a.stl");
    EXPECT_EQ(composeFatalText(64, "x", 148, 1), "Ошибка #64 в 148 (1) x");
    // Removed before the last check, which shows that the source wording returns.
    installTranslator(nullptr);
    EXPECT_EQ(composeErrorText(1, ""), "No file");
}

TEST(ErrorReport, longTextsAreKeptWhole) {
    const std::string path(5000, 'p');
    EXPECT_EQ(composeErrorText(0x8001, path), "Error #32769  " + path);
    EXPECT_EQ(composeFatalText(0, "K1|K2<0 ", 613, 1), "Error #0 in 613 (1) K1|K2<0 ");
}

}  // namespace
}  // namespace prismet
