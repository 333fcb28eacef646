// The frame window's menu tree.
#include "app/menu_table.h"

#include <algorithm>
#include <iterator>

#include "scene/light.h"
#include "scene/standard_views.h"

namespace prismet {

std::vector<MenuEntry> mainMenu() {
    std::vector<MenuEntry> menu{
        {kMenuBar, kCmdFileMenu, "~File"},
        {kCmdFileMenu, kCmdReadStl, "~Read STL", "Ctrl+O"},
        {kCmdFileMenu, kCmdReadSupport, "Read ~Support "},
        {kCmdFileMenu, kCmdNextModel, "~Next Model in Folder", "PgDown"},
        {kCmdFileMenu, kCmdPreviousModel, "Pre~vious Model in Folder", "PgUp"},
        {kCmdFileMenu, kSeparator, ""},
        {kCmdFileMenu, kCmdExit, "~Exit"},
        {kMenuBar, kCmdViewMenu, "~View"},
        {kCmdViewMenu, kCmdStandardMenu, "Standart"},
    };
    // The digit keys in menu order: 1..9 for the views, 0 for Turn over.
    constexpr std::string_view kViewKeys[] = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
    static_assert(std::size(kViewKeys) == kStandardViews.size());
    for (std::size_t i = 0; i < kStandardViews.size(); ++i) {
        const StandardView& v = kStandardViews[i];
        menu.push_back({kCmdStandardMenu, v.command, v.menuText, kViewKeys[i]});
    }
    menu.push_back({kCmdStandardMenu, kTurnOverCommand, "~Turn over", "0"});
    menu.push_back({kCmdViewMenu, kCmdLightMenu, "~Light"});
    for (const LightPosition& p : kLightPositions) menu.push_back({kCmdLightMenu, p.command, p.menuText});
    const MenuEntry rest[] = {
        {kCmdViewMenu, kCmdLighting, "~Lighting"},
        {kCmdViewMenu, kCmdZoomPan, "Zoom&Pan"},
        {kCmdViewMenu, kCmdShowAll, "Show ~All\tHome", "Home"},
        {kCmdViewMenu, kCmdOriginFraming, "Model Origin ~Framing"},
        {kCmdViewMenu, kSeparator, ""},
        {kCmdViewMenu, kCmdZoomIn, "Zoom ~In", "+"},
        {kCmdViewMenu, kCmdZoomOut, "Zoom O~ut", "-"},
        {kCmdViewMenu, kCmdTurnLeft, "Turn Left", "Left"},
        {kCmdViewMenu, kCmdTurnRight, "Turn Right", "Right"},
        {kCmdViewMenu, kCmdTiltUp, "Tilt Up", "Up"},
        {kCmdViewMenu, kCmdTiltDown, "Tilt Down", "Down"},
        {kCmdViewMenu, kSeparator, ""},
        {kCmdViewMenu, kCmdModelFacts, "~Model Facts"},
        {kCmdViewMenu, kCmdOptions, "~Options"},
        {kMenuBar, kCmdExitMenu, "E~xit"},
        {kCmdExitMenu, kCmdExit, "E~xit Prismet\tF3", "F3"},
        {kMenuBar, kCmdHelpMenu, "~Help"},
        {kCmdHelpMenu, kCmdHelpIndex, "Help ~index..."},
        {kCmdHelpMenu, kCmdGeneralHelp, "~General help..."},
        {kCmdHelpMenu, kCmdUsingHelp, "~Using help..."},
        {kCmdHelpMenu, kCmdKeysHelp, "~Keys help..."},
        {kCmdHelpMenu, kSeparator, ""},
        {kCmdHelpMenu, kCmdProductInformation, "~Product Information"},
    };
    menu.insert(menu.end(), std::begin(rest), std::end(rest));
    return menu;
}

bool isSubmenu(const std::vector<MenuEntry>& menu, int id) {
    return id != kSeparator &&
           std::any_of(menu.begin(), menu.end(), [id](const MenuEntry& e) { return e.parent == id; });
}

std::string qtMnemonicText(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    for (const char c : text) {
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
