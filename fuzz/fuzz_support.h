// Shared by the fuzz harnesses: a private working directory for the files a
// harness writes, quiet message and progress output, the check that a second
// load of an input gives the same model, and, outside libFuzzer, a main() that
// replays every file of the corpus directories it is given.
#pragma once

#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "model/solid.h"
#include "platform/message_service.h"
#include "platform/progress_output.h"
#include "scene/scene.h"
#include "tests/readers/load_comparison.h"

namespace prismet::fuzz {

// Made once per process: a directory of its own for the files a harness
// writes. The current directory stays, as libFuzzer keeps relative paths to
// its corpus.
class FuzzWorkspace {
public:
    FuzzWorkspace() {
        std::string pattern = (std::filesystem::temp_directory_path() / "prismet-fuzz-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr) std::abort();
        dir_ = pattern;
        installMessageService(&messages_);
        setProgressOutput(nullptr);
    }
    ~FuzzWorkspace() {
        installMessageService(nullptr);
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    FuzzWorkspace(const FuzzWorkspace&) = delete;
    FuzzWorkspace& operator=(const FuzzWorkspace&) = delete;

    // Writes the input as a file of that name in the workspace.
    std::string write(const std::string& name, const std::uint8_t* data, std::size_t size) const {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
        return path;
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }

    // The messages pile up over a long run; callers drop them per input.
    void clearMessages() { messages_.clear(); }

private:
    std::filesystem::path dir_;
    RecordingMessageService messages_;
};

// A broken invariant is a finding: stop so the fuzzer keeps the input.
inline void check(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "invariant broken: %s\n", what);
        std::abort();
    }
}

// Stops on a difference between two loads, naming it.
inline void checkSame(const std::string& difference, const char* what) {
    if (!difference.empty()) {
        std::fprintf(stderr, "invariant broken: %s (%s)\n", what, difference.c_str());
        std::abort();
    }
}

// The second of two loads gets its fresh heap blocks filled from this byte
// (testing::HeapFill), so that what the first load took from memory no reader
// wrote is unlikely to come out the same again.
inline constexpr int kSecondLoadFill = 0xA5;

// Loads the input again into a fresh Scene, with `load` (LoadResult(Scene&)),
// and checks that it says what the first load said and holds what it holds,
// bit for bit. Valgrind flags a compared value that no reader wrote.
template <typename Load>
void checkSameLoad(Scene& first, const LoadResult& firstResult, Load load) {
    const auto again = std::make_unique<Scene>();
    LoadResult result;
    {
        const testing::HeapFill fill(kSecondLoadFill);
        result = load(*again);
    }
    checkSame(testing::resultDifference(firstResult, result), "a second load says the same");
    checkSame(testing::sceneDifference(first, *again), "a second load holds the same");
}

// The same for a reader that fills one Solid: `read` is LoadResult(Solid&).
template <typename Read>
void checkSameLoad(const Solid& first, const LoadResult& firstResult, Read read) {
    Solid again;
    LoadResult result;
    {
        const testing::HeapFill fill(kSecondLoadFill);
        result = read(again);
    }
    checkSame(testing::resultDifference(firstResult, result), "a second read says the same");
    checkSame(testing::solidDifference(first, again), "a second read holds the same");
}

// The whole content of a file; empty when it cannot be read.
inline std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Every corner a reader stored must address one of the Solid's vertices.
inline void checkCornersInRange(const Solid& solid) {
    for (int i = 0; i < solid.facetCount; ++i) {
        for (const std::uint32_t corner : solid.facets[i].corner) {
            check(vertexOf(corner) < static_cast<std::uint32_t>(solid.vertexCount), "corner in range");
        }
    }
}

}  // namespace prismet::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

#ifndef PRISMET_LIBFUZZER
// Replays each file of each directory (or each file) named on the command line.
int main(int argc, char** argv) {
    std::vector<std::filesystem::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path arg = std::filesystem::absolute(argv[i]);
        if (std::filesystem::is_directory(arg)) {
            for (const auto& entry : std::filesystem::directory_iterator(arg)) {
                if (entry.is_regular_file()) inputs.push_back(entry.path());
            }
        } else {
            inputs.push_back(arg);
        }
    }
    for (const auto& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
        LLVMFuzzerTestOneInput(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    }
    std::printf("replayed %zu inputs\n", inputs.size());
    return inputs.empty() ? 1 : 0;
}
#endif
