// The frame window's menu as data: command ids, texts with their "~"
// mnemonics and the tree they form, so the front end builds it and a test can
// check it without a display.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace prismet {

// Command ids of the menu and the accelerator table.
inline constexpr int kCmdFileMenu = 1000;
inline constexpr int kCmdReadStl = 1001;
inline constexpr int kCmdReadSupport = 1002;
inline constexpr int kCmdNextModel = 1003;
inline constexpr int kCmdPreviousModel = 1004;
// Files beside Open Model: the recent models, the picture, and the Edit menu.
inline constexpr int kCmdRecentMenu = 1005;
inline constexpr int kCmdClearRecent = 1006;
inline constexpr int kCmdSavePicture = 1007;
// Reads the open model and its support again from disk.
inline constexpr int kCmdReload = 1008;
// File › Quit (Ctrl+Q): quits at once when nothing is loading, else asks as
// Exit does.
inline constexpr int kCmdQuit = 1009;
inline constexpr int kCmdEditMenu = 1010;
inline constexpr int kCmdCopyPicture = 1011;
// The classic one-item Exit menu is gone from the bar; its id stays reserved.
inline constexpr int kCmdExitMenu = 257;
// Exit (F3, and closing the window): asks before quitting.
inline constexpr int kCmdExit = 258;
inline constexpr int kCmdHelpMenu = 261;
inline constexpr int kCmdHelpKey = 262;  // F1: handled by no window
inline constexpr int kCmdProductInformation = 263;
inline constexpr int kCmdViewMenu = 300;
inline constexpr int kCmdStandardMenu = 310;
inline constexpr int kCmdLightMenu = 330;
inline constexpr int kCmdLighting = 340;
inline constexpr int kCmdZoomPan = 341;
inline constexpr int kCmdOptions = 342;
// Beside the original commands: fit the whole scene, and the framing switch.
inline constexpr int kCmdShowAll = 343;
inline constexpr int kCmdOriginFraming = 344;
// Navigation keys, in the View menu so that they show.
inline constexpr int kCmdZoomIn = 345;
inline constexpr int kCmdZoomOut = 346;
inline constexpr int kCmdTurnLeft = 347;
inline constexpr int kCmdTurnRight = 348;
inline constexpr int kCmdTiltUp = 349;
inline constexpr int kCmdTiltDown = 350;
// Shows or hides the model facts panel.
inline constexpr int kCmdModelFacts = 351;
// Tools: picking points on the model to measure it (M; Esc leaves it).
inline constexpr int kCmdToolsMenu = 1020;
inline constexpr int kCmdMeasure = 1021;
// Cuts the scene open and shows the Section panel, or draws it whole again.
inline constexpr int kCmdSection = 1022;
// Whether Save Picture and Copy Picture carry the measuring marks.
inline constexpr int kCmdMarksInPictures = 1023;
// View > Up Axis: which model axis the standard views, the first view of a
// model and the turntable take as up.
inline constexpr int kCmdUpAxisMenu = 352;
inline constexpr int kCmdUpAxisZ = 353;
inline constexpr int kCmdUpAxisY = 354;
// Marks the mesh's faulty edges, facets without area and back faces.
inline constexpr int kCmdMeshProblems = 355;
inline constexpr int kCmdHelpIndex = 10321;
inline constexpr int kCmdGeneralHelp = 10322;
inline constexpr int kCmdUsingHelp = 10323;
inline constexpr int kCmdKeysHelp = 10324;

inline constexpr int kSeparator = 0;
inline constexpr int kMenuBar = 0;

// One menu entry: `id` kSeparator is a separator line; an entry that other
// entries name as their parent is a submenu. Entries appear in menu order.
struct MenuEntry {
    int parent;
    int id;
    std::string_view text;           // "~" marks the mnemonic letter
    std::string_view shortcut = {};  // key name of the accelerator, if any
};

// A key that runs a command with no menu entry of its own: F3 keeps Exit and
// its question, while File › Quit takes Ctrl+Q as other desktop programs do.
struct KeyCommand {
    std::string_view shortcut;
    int id;
};
inline constexpr KeyCommand kKeyCommands[] = {{"F3", kCmdExit}};

// The whole menu of the frame window, menu bar entries first in their order.
std::vector<MenuEntry> mainMenu();

// True when some entry of `menu` has `id` as its parent.
bool isSubmenu(const std::vector<MenuEntry>& menu, int id);

// The text in Qt's notation: a literal "&" doubled, "~" turned into "&".
std::string qtMnemonicText(std::string_view text);

}  // namespace prismet
