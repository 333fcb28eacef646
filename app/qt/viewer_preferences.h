// The viewer's preferences beyond the settings block (the classic mouse, the
// first view of an opened model, the up axis) in its QSettings file.
#pragma once

#include "app/viewer.h"

namespace prismet {

// The choices of an earlier run; the defaults where none was stored, or
// where what was stored means nothing (an up axis other than "z" or "y").
void restoreViewerPreferences(ViewerPreferences& preferences);
void storeViewerPreferences(const ViewerPreferences& preferences);

}  // namespace prismet
