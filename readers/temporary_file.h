// A private temporary file in the system's temporary directory ($TMPDIR or
// /tmp) with a unique name, removed when the owner goes out of scope.
#pragma once

#include <cstdio>
#include <string>

namespace prismet {

class TemporaryFile {
public:
    TemporaryFile() = default;
    ~TemporaryFile();
    TemporaryFile(const TemporaryFile&) = delete;
    TemporaryFile& operator=(const TemporaryFile&) = delete;

    // Creates the file (readable and writable by its owner only) and opens it
    // for binary writing; the caller closes the stream. nullptr on failure,
    // with path() naming what was tried. Call once.
    std::FILE* create();

    // The file's name once created; before that, or after a failure, the
    // pattern or the problem.
    const std::string& path() const { return path_; }

private:
    std::string path_;
    bool created_ = false;
};

}  // namespace prismet
