// Range checks for a settings block read from a file: values the program
// interprets are put back to their defaults when they lie outside what its
// own controls can produce or what the drawing can use.
#pragma once

#include <string>
#include <vector>

#include "session/settings.h"

namespace prismet {

// Valid ranges (anything else returns to the default of kDefaultSettings):
// - lampBrightness and backgroundBrightness 1..255;
// - surfacePainting 0..3, 4, 5, 8 or 9 (isSurfacePaintingValue);
//   edgePainting 0..3; drawMode 0..1;
// - saved zoomFactor and pixelScale finite and > 0;
// - every SceneBounds group finite (a group with a NaN or an infinity returns
//   whole), and the home and view boxes with hi >= lo on every axis (a box
//   that is turned inside out returns whole, low and high corner together), so
//   fitting the shown box into the window never meets a negative width;
// - saved turnAngle and tiltAngle 0..360, rollAngle 0..360.
// Reserved fields and the fields nothing interprets are left byte for byte.
// Returns the names of the corrected fields, in record order.
std::vector<std::string> correctSettings(Settings& s);

}  // namespace prismet
