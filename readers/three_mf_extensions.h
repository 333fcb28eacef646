// The extensions a 3MF model part requires, and which of them are read here.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace prismet {

// One cause for each extension that `requiredextensions` (prefixes,
// separated by blanks) names and this reader does not read: the core, the
// production and the beam lattice extensions are read, any other may add
// what the picture then lacks. `namespaces` are the (prefix, URI) pairs
// declared on the root.
std::vector<std::string> unreadRequiredExtensions(
    std::string_view requiredExtensions, const std::vector<std::pair<std::string, std::string>>& namespaces);

}  // namespace prismet
