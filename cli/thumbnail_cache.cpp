// Cache folders, names by MD5 of the URI, and the stamp that makes a thumbnail current.
#include "cli/thumbnail_cache.h"

#include <nettle/md5.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <map>

#include "prismet_version.h"

namespace prismet {

// Locates the thumbnail cache, makes its folders and decides whether a cached PNG still matches
// its source file. The link between the two is the stamp: thumbnailTexts turns it into text
// chunks, and thumbnailIsCurrent reads such chunks back and compares them with a fresh stamp.
const char* cacheSizeFolder(int size) {
    switch (size) {
        case 128:
            return "normal";
        case 256:
            return "large";
        case 512:
            return "x-large";
        case 1024:
            return "xx-large";
        default:
            return nullptr;
    }
}

std::string thumbnailCacheRoot() {
    const char* cache = std::getenv("XDG_CACHE_HOME");
    // A relative path is ignored as if the variable were unset.
    if (cache != nullptr && cache[0] == '/') return std::string(cache) + "/thumbnails";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] != '/') {
        // Without an absolute HOME, the password database gives the home folder, which has to pass
        // the same test below.
        const passwd* user = ::getpwuid(::getuid());
        home = user != nullptr ? user->pw_dir : nullptr;
    }
    if (home == nullptr || home[0] != '/') return {};
    return std::string(home) + "/.cache/thumbnails";
}

std::string md5Hex(const std::string& text) {
    md5_ctx context;
    md5_init(&context);
    md5_update(&context, text.size(), reinterpret_cast<const std::uint8_t*>(text.data()));
    std::uint8_t digest[MD5_DIGEST_SIZE];
    md5_digest(&context, MD5_DIGEST_SIZE, digest);
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    for (const std::uint8_t byte : digest) {
        // High half first, so the byte 0x3f becomes "3f" and the 16-byte digest 32 characters.
        hex.push_back(kHex[byte >> 4]);
        hex.push_back(kHex[byte & 15]);
    }
    return hex;
}

PngTexts thumbnailTexts(const ThumbnailStamp& stamp) {
    return {{"Thumb::URI", stamp.uri},
            {"Thumb::MTime", std::to_string(stamp.mtime)},
            {"Thumb::Size", std::to_string(stamp.size)},
            {"Software", std::string("prismet-render ") + PRISMET_VERSION}};
}

bool thumbnailIsCurrent(const std::string& path, const ThumbnailStamp& stamp) {
    std::map<std::string, std::string> texts;
    if (!readPngTexts(path, texts)) return false;
    const auto uri = texts.find("Thumb::URI");
    const auto mtime = texts.find("Thumb::MTime");
    // Compared as text, so the time must be in the plain decimal form thumbnailTexts writes. The
    // size is not compared.
    return uri != texts.end() && mtime != texts.end() && uri->second == stamp.uri &&
           mtime->second == std::to_string(stamp.mtime);
}

bool makeFolders(const std::string& folder, std::string& error) {
    // Starts at 1 to skip a leading slash: "/a/b" makes "/a", then "/a/b".
    for (std::size_t at = 1; at <= folder.size(); ++at) {
        if (at != folder.size() && folder[at] != '/') continue;
        const std::string part = folder.substr(0, at);
        if (::mkdir(part.c_str(), 0700) == 0 || errno == EEXIST) continue;
        error = "cannot make the folder '" + part + "': " + std::strerror(errno);
        return false;
    }
    // EEXIST is also what mkdir reports for a plain file, so the final path is checked here. An
    // empty `folder` skips the loop and fails here too.
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
        error = "'" + folder + "' is not a folder";
        return false;
    }
    return true;
}

}  // namespace prismet
