// Opening model files for reading without blocking on pipes or terminals.
#include "readers/c_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace prismet {

FileToRead openToRead(const std::string& path) {
    FileToRead opened;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return opened;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode)) {
        opened.regular = true;
        opened.size = static_cast<std::uintmax_t>(info.st_size);
    }
    opened.file.reset(::fdopen(fd, "rb"));
    if (!opened.file) ::close(fd);
    return opened;
}

}  // namespace prismet
