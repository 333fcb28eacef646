// The resources built into the program: its icon and the help pages.
#pragma once

#include <QIcon>

namespace prismet {

// Registers the built-in resources with Qt. The widget library is static, so
// nothing else guarantees they are linked in and registered; safe to call
// more than once.
void loadProgramResources();

// The program icon (a shaded prism).
QIcon programIcon();

}  // namespace prismet
