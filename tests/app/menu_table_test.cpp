// The menu tree: its ids in order and the conversion of its mnemonics.
#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace prismet {
namespace {

TEST(MenuTable, mnemonicsBecomeAmpersandsAndLiteralAmpersandsAreDoubled) {
    EXPECT_EQ(qtMnemonicText("~File"), "&File");
    EXPECT_EQ(qtMnemonicText("Read ~Support "), "Read &Support ");
    EXPECT_EQ(qtMnemonicText("Zoom&Pan"), "Zoom&&Pan");
    EXPECT_EQ(qtMnemonicText("E~xit Prismet\tF3"), "E&xit Prismet\tF3");
    EXPECT_EQ(qtMnemonicText("Standart"), "Standart");
}

TEST(MenuTable, itemsOfEachMenuInOrder) {
    const std::vector<MenuEntry> menu = mainMenu();
    auto childrenOf = [&](int parent) {
        std::vector<int> ids;
        for (const MenuEntry& e : menu) {
            if (e.parent == parent) ids.push_back(e.id);
        }
        return ids;
    };
    EXPECT_EQ(childrenOf(kMenuBar), (std::vector{1000, 300, 257, 261}));
    EXPECT_EQ(childrenOf(1000), (std::vector{1001, 1002, 0, 258}));
    EXPECT_EQ(childrenOf(300), (std::vector{310, 330, 340, 341, 343, 344, 0, 342}));
    EXPECT_EQ(childrenOf(310), (std::vector{311, 312, 313, 314, 315, 316, 317, 318, 319, 320}));
    EXPECT_EQ(childrenOf(330), (std::vector{331, 332, 333, 334, 335, 336, 337, 338, 339}));
    EXPECT_EQ(childrenOf(257), (std::vector{258}));
    EXPECT_EQ(childrenOf(261), (std::vector{10321, 10322, 10323, 10324, 0, 263}));
    EXPECT_TRUE(isSubmenu(menu, 310));
    EXPECT_FALSE(isSubmenu(menu, 311));
    EXPECT_FALSE(isSubmenu(menu, kSeparator));
    // F3 on the Exit menu's item, and Home on Show All.
    EXPECT_EQ(std::count_if(menu.begin(), menu.end(), [](const MenuEntry& e) { return !e.shortcut.empty(); }),
              2);
}

}  // namespace
}  // namespace prismet
