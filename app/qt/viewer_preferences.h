// The viewer's preferences beyond the settings block (the classic mouse, the
// first view of an opened model) in its QSettings file.
#pragma once

#include "app/viewer.h"

namespace prismet {

// The choices of an earlier run; the defaults where none was stored.
void restoreViewerPreferences(ViewerPreferences& preferences);
void storeViewerPreferences(const ViewerPreferences& preferences);

}  // namespace prismet
