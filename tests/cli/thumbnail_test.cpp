// prismet-render --thumbnail: a square RGBA picture of the model, transparent
// where nothing is drawn, the same pixels as the Izo render elsewhere; and for
// anything it cannot show, a failure that leaves OUTPUT as it was and no
// temporary file behind; OUTPUT written in place, as services that read it
// through their own descriptor need.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "png_image.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using prismet::test::RgbaImage;
using prismet::test::RgbImage;
using prismet::testing::ScratchDir;

struct RunResult {
    int status = -1;  // the exit status, -1 when ended by a signal
    std::string errors;
};

// Runs prismet-render with `arguments` (no shell), stderr kept in the scratch folder.
RunResult runRender(const ScratchDir& scratch, const std::vector<std::string>& arguments) {
    const std::string errorsFile = scratch.path("stderr.txt");
    std::vector<char*> argv{const_cast<char*>(PRISMET_RENDER_EXE)};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    RunResult result;
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(errorsFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        ::dup2(fd, STDERR_FILENO);
        ::execv(PRISMET_RENDER_EXE, argv.data());
        ::_exit(127);
    }
    int wait = 0;
    ::waitpid(pid, &wait, 0);
    result.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    result.errors = prismet::testing::readBytes(errorsFile);
    fs::remove(errorsFile);
    return result;
}

std::string model(const std::string& name) { return std::string(PRISMET_REAL_MODELS_DIR) + "/" + name; }

struct ModelCase {
    const char* file;
    int size;
    friend void PrintTo(const ModelCase& c, std::ostream* out) { *out << c.file << ' ' << c.size; }
};

class ThumbnailOfModel : public ::testing::TestWithParam<ModelCase> {};

// The thumbnail of `c` (with `thumbnailOptions`) and the Izo render of the same
// square window in Phong shading without the arrows (with `renderOptions`),
// read back.
::testing::AssertionResult thumbnailAndRender(const ScratchDir& scratch, const ModelCase& c,
                                              const std::vector<std::string>& thumbnailOptions,
                                              const std::vector<std::string>& renderOptions, RgbaImage& thumb,
                                              RgbImage& picture) {
    const std::string size = std::to_string(c.size);
    const std::string thumbnail = scratch.path("thumb.png");
    const std::string render = scratch.path("render.png");
    std::vector<std::string> thumbnailArguments = {"--thumbnail", size, model(c.file), thumbnail};
    thumbnailArguments.insert(thumbnailArguments.end(), thumbnailOptions.begin(), thumbnailOptions.end());
    const RunResult run = runRender(scratch, thumbnailArguments);
    if (run.status != 0) return ::testing::AssertionFailure() << "thumbnail: " << run.errors;
    std::vector<std::string> renderArguments = {model(c.file), "--view", "izo",    "--axes",          "off",
                                                "--surfaces",  "phong",  "--size", size + 'x' + size, "-o",
                                                render};
    renderArguments.insert(renderArguments.end(), renderOptions.begin(), renderOptions.end());
    const RunResult drawn = runRender(scratch, renderArguments);
    if (drawn.status != 0) return ::testing::AssertionFailure() << "render: " << drawn.errors;
    if (!prismet::test::readPngRgba(thumbnail, thumb)) return ::testing::AssertionFailure() << thumbnail;
    if (!prismet::test::readPng(render, picture)) return ::testing::AssertionFailure() << render;
    return ::testing::AssertionSuccess();
}

