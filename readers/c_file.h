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

// A file opened to read: the stream (null with errno set when it cannot be
// opened), whether it is a regular file, the only kind a model can be read
// from, and its size then.
struct FileToRead {
    CFile file;
    bool regular = false;
    std::uintmax_t size = 0;
};

// Opens without waiting for a writer, as fopen would on a named pipe.
FileToRead openToRead(const std::string& path);

}  // namespace prismet
