// Creating and removing the private temporary file.
#include "readers/temporary_file.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <system_error>
#include <vector>

namespace prismet {

TemporaryFile::~TemporaryFile() {
    if (created_) ::unlink(path_.c_str());
}

std::FILE* TemporaryFile::create() {
    std::error_code error;
    const std::filesystem::path dir = std::filesystem::temp_directory_path(error);
    if (error) {
        path_ = "temporary directory ($TMPDIR): " + error.message();
        return nullptr;
    }
    path_ = (dir / "prismet-stl-XXXXXX").string();
    std::vector<char> name(path_.begin(), path_.end());
    name.push_back('\0');
    // mkstemp picks a name nobody else holds and opens it exclusively, mode 0600.
    const int fd = ::mkstemp(name.data());
    if (fd < 0) return nullptr;
    path_ = name.data();
    created_ = true;
    std::FILE* file = ::fdopen(fd, "wb");
    if (file == nullptr) ::close(fd);
    return file;
}

}  // namespace prismet
