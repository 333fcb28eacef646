// Telling the extensions a 3MF part requires from those read here.
#include "readers/three_mf_extensions.h"

#include <algorithm>
#include <array>

#include "platform/translation.h"
#include "readers/three_mf_lattice.h"
#include "readers/three_mf_values.h"

namespace prismet {

namespace {

// Splits the required prefixes at XML blanks, resolves each to a URI through the root's
// declarations and looks that URI up in this list. A URI found here adds nothing to the result;
// another one yields a cause, worded with a known name where there is one and with the URI
// otherwise. An undeclared prefix yields a cause of its own.
constexpr std::array<std::string_view, 4> kRead = {
    "http://schemas.microsoft.com/3dmanufacturing/core/2015/02",
    "http://schemas.microsoft.com/3dmanufacturing/production/2015/06",
    kBeamLatticeNamespace,
    kBallsNamespace,
};

struct Named {
    std::string_view uri;
    const char* name;
};

// Extensions people know by name.
const std::array<Named, 3> kNamed = {{
    {"http://schemas.microsoft.com/3dmanufacturing/material/2015/02",
     QT_TRANSLATE_NOOP("LoadProblem", "materials and properties")},
    {"http://schemas.microsoft.com/3dmanufacturing/slice/2015/07", QT_TRANSLATE_NOOP("LoadProblem", "slice")},
    {"http://schemas.microsoft.com/3dmanufacturing/securecontent/2019/04",
     QT_TRANSLATE_NOOP("LoadProblem", "secure content")},
}};

// The names in kNamed are only marked for translation there, so the lookup happens here, under the
// same "LoadProblem" context.
std::string causeFor(std::string_view uri) {
    for (const Named& known : kNamed) {
        if (known.uri == uri) {
            return formatText(translate("LoadProblem",
                                        "the package requires the %1 extension, which is not read here: the "
                                        "picture may lack what it adds"),
                              {translate("LoadProblem", known.name)});
        }
    }
    return formatText(
        translate("LoadProblem",
                  "the package requires the extension %1, which is not read here: the picture may "
                  "lack what it adds"),
        {shownValue(uri)});
}

}  // namespace

std::vector<std::string> unreadRequiredExtensions(
    std::string_view requiredExtensions, const std::vector<std::pair<std::string, std::string>>& namespaces) {
    std::vector<std::string> causes;
    std::size_t pos = 0;
    while (pos < requiredExtensions.size()) {
        while (pos < requiredExtensions.size() && isXmlSpace(requiredExtensions[pos])) ++pos;
        std::size_t end = pos;
        while (end < requiredExtensions.size() && !isXmlSpace(requiredExtensions[end])) ++end;
        // Only blanks were left, as after the last prefix of "a b ", so there is no prefix to look
        // up.
        if (end == pos) break;
        const std::string_view prefix = requiredExtensions.substr(pos, end - pos);
        pos = end;
        const std::string* uri = nullptr;
        for (const auto& [declared, value] : namespaces) {
            // No break: if a prefix is declared twice, the last declaration counts. The pointer
            // refers into `namespaces`, which outlives it.
            if (declared == prefix) uri = &value;
        }
        std::string cause;
        if (uri == nullptr) {
            cause =
                formatText(translate("LoadProblem",
                                     "the package requires an extension by the prefix %1, which it does not "
                                     "declare"),
                           {shownValue(prefix)});
        } else if (std::find(kRead.begin(), kRead.end(), *uri) == kRead.end()) {
            cause = causeFor(*uri);
        }
        // An empty cause means the extension is read. Comparing the finished texts also merges two
        // prefixes bound to one URI, and a prefix listed twice.
        if (!cause.empty() && std::find(causes.begin(), causes.end(), cause) == causes.end())
            causes.push_back(std::move(cause));
    }
    return causes;
}

}  // namespace prismet
