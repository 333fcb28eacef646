// The file:// URI by which file managers name a local file in the thumbnail cache.
#pragma once

#include <string>

namespace prismet {

// `path` made absolute against the working folder and normalised by its
// words alone ("." and ".." resolved, repeated slashes joined); symbolic
// links are kept, as a file manager shows them.
std::string absoluteFilePath(const std::string& path);

// "file://" and the absolute `path` with every byte but A-Z a-z 0-9 and
// -_.~!$&'()*+,=:@/ written as %XX (uppercase hex), as GLib spells it.
std::string fileUri(const std::string& absolutePath);

}  // namespace prismet
