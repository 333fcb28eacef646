// Absolute paths and their percent-encoded file:// URIs.
#include "cli/file_uri.h"

#include <filesystem>
#include <string_view>

namespace prismet {

namespace {

bool keptAsItIs(unsigned char c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
    // '%' is not in this list, so a percent sign in a file name becomes %25 and can't be mistaken
    // for an escape.
    constexpr std::string_view kKept = "-_.~!$&'()*+,=:@/";
    return kKept.find(static_cast<char>(c)) != std::string_view::npos;
}

}  // namespace

std::string absoluteFilePath(const std::string& path) {
    std::error_code error;
    std::filesystem::path full = std::filesystem::absolute(path, error);
    // When the absolute path can't be formed, the path as given is normalised instead, so the
    // result may still be relative.
    if (error) full = std::filesystem::path(path);
    // "/a/b/../c/" becomes "/a/c/" here and "/a/c" after the loop, which leaves a lone "/" whole.
    std::string normal = full.lexically_normal().string();
    while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
    return normal;
}

std::string fileUri(const std::string& absolutePath) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string uri = "file://";
    uri.reserve(uri.size() + absolutePath.size());
    for (const char ch : absolutePath) {
        // Unsigned, so that c >> 4 stays within 0..15 for bytes from 0x80 up: 0xC3 gives %C3.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsItIs(c)) {
            uri.push_back(ch);
        } else {
            uri.push_back('%');
            uri.push_back(kHex[c >> 4]);
            uri.push_back(kHex[c & 15]);
        }
    }
    return uri;
}

}  // namespace prismet
