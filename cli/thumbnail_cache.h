// The freedesktop thumbnail cache: where a file's thumbnail lives and whether it is current.
#pragma once

#include <cstdint>
#include <string>

#include "cli/png_text.h"

namespace prismet {

// The folder under thumbnails/ for a square size (normal, large, x-large,
// xx-large), or nullptr for a size the cache has no folder for.
const char* cacheSizeFolder(int size);

// $XDG_CACHE_HOME/thumbnails (when it is an absolute path), else
// $HOME/.cache/thumbnails; empty when neither names a home.
std::string thumbnailCacheRoot();

// The lowercase hex MD5 of `text`.
std::string md5Hex(const std::string& text);

// What a thumbnail says of its file, and so what makes it current.
struct ThumbnailStamp {
    std::string uri;
    std::int64_t mtime = 0;  // whole seconds
    std::uint64_t size = 0;  // bytes
};

// The text chunks a thumbnail (or a failure mark) of that file carries.
PngTexts thumbnailTexts(const ThumbnailStamp& stamp);

// Whether the PNG at `path` is a thumbnail of the file as `stamp` says it is
// now: its Thumb::URI and Thumb::MTime match. Reads only the file's head.
bool thumbnailIsCurrent(const std::string& path, const ThumbnailStamp& stamp);

// Makes `folder` and any missing parent with permissions 0700; existing
// folders are left as they are. Returns false with the reason in `error`.
bool makeFolders(const std::string& folder, std::string& error);

}  // namespace prismet
