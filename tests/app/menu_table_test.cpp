// The menu tree: its ids in order and the conversion of its mnemonics.
#include "app/menu_table.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "scene/standard_views.h"

namespace prismet {
namespace {

// Pins the menu as plain data, a flat list of entries tied together by parent ids. One test
// converts label text, one rebuilds menus by filtering the list on the parent, so the order of
// entries in the table matters, and one gathers the shortcuts of the table and of kKeyCommands
// into a single map to find clashes between the two. A new item in a listed menu, or a new key,
// needs the expected values here changed too.
TEST(MenuTable, mnemonicsBecomeAmpersandsAndLiteralAmpersandsAreDoubled) {
    EXPECT_EQ(qtMnemonicText("~File"), "&File");
    EXPECT_EQ(qtMnemonicText("Read ~Support "), "Read &Support ");
    EXPECT_EQ(qtMnemonicText("Zoom&Pan"), "Zoom&&Pan");
    EXPECT_EQ(qtMnemonicText("E~xit Prismet\tF3"), "E&xit Prismet\tF3");
    EXPECT_EQ(qtMnemonicText("Standard"), "Standard");
}

TEST(MenuTable, itemsOfEachMenuInOrder) {
    const std::vector<MenuEntry> menu = mainMenu();
    // Keeps table order and does not descend, so a nested menu shows up only as its own id: 1005
    // is among the children of 1000, and its items need a call of their own.
    auto childrenOf = [&](int parent) {
        std::vector<int> ids;
        for (const MenuEntry& e : menu) {
            if (e.parent == parent) ids.push_back(e.id);
        }
        return ids;
    };
    EXPECT_EQ(childrenOf(kMenuBar), (std::vector{1000, 1010, 300, 1020, 261}));
    EXPECT_EQ(childrenOf(1020), (std::vector{1021, 1023, 1022}))
        << "Tools: Measure, its marks in pictures, Section";
    EXPECT_EQ(childrenOf(1000), (std::vector{1001, 1002, 1003, 1004, 1008, 1005, 1007, 0, 1009}))
        << "File ends with Quit";
    EXPECT_EQ(childrenOf(1005), (std::vector{0, 1006})) << "Recent: the models go above Clear";
    EXPECT_EQ(childrenOf(1010), (std::vector{1011}));
    EXPECT_EQ(childrenOf(300), (std::vector{310, 352, 330, 340, 341, 343, 344, 0, 345, 346, 347, 348, 349,
                                            350, 0, 351, 355, 342}));
    EXPECT_EQ(childrenOf(kCmdUpAxisMenu), (std::vector{kCmdUpAxisZ, kCmdUpAxisY}));
    EXPECT_EQ(childrenOf(310), (std::vector{311, 312, 313, 314, 315, 316, 317, 318, 319, 320}));
    EXPECT_EQ(childrenOf(330), (std::vector{331, 332, 333, 334, 335, 336, 337, 338, 339}));
    EXPECT_TRUE(childrenOf(257).empty()) << "no one-item Exit menu on the bar";
    EXPECT_EQ(childrenOf(261), (std::vector{10321, 10322, 10323, 10324, 0, 263}));
    EXPECT_TRUE(isSubmenu(menu, 310));
    EXPECT_TRUE(isSubmenu(menu, kCmdUpAxisMenu));
    EXPECT_FALSE(isSubmenu(menu, 311));
    EXPECT_FALSE(isSubmenu(menu, kSeparator));
}

// Every key opens one command only, and each navigation command has its key.
TEST(MenuTable, shortcutsAreUniqueAndTheNavigationKeysAreThere) {
    const std::vector<MenuEntry> menu = mainMenu();
    std::map<std::string_view, int> commandOf;
    for (const MenuEntry& e : menu) {
        if (e.shortcut.empty()) continue;
        // emplace leaves an existing entry alone and returns it, so a shortcut met twice passes
        // only when both entries carry the same id.
        const auto [it, added] = commandOf.emplace(e.shortcut, e.id);
        EXPECT_TRUE(added || it->second == e.id) << e.shortcut;
    }
    for (const KeyCommand& k : kKeyCommands) {
        // Stricter than the loop above: a key the menu already took fails here even for the same
        // command, because only a fresh insertion counts.
        EXPECT_TRUE(commandOf.emplace(k.shortcut, k.id).second) << k.shortcut;
    }
    const std::map<std::string_view, int> expected{
        {"F3", kCmdExit},
        {"Ctrl+Q", kCmdQuit},
        {"F5", kCmdReload},
        {"Home", kCmdShowAll},
        {"Ctrl+O", kCmdReadStl},
        {"PgDown", kCmdNextModel},
        {"PgUp", kCmdPreviousModel},
        {"Ctrl+S", kCmdSavePicture},
        {"Ctrl+C", kCmdCopyPicture},
        {"+", kCmdZoomIn},
        {"-", kCmdZoomOut},
        {"Left", kCmdTurnLeft},
        {"Right", kCmdTurnRight},
        {"Up", kCmdTiltUp},
        {"Down", kCmdTiltDown},
        {"1", 311},
        {"5", 315},
        {"9", 319},
        {"0", kTurnOverCommand},
        {"M", kCmdMeasure},
        {"S", kCmdSection},
    };
    // operator[] adds a missing key with command 0, so a lost shortcut shows as a mismatch here
    // and also raises the count checked below.
    for (const auto& [key, command] : expected) EXPECT_EQ(commandOf[key], command) << key;
    EXPECT_EQ(commandOf.size(), 27u);  // the 21 above and the digits 2..4 and 6..8
}

}  // namespace
}  // namespace prismet
