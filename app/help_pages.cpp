// Help menu commands to help page files.
#include "app/help_pages.h"

namespace prismet {

// Goes from a Help menu command to a page and from a page to its file name. The two steps meet
// only in HelpPage.
std::optional<HelpPage> helpPageForCommand(int command) {
    switch (command) {
        case kCommandHelpIndex:
            return HelpPage::index;
        case kCommandGeneralHelp:
            return HelpPage::general;
        case kCommandUsingHelp:
            return HelpPage::usingHelp;
        case kCommandKeysHelp:
            return HelpPage::keys;
        default:
            return std::nullopt;
    }
}

std::string_view helpPageFile(HelpPage page) {
    switch (page) {
        case HelpPage::general:
            return "general.html";
        case HelpPage::usingHelp:
            return "using.html";
        case HelpPage::keys:
            return "keys.html";
        case HelpPage::index:
            // The index page shares the final return, which also answers for a value outside the
            // enumerators, so the result is never empty.
            break;
    }
    return "index.html";
}

}  // namespace prismet
