// Runs `prismet-render --info ARGUMENTS` and returns what it printed on stdout.
#pragma once

#include <array>
#include <cstdio>
#include <string>

namespace prismet::testing {

inline std::string runInfo(const std::string& arguments) {
    std::string out;
    std::FILE* pipe =
        ::popen((std::string(PRISMET_RENDER_EXE) + " --info " + arguments + " 2>/dev/null").c_str(), "r");
    if (pipe == nullptr) return out;
    std::array<char, 4096> buf{};
    while (const std::size_t n = std::fread(buf.data(), 1, buf.size(), pipe)) out.append(buf.data(), n);
    ::pclose(pipe);
    return out;
}

}  // namespace prismet::testing
