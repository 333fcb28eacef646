// The help pages behind the Help menu: which command opens which page file.
#pragma once

#include <optional>
#include <string_view>

namespace prismet {

enum class HelpPage { index, general, usingHelp, keys };

inline constexpr int kCommandHelpIndex = 10321;
inline constexpr int kCommandGeneralHelp = 10322;
inline constexpr int kCommandUsingHelp = 10323;
inline constexpr int kCommandKeysHelp = 10324;

// The page a Help menu command opens; none for any other command.
std::optional<HelpPage> helpPageForCommand(int command);

// The page's file name inside the help folder ("index.html", ...).
std::string_view helpPageFile(HelpPage page);

}  // namespace prismet
