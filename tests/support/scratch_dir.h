// Test helpers for files: a private scratch directory removed after the test,
// one that is also the current directory meanwhile, and whole-file reads and
// writes.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

namespace prismet::testing {

// A fresh directory under the system's temporary directory, removed with
// everything in it at the end of the test.
class ScratchDir {
public:
    ScratchDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prismet-test-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) {
            throw std::system_error(errno, std::generic_category(), "cannot make a scratch directory");
        }
        dir_ = pattern;
    }
    ~ScratchDir() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;

    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    const std::filesystem::path& dir() const { return dir_; }

    // Writes the bytes exactly as given and returns the file's path.
    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string p = path(name);
        std::ofstream(p, std::ios::binary) << bytes;
        return p;
    }

    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().string());
        return names;
    }

private:
    std::filesystem::path dir_;
};

// A scratch directory that is the current directory while it lives, for code
// that writes relative paths (the settings file, the ASCII reader's
// temporary file).
class WorkingScratchDir {
public:
    WorkingScratchDir() : previous_(std::filesystem::current_path()) {
        std::filesystem::current_path(scratch_.dir());
    }
    ~WorkingScratchDir() {
        std::error_code ignored;
        std::filesystem::current_path(previous_, ignored);
    }
    WorkingScratchDir(const WorkingScratchDir&) = delete;
    WorkingScratchDir& operator=(const WorkingScratchDir&) = delete;

    const ScratchDir& scratch() const { return scratch_; }

private:
    std::filesystem::path previous_;
    ScratchDir scratch_;  // removed after the old directory is current again
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const void* data, std::size_t size) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
}

}  // namespace prismet::testing