// With one sample per pixel: transparent corners and an opaque middle (the
// centre framing puts the model there), alpha only 0 or 255, and every drawn
// pixel as the Izo render of the same square window draws it in Phong
// shading; every transparent one is the render's background.
TEST_P(ThumbnailOfModel, IsTheIzoRenderWithATransparentBackground) {
    const ModelCase c = GetParam();
    const ScratchDir scratch;
    RgbaImage thumb;
    RgbImage picture;
    ASSERT_TRUE(thumbnailAndRender(scratch, c, {"--antialias", "1"}, {}, thumb, picture));
    EXPECT_TRUE(thumb.storedAlpha);
    ASSERT_EQ(thumb.width, c.size);
    ASSERT_EQ(thumb.height, c.size);
    const int last = c.size - 1;
    for (const auto& [x, y] : {std::pair{0, 0}, {last, 0}, {0, last}, {last, last}})
        EXPECT_EQ(thumb.at(x, y)[3], 0) << "corner " << x << ',' << y;
    EXPECT_EQ(thumb.at(c.size / 2, c.size / 2)[3], 255);

    int mismatches = 0;
    int transparent = 0;
    for (int y = 0; y < c.size; ++y) {
        for (int x = 0; x < c.size; ++x) {
            const std::uint8_t* t = thumb.at(x, y);
            const std::uint8_t* r = picture.rgb.data() + (static_cast<std::size_t>(y) * c.size + x) * 3;
            ASSERT_TRUE(t[3] == 0 || t[3] == 255) << x << ',' << y;
            if (t[3] == 0) {
                ++transparent;
                if (r[0] != 100 || r[1] != 100 || r[2] != 100) ++mismatches;
            } else if (t[0] != r[0] || t[1] != r[1] || t[2] != r[2]) {
                ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(transparent, 0);
}

INSTANTIATE_TEST_SUITE_P(
    RealModels, ThumbnailOfModel,
    ::testing::Values(ModelCase{"assimp__Spider_binary.stl", 128}, ModelCase{"numpystl__ascii_Moon.stl", 256},
                      ModelCase{"trimesh__teapot.stl", 33}, ModelCase{"assimp__box.3mf", 64},
                      ModelCase{"trimesh__box.obj", 1024}, ModelCase{"trimesh__cube.OBJ", 16}));

class AntialiasedThumbnail : public ::testing::TestWithParam<ModelCase> {};

// By default a thumbnail is Phong-shaded and anti-aliased as the render with the same samples:
// opaque pixels are the render's, transparent ones its background, and an
// edge pixel's alpha is the share of its samples the model covers: composed
// over the background grey it gives the render's pixel (to rounding).
TEST_P(AntialiasedThumbnail, IsTheAntialiasedRenderOverATransparentBackground) {
    const ModelCase c = GetParam();
    const ScratchDir scratch;
    RgbaImage thumb;
    RgbImage picture;
    ASSERT_TRUE(thumbnailAndRender(scratch, c, {}, {"--antialias", "4"}, thumb, picture));
    ASSERT_EQ(thumb.width, c.size);
    int partial = 0;
    int mismatches = 0;
    for (int y = 0; y < c.size; ++y) {
        for (int x = 0; x < c.size; ++x) {
            const std::uint8_t* t = thumb.at(x, y);
            const std::uint8_t* r = picture.rgb.data() + (static_cast<std::size_t>(y) * c.size + x) * 3;
            const double a = t[3] / 255.0;
            if (t[3] != 0 && t[3] != 255) ++partial;
            for (int ch = 0; ch < 3; ++ch) {
                const double composed = a * t[ch] + (1 - a) * 100;
                // Both sides round once; alpha's own rounding is at most 1/32 of the difference.
                if (std::abs(composed - r[ch]) > 1.0 + std::abs(t[ch] - 100) / 32.0) ++mismatches;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_GT(partial, c.size / 2);  // the edges are smoothed
}

INSTANTIATE_TEST_SUITE_P(RealModels, AntialiasedThumbnail,
                         ::testing::Values(ModelCase{"assimp__Spider_binary.stl", 128},
                                           ModelCase{"assimp__box.3mf", 64},
                                           ModelCase{"trimesh__box.obj", 256}));

// What the folder holds besides the files a case made itself.
std::vector<std::string> leftovers(const ScratchDir& scratch, const std::vector<std::string>& expected) {
    std::vector<std::string> extra;
    for (const auto& entry : fs::directory_iterator(scratch.dir())) {
        const std::string name = entry.path().filename().string();
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) extra.push_back(name);
    }
    return extra;
}

struct RefusalCase {
    const char* name;
    std::string input;  // file contents; see `kind`
    enum Kind { file, missing, folder, fifo } kind = file;
    std::string size = "128";
    std::string antialias{};  // --antialias, unless empty
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

// A binary STL whose header promises 1000 facets but holds one.
std::string truncatedBinaryStl() {
    std::string bytes(80, ' ');
    const std::uint32_t count = 1000;
    bytes.append(reinterpret_cast<const char*>(&count), 4);
    const float facet[12] = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0};
    bytes.append(reinterpret_cast<const char*>(facet), sizeof facet);
    bytes.append(2, '\0');
    return bytes;
}

std::string garbage() {
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 5000; ++i) {
        state = state * 1664525u + 1013904223u;
        bytes.push_back(static_cast<char>(state >> 24));
    }
    return bytes;
}

class ThumbnailRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Nothing to show: a non-zero status, a message, the
// OUTPUT that was there untouched (or none made) and no temporary file.
TEST_P(ThumbnailRefusal, LeavesOutputAsItWas) {
    const RefusalCase c = GetParam();
    const ScratchDir scratch;
    std::string input = scratch.path("model.stl");
    switch (c.kind) {
        case RefusalCase::file:
            scratch.write("model.stl", c.input);
            break;
        case RefusalCase::missing:
            break;
        case RefusalCase::folder:
            fs::create_directory(input);
            break;
        case RefusalCase::fifo:
            ASSERT_EQ(::mkfifo(input.c_str(), 0600), 0);
            break;
    }
    const std::string before = "not a picture, and must stay so";
    const std::string output = scratch.write("old.png", before);

    std::vector<std::string> arguments{"--thumbnail", c.size, input, output};
    if (!c.antialias.empty()) arguments.insert(arguments.end(), {"--antialias", c.antialias});
    const RunResult run = runRender(scratch, arguments);
    EXPECT_NE(run.status, 0);
    EXPECT_FALSE(run.errors.empty());
    EXPECT_EQ(prismet::testing::readBytes(output), before);
    EXPECT_EQ(leftovers(scratch, {"model.stl", "old.png"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ThumbnailRefusal,
    ::testing::Values(
        RefusalCase{"garbage", garbage()}, RefusalCase{"truncated", truncatedBinaryStl()},
        RefusalCase{"empty_model", "solid empty\nendsolid empty\n"}, RefusalCase{"empty_file", ""},
        RefusalCase{"missing", "", RefusalCase::missing}, RefusalCase{"folder", "", RefusalCase::folder},
        RefusalCase{"fifo", "", RefusalCase::fifo}, RefusalCase{"size_zero", "", RefusalCase::missing, "0"},
        RefusalCase{"size_too_large", "", RefusalCase::missing, "1025"},
        RefusalCase{"size_not_a_number", "", RefusalCase::missing, "12px"},
        RefusalCase{"samples_too_many", "solid empty\nendsolid empty\n", RefusalCase::file, "64", "5"}),
    [](const auto& test) { return std::string(test.param.name); });

// An unwritable place: a folder that does not exist. The model itself is fine.
TEST(ThumbnailOutput, MissingFolderFailsWithoutATrace) {
    const ScratchDir scratch;
    const std::string output = scratch.path("no-such-folder/thumb.png");
    const RunResult run =
        runRender(scratch, {"--thumbnail", "64", model("numpystl__binary_Cube.stl"), output});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("no-such-folder"), std::string::npos) << run.errors;
    EXPECT_EQ(leftovers(scratch, {}), std::vector<std::string>{});
}

// The bytes of an open file from its start, read through the descriptor.
std::string readThrough(int fd) {
    std::string bytes;
    char buffer[4096];
    for (off_t at = 0;;) {
        const ssize_t n = ::pread(fd, buffer, sizeof buffer, at);
        if (n <= 0) return bytes;
        bytes.append(buffer, static_cast<std::size_t>(n));
        at += n;
    }
}

// A thumbnail service makes OUTPUT, keeps it open and reads the picture
// through its descriptor: the file is overwritten in place (same inode, its
// own permissions, the longer old contents cut off), never replaced.
TEST(ThumbnailOutput, OverwritesAnExistingFileInPlace) {
    const ScratchDir scratch;
    const std::string output = scratch.write("thumb.png", std::string(100000, 'x'));
    fs::permissions(output, fs::perms::owner_read | fs::perms::owner_write);
    struct stat before {};
    ASSERT_EQ(::stat(output.c_str(), &before), 0);
    const int held = ::open(output.c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_GE(held, 0);

    const RunResult run =
        runRender(scratch, {"--thumbnail", "48", model("numpystl__binary_Cube.stl"), output});
    const std::string seen = readThrough(held);
    ::close(held);
    ASSERT_EQ(run.status, 0) << run.errors;
    struct stat after {};
    ASSERT_EQ(::stat(output.c_str(), &after), 0);
    EXPECT_EQ(after.st_ino, before.st_ino);
    EXPECT_EQ(after.st_mode & 0777, 0600u);
    EXPECT_EQ(seen, prismet::testing::readBytes(output));
    EXPECT_LT(seen.size(), 100000u);
    RgbaImage thumb;
    ASSERT_TRUE(prismet::test::readPngRgba(output, thumb));
    EXPECT_EQ(thumb.width, 48);
    EXPECT_EQ(leftovers(scratch, {"thumb.png"}), std::vector<std::string>{});
}

// A new OUTPUT gets the permissions the umask gives.
TEST(ThumbnailOutput, NewFileHasTheUsualPermissions) {
    const ScratchDir scratch;
    const std::string output = scratch.path("thumb.png");
    const mode_t mask = ::umask(022);
    const RunResult run =
        runRender(scratch, {"--thumbnail", "48", model("numpystl__binary_Cube.stl"), output});
    ::umask(mask);
    ASSERT_EQ(run.status, 0) << run.errors;
    RgbaImage thumb;
    ASSERT_TRUE(prismet::test::readPngRgba(output, thumb));
    EXPECT_EQ(
        fs::status(output).permissions() & fs::perms::all,
        fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
}

struct OutputCase {
    const char* name;
    enum Kind { symlink, folder, fifo } kind;
    friend void PrintTo(const OutputCase& c, std::ostream* out) { *out << c.name; }
};

class ThumbnailOutputRefusal : public ::testing::TestWithParam<OutputCase> {};

// OUTPUT must be a regular file or not exist: a link is not followed (its
// target stays as it was), and a folder or a pipe is left alone.
TEST_P(ThumbnailOutputRefusal, LeavesItAlone) {
    const OutputCase c = GetParam();
    const ScratchDir scratch;
    const std::string output = scratch.path("out");
    const std::string target = scratch.write("target.png", "keep me");
    switch (c.kind) {
        case OutputCase::symlink:
            fs::create_symlink(target, output);
            break;
        case OutputCase::folder:
            fs::create_directory(output);
            break;
        case OutputCase::fifo:
            ASSERT_EQ(::mkfifo(output.c_str(), 0600), 0);
            break;
    }
    const auto type = fs::symlink_status(output).type();
    const RunResult run =
        runRender(scratch, {"--thumbnail", "32", model("numpystl__binary_Cube.stl"), output});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find("cannot write '" + output + "'"), std::string::npos) << run.errors;
    EXPECT_EQ(fs::symlink_status(output).type(), type);
    EXPECT_EQ(prismet::testing::readBytes(target), "keep me");
    EXPECT_EQ(leftovers(scratch, {"out", "target.png", "stderr.txt"}), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Kinds, ThumbnailOutputRefusal,
                         ::testing::Values(OutputCase{"symlink", OutputCase::symlink},
                                           OutputCase{"folder", OutputCase::folder},
                                           OutputCase{"fifo", OutputCase::fifo}),
                         [](const auto& test) { return std::string(test.param.name); });

}  // namespace
