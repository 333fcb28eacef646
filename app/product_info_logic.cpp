// The version text shown by the product information dialog.
#include "app/product_info_logic.h"

#include <algorithm>

namespace prismet {

std::string settingsVersionText(const Settings& s) {
    const auto end = std::find(s.version.begin(), s.version.end(), '\0');
    return std::string(s.version.begin(), end);
}

}  // namespace prismet
