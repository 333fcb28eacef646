// Listing the model files of a folder for PageDown and PageUp.
#include "app/model_folder.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>
#include <vector>

namespace prismet {

namespace fs = std::filesystem;

bool isModelFileName(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot + 1);
    std::transform(ext.begin(), ext.end(), ext.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == "stl" || ext == "obj" || ext == "3mf";
}

std::string neighbourModelFile(const std::string& current, int step) {
    const fs::path path(current);
    const fs::path folder = path.parent_path();
    const std::string own = path.filename().string();
    std::vector<std::string> names;
    std::error_code error;
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, error), end; !error && it != end;
         it.increment(error)) {
        const std::string name = it->path().filename().string();
        std::error_code typeError;
        if (isModelFileName(name) && it->is_regular_file(typeError)) names.push_back(name);
    }
    if (names.empty()) return {};
    std::sort(names.begin(), names.end());
    // Where the open file stands (or would stand) in the list.
    const auto at = std::lower_bound(names.begin(), names.end(), own);
    const auto count = static_cast<long>(names.size());
    long index = at - names.begin();
    const bool listed = at != names.end() && *at == own;
    // A missing file sits between two names: its "next" is the one after the
    // gap, which lower_bound already points at.
    if (!listed && step > 0) --index;
    index = ((index + step) % count + count) % count;
    return (folder / names[static_cast<std::size_t>(index)]).string();
}

}  // namespace prismet
