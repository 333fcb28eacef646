// The product information dialog's version text.
#pragma once

#include <string>

#include "app/settings.h"

namespace prismet {

// The settings block's version field up to its first zero byte (all eight
// bytes when none is zero).
std::string settingsVersionText(const Settings& s);

}  // namespace prismet
