// A C stream that closes itself, for readers that must close on every path,
// and an open for reading that never waits.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace prismet {

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

// Closes the stream now and says whether everything written reached the file.
inline bool closeChecked(CFile& file) { return std::fclose(file.release()) == 0; }

// A file opened to read: the stream (null when it cannot be opened, with
// the errno of the failure in `error`), whether it is a regular file, the
// only kind a model can be read from, and its size then.
struct FileToRead {
    CFile file;
    bool regular = false;
    bool directory = false;
    std::uintmax_t size = 0;
    int error = 0;
};

// Opens without waiting for a writer, as fopen would on a named pipe.
FileToRead openToRead(const std::string& path);

// The cause of a failed open in words, from its errno.
std::string cannotOpenCause(int error);
// The cause for something that opened but is no regular file.
std::string notAFileCause(bool directory);
// Either of the two, for a file that openToRead could not give as a regular file.
std::string openCause(const FileToRead& opened);

}  // namespace prismet
