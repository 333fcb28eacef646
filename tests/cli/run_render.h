// Runs prismet-render from the source folder and keeps its exit status and
// what it wrote on standard error.
#pragma once

#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <string>

namespace prismet::testing {

struct RunResult {
    int status = -1;
    std::string errors;  // what went to stderr
};

// `arguments` is a shell word list, quoted by the caller where needed.
inline RunResult runRender(const std::string& arguments) {
    const std::string command = "cd '" + std::string(PRISMET_SOURCE_DIR) + "' && '" + PRISMET_RENDER_EXE +
                                "' " + arguments + " 2>&1 >/dev/null";
    RunResult result;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return result;
    std::array<char, 4096> buf{};
    while (std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) result.errors.append(buf.data(), n);
    const int wait = ::pclose(pipe);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    return result;
}

}  // namespace prismet::testing
