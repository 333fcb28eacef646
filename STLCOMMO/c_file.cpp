// Opening model files for reading without blocking on pipes or terminals.
#include "STLCOMMO/c_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prismet {

CFile openToRead(const std::string& path, bool& regular) {
    regular = false;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    regular = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::FILE* file = ::fdopen(fd, "rb");
    if (file == nullptr) ::close(fd);
    return CFile(file);
}

}  // namespace prismet
