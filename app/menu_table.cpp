// The frame window's menu tree.
#include "app/menu_table.h"

#include <algorithm>
#include <iterator>

#include "platform/translation.h"
#include "scene/light.h"
#include "scene/standard_views.h"

namespace prismet {

// Builds the menu as one flat list in which each entry names its parent by id, so the tree exists
// only through those ids and the order of the list. The fixed entries come first, then those
// generated from the standard views and light positions, then the remaining fixed ones. isSubmenu
// recovers the tree from such a list, and qtMnemonicText converts an entry's text for Qt. Texts
// stay in English here: QT_TRANSLATE_NOOP marks them for translation without translating them.
std::vector<MenuEntry> mainMenu() {
    std::vector<MenuEntry> menu{
        {kMenuBar, kCmdFileMenu, QT_TRANSLATE_NOOP("Menu", "~File")},
        {kCmdFileMenu, kCmdReadStl, QT_TRANSLATE_NOOP("Menu", "~Open Model..."), "Ctrl+O"},
        {kCmdFileMenu, kCmdReadSupport, QT_TRANSLATE_NOOP("Menu", "Open ~Support...")},
        {kCmdFileMenu, kCmdNextModel, QT_TRANSLATE_NOOP("Menu", "~Next Model in Folder"), "PgDown"},
        {kCmdFileMenu, kCmdPreviousModel, QT_TRANSLATE_NOOP("Menu", "Pre~vious Model in Folder"), "PgUp"},
        {kCmdFileMenu, kCmdReload, QT_TRANSLATE_NOOP("Menu", "Re~load"), "F5"},
        {kCmdFileMenu, kCmdRecentMenu, QT_TRANSLATE_NOOP("Menu", "Recen~t")},
        {kCmdRecentMenu, kSeparator, ""},
        {kCmdRecentMenu, kCmdClearRecent, QT_TRANSLATE_NOOP("Menu", "~Clear")},
        {kCmdFileMenu, kCmdSavePicture, QT_TRANSLATE_NOOP("Menu", "Save ~Picture..."), "Ctrl+S"},
        {kCmdFileMenu, kSeparator, ""},
        {kCmdFileMenu, kCmdQuit, QT_TRANSLATE_NOOP("Menu", "~Quit"), "Ctrl+Q"},
        {kMenuBar, kCmdEditMenu, QT_TRANSLATE_NOOP("Menu", "~Edit")},
        {kCmdEditMenu, kCmdCopyPicture, QT_TRANSLATE_NOOP("Menu", "~Copy Picture"), "Ctrl+C"},
        {kMenuBar, kCmdViewMenu, QT_TRANSLATE_NOOP("Menu", "~View")},
        {kCmdViewMenu, kCmdStandardMenu, QT_TRANSLATE_NOOP("Menu", "Standard")},
    };
    // The digit keys in menu order: 1..9 for the views, 0 for Turn over.
    constexpr std::string_view kViewKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    // The loop below indexes both arrays with the same i, so a view added without a key must stop
    // the build instead of reading past the keys.
    static_assert(std::size(kViewKeys) == kStandardViews.size());
    for (std::size_t i = 0; i < kStandardViews.size(); ++i) {
        const StandardView& v = kStandardViews[i];
        // Command and text come from the view table, so a change there reaches the menu by itself.
        // The key depends on position alone: the first view gets "1", the ninth "9", and
        // reordering the table moves the keys.
        menu.push_back({kCmdStandardMenu, v.command, v.menuText, kViewKeys[i]});
    }
    menu.push_back({kCmdStandardMenu, kTurnOverCommand, QT_TRANSLATE_NOOP("Menu", "~Turn over"), "0"});
    menu.push_back({kCmdViewMenu, kCmdUpAxisMenu, QT_TRANSLATE_NOOP("Menu", "Up A~xis")});
    menu.push_back({kCmdUpAxisMenu, kCmdUpAxisZ, QT_TRANSLATE_NOOP("Menu", "~Z Up")});
    menu.push_back({kCmdUpAxisMenu, kCmdUpAxisY, QT_TRANSLATE_NOOP("Menu", "~Y Up")});
    menu.push_back({kCmdViewMenu, kCmdLightMenu, QT_TRANSLATE_NOOP("Menu", "~Light")});
    // These entries have no shortcut; the member's default leaves it empty.
    for (const LightPosition& p : kLightPositions) menu.push_back({kCmdLightMenu, p.command, p.menuText});
    // Kept apart from the first block because position in the list is position in the menu: the
    // View entries here must follow the Standard, Up Axis and Light submenus appended above. A new
    // entry belongs at the place where it should appear among those with the same parent.
    const MenuEntry rest[] = {
        {kCmdViewMenu, kCmdLighting, QT_TRANSLATE_NOOP("Menu", "~Lighting")},
        {kCmdViewMenu, kCmdZoomPan, QT_TRANSLATE_NOOP("Menu", "~Zoom and Pan")},
        {kCmdViewMenu, kCmdShowAll, QT_TRANSLATE_NOOP("Menu", "Show ~All\tHome"), "Home"},
        {kCmdViewMenu, kCmdOriginFraming, QT_TRANSLATE_NOOP("Menu", "Model Origin ~Framing")},
        {kCmdViewMenu, kSeparator, ""},
        {kCmdViewMenu, kCmdZoomIn, QT_TRANSLATE_NOOP("Menu", "Zoom ~In"), "+"},
        {kCmdViewMenu, kCmdZoomOut, QT_TRANSLATE_NOOP("Menu", "Zoom O~ut"), "-"},
        {kCmdViewMenu, kCmdTurnLeft, QT_TRANSLATE_NOOP("Menu", "Turn Left"), "Left"},
        {kCmdViewMenu, kCmdTurnRight, QT_TRANSLATE_NOOP("Menu", "Turn Right"), "Right"},
        {kCmdViewMenu, kCmdTiltUp, QT_TRANSLATE_NOOP("Menu", "Tilt Up"), "Up"},
        {kCmdViewMenu, kCmdTiltDown, QT_TRANSLATE_NOOP("Menu", "Tilt Down"), "Down"},
        {kCmdViewMenu, kSeparator, ""},
        {kCmdViewMenu, kCmdModelFacts, QT_TRANSLATE_NOOP("Menu", "~Model Facts")},
        {kCmdViewMenu, kCmdMeshProblems, QT_TRANSLATE_NOOP("Menu", "Mesh ~Problems")},
        {kCmdViewMenu, kCmdOptions, QT_TRANSLATE_NOOP("Menu", "~Options")},
        {kMenuBar, kCmdToolsMenu, QT_TRANSLATE_NOOP("Menu", "~Tools")},
        {kCmdToolsMenu, kCmdMeasure, QT_TRANSLATE_NOOP("Menu", "~Measure"), "M"},
        {kCmdToolsMenu, kCmdMarksInPictures, QT_TRANSLATE_NOOP("Menu", "Marks in Saved ~Pictures")},
        {kCmdToolsMenu, kCmdSection, QT_TRANSLATE_NOOP("Menu", "~Section"), "S"},
        {kMenuBar, kCmdHelpMenu, QT_TRANSLATE_NOOP("Menu", "~Help")},
        {kCmdHelpMenu, kCmdHelpIndex, QT_TRANSLATE_NOOP("Menu", "Help ~index...")},
        {kCmdHelpMenu, kCmdGeneralHelp, QT_TRANSLATE_NOOP("Menu", "~General help...")},
        {kCmdHelpMenu, kCmdUsingHelp, QT_TRANSLATE_NOOP("Menu", "~Using help...")},
        {kCmdHelpMenu, kCmdKeysHelp, QT_TRANSLATE_NOOP("Menu", "~Keys help...")},
        {kCmdHelpMenu, kSeparator, ""},
        {kCmdHelpMenu, kCmdProductInformation, QT_TRANSLATE_NOOP("Menu", "~Product Information")},
    };
    menu.insert(menu.end(), std::begin(rest), std::end(rest));
    return menu;
}

bool isSubmenu(const std::vector<MenuEntry>& menu, int id) {
    // kSeparator and kMenuBar are both 0, and the menu bar entries have parent 0. Without the
    // first test every separator would therefore pass as a submenu. An id that no entry names as
    // parent gives false, so a submenu needs at least one child, as Recent has with its separator
    // and Clear.
    return id != kSeparator &&
           std::any_of(menu.begin(), menu.end(), [id](const MenuEntry& e) { return e.parent == id; });
}

std::string qtMnemonicText(std::string_view text) {
    std::string out;
    // Only a literal "&" lengthens the text, by one character each; the spare two cover the usual
    // case, and the string grows by itself beyond that.
    out.reserve(text.size() + 2);
    for (const char c : text) {
        // Both replacements happen in one pass over the source text, so an "&" made from "~" is
        // not doubled afterwards: "~Cut & Paste" becomes "&Cut && Paste".
        if (c == '&') {
            out += "&&";
        } else if (c == '~') {
            out += '&';
        } else {
            out += c;
        }
    }
    return out;
}

}  // namespace prismet
