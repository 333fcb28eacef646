// A C stream that closes itself, for readers that must close on every path.
#pragma once

#include <cstdio>
#include <memory>

namespace prismet {

struct CFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using CFile = std::unique_ptr<std::FILE, CFileCloser>;

// Closes the stream now and says whether everything written reached the file.
inline bool closeChecked(CFile& file) { return std::fclose(file.release()) == 0; }

}  // namespace prismet
