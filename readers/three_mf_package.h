// A 3MF package: the zip archive, the start part its relationships name, and
// parts read as streams under one budget of inflated bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

namespace prismet {

// Where the bytes of a part go as they are inflated: the reader asks for a
// buffer, fills up to `size` bytes of it, then hands over what it wrote (0
// with `last` at the end). take() returns false to stop the read.
class PartSink {
public:
    virtual ~PartSink() = default;
    virtual char* buffer(std::size_t size) = 0;
    virtual bool take(std::size_t count, bool last) = 0;
};

// The package never inflates more than this in all, nor more than a floor
// plus a multiple of the archive's size: deflate reaches about 1000:1 on
// repeated bytes, real model parts about 5:1, so a zip bomb stops early.
// (The refusal's text spells these numbers out.)
inline constexpr std::uint64_t kMaxPackageInflated = 4ull << 30;
inline constexpr std::uint64_t kInflatedFloor = 64ull << 20;
inline constexpr std::uint64_t kMaxInflateRatio = 100;

class ThreeMfPackage {
public:
    ThreeMfPackage();
    ~ThreeMfPackage();
    ThreeMfPackage(const ThreeMfPackage&) = delete;
    ThreeMfPackage& operator=(const ThreeMfPackage&) = delete;

    // Opens the archive behind an already opened regular file, which the
    // package then owns. False with problem() set when it is no zip archive
    // or holds two entries of one name.
    bool open(std::FILE* file, std::uint64_t fileSize);

    // The name of the 3D model part that _rels/.rels names, without the
    // leading '/'; empty with problem() set when there is none, or when it
    // names two.
    std::string startPart();

    // True when the package holds a part of this name (a leading '/' and the
    // case of the letters do not matter). False with problem() set when the
    // name could mean two parts: two whose names differ only in case, with
    // neither named exactly, or both named by the package.
    bool hasPart(const std::string& name);

    // Streams the part into the sink. False with problem() set when the part
    // is missing or unreadable, or the inflated bytes pass the budget; false
    // with problem() empty when the sink stopped the read.
    bool readPart(const std::string& name, PartSink& sink);

    const std::string& problem() const { return problem_; }
    std::uint64_t inflated() const { return inflated_; }

private:
    struct Archive;
    bool indexNames();
    std::int64_t locate(const std::string& name);

    std::unique_ptr<Archive> archive_;
    // Entry names folded to lower case -> how many entries share the folded
    // name, and the first exact name read among them.
    struct Folded {
        std::uint32_t entries = 0;
        std::string read;
    };
    std::unordered_map<std::string, Folded> folded_;
    std::uint64_t budget_ = 0;
    std::uint64_t inflated_ = 0;
    std::string problem_;
};

}  // namespace prismet
