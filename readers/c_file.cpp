// Opening model files for reading without blocking on pipes or terminals.
#include "readers/c_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "platform/translation.h"

namespace prismet {

// Opens a path by descriptor, so that the open cannot wait and the kind of file is known before a
// stream takes over, and puts a failed outcome into words. The result carries either a stream or
// an errno, and openCause uses that split to choose between the wording for a failed open and the
// one for a wrong kind of file. It has no wording for success, so callers check for a regular file
// first.
FileToRead openToRead(const std::string& path) {
    FileToRead opened;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        opened.error = errno;
        return opened;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0) {
        opened.regular = S_ISREG(info.st_mode);
        opened.directory = S_ISDIR(info.st_mode);
        if (opened.regular) opened.size = static_cast<std::uintmax_t>(info.st_size);
    }
    // From here a successful stream owns the descriptor and closes it; after a failure it is still
    // ours to close.
    opened.file.reset(::fdopen(fd, "rb"));
    if (!opened.file) {
        // Saved before close, which may overwrite errno.
        opened.error = errno;
        ::close(fd);
    }
    return opened;
}

std::string cannotOpenCause(int error) {
    switch (error) {
        case ENOENT:
            return translate("LoadProblem", "the file does not exist");
        case ENOTDIR:
            return translate("LoadProblem", "a folder on the path does not exist");
        case EACCES:
        case EPERM:
            return translate("LoadProblem", "you have no permission to read the file");
        default:
            return formatText(translate("LoadProblem", "the file cannot be opened (%1)"),
                              {std::generic_category().message(error)});
    }
}

std::string notAFileCause(bool directory) {
    return directory ? translate("LoadProblem", "it is a folder, not a file")
                     : translate("LoadProblem", "it is not a regular file (a device, pipe or socket)");
}

std::string openCause(const FileToRead& opened) {
    return opened.file ? notAFileCause(opened.directory) : cannotOpenCause(opened.error);
}

}  // namespace prismet
