// Status texts reach the right field from any field number.
#include "platform/status_bar.h"

#include <gtest/gtest.h>

namespace prismet {
namespace {

TEST(StatusBar, fieldsOutsideOneToThreeMeanFieldZero) {
    HeadlessStatusBar bar;
    installStatusBar(&bar);
    struct Case {
        int field;
        int shownIn;
    };
    for (const Case c : {Case{0, 0}, Case{4, 0}, Case{-1, 0}, Case{1, 1}, Case{3, 3}}) {
        const std::string text = "text " + std::to_string(c.field);
        setStatusText(text, c.field);
        EXPECT_EQ(bar.fieldText(c.shownIn), text) << c.field;
    }
    installStatusBar(nullptr);
}

}  // namespace
}  // namespace prismet
