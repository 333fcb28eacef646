// prismet-render --batch: thumbnails in the freedesktop cache under the names
// and text chunks file managers look for, current ones skipped, a hostile
// file failing alone, --output-dir, lists on stdin, and one JSON record per
// file in input order.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "png_image.h"
#include "readers/three_mf_fixture.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;
using prismet::testing::ScratchDir;

struct BatchRun {
    int status = -1;
    std::vector<nlohmann::ordered_json> records;  // stdout, a line each
    std::string output;
    std::string errors;
};

// Runs prismet-render with `arguments` in `scratch` (its working folder),
// the cache under scratch/cache, `input` on stdin.
BatchRun runBatch(const ScratchDir& scratch, const std::vector<std::string>& arguments,
                  const std::string& input = {}) {
    const std::string in = scratch.write("stdin.txt", input);
    const std::string out = scratch.path("stdout.txt");
    const std::string err = scratch.path("stderr.txt");
    const std::string cache = scratch.path("cache");
    std::vector<char*> argv{const_cast<char*>(PRISMET_RENDER_EXE)};
    for (const auto& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("XDG_CACHE_HOME", cache.c_str(), 1);
        if (::chdir(scratch.dir().c_str()) != 0) ::_exit(127);
        ::dup2(::open(in.c_str(), O_RDONLY), STDIN_FILENO);
        ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDOUT_FILENO);
        ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600), STDERR_FILENO);
        ::execv(PRISMET_RENDER_EXE, argv.data());
        ::_exit(127);
    }
    int wait = 0;
    ::waitpid(pid, &wait, 0);
    BatchRun run;
    run.status = WIFEXITED(wait) ? WEXITSTATUS(wait) : -1;
    run.output = prismet::testing::readBytes(out);
    run.errors = prismet::testing::readBytes(err);
    for (const std::string& name : {in, out, err}) fs::remove(name);
    std::size_t at = 0;
    while (at < run.output.size()) {
        const std::size_t end = run.output.find('\n', at);
        if (end == std::string::npos) break;
        run.records.push_back(nlohmann::ordered_json::parse(run.output.substr(at, end - at), nullptr, false));
        at = end + 1;
    }
    return run;
}

std::string realModel(const std::string& name) {
    return prismet::testing::readBytes(std::string(PRISMET_REAL_MODELS_DIR) + "/" + name);
}

// What a shell command prints, its last newline cut.
std::string commandOutput(const std::string& command) {
    std::string text;
    std::FILE* pipe = ::popen(command.c_str(), "r");
    if (pipe == nullptr) return text;
    std::array<char, 4096> buffer{};
    while (std::size_t n = std::fread(buffer.data(), 1, buffer.size(), pipe)) text.append(buffer.data(), n);
    ::pclose(pipe);
    if (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
}

std::string shellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The URI GLib (and so a file manager) gives the file.
std::string gioUri(const std::string& path) {
    return commandOutput("gio info -a standard::name " + shellQuoted(path) + " | sed -n 's/^uri: //p'");
}

std::string md5Of(const std::string& text) {
    return commandOutput("printf '%s' " + shellQuoted(text) + " | md5sum | cut -d' ' -f1");
}

// The tEXt chunks of a PNG file, read independently of the program.
std::map<std::string, std::string> pngTexts(const std::string& path) {
    std::map<std::string, std::string> texts;
    const std::string data = prismet::testing::readBytes(path);
    std::size_t at = 8;
    while (at + 12 <= data.size()) {
        const auto* p = reinterpret_cast<const unsigned char*>(data.data() + at);
        const std::uint32_t length = (std::uint32_t{p[0]} << 24) | (p[1] << 16) | (p[2] << 8) | p[3];
        const std::string kind = data.substr(at + 4, 4);
        if (at + 12 + length > data.size()) break;
        const std::string body = data.substr(at + 8, length);
        const auto crc = static_cast<std::uint32_t>(
            crc32(0, reinterpret_cast<const Bytef*>(data.data() + at + 4), length + 4));
        const auto* c = reinterpret_cast<const unsigned char*>(data.data() + at + 8 + length);
        const std::uint32_t stored = (std::uint32_t{c[0]} << 24) | (c[1] << 16) | (c[2] << 8) | c[3];
        if (kind == "tEXt" && crc == stored)
            texts[body.substr(0, body.find('\0'))] = body.substr(body.find('\0') + 1);
        at += 12 + length;
    }
    return texts;
}

std::int64_t mtimeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return static_cast<std::int64_t>(info.st_mtime);
}

mode_t modeOf(const std::string& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Every file under `folder` whose name does not end in .png: a temporary
// file that was left behind.
std::vector<std::string> leftovers(const fs::path& folder) {
    std::vector<std::string> found;
    std::error_code error;
    for (const auto& entry : fs::recursive_directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() != ".png") found.push_back(entry.path());
    }
    return found;
}

// Each record has exactly these keys, in this order.
void expectRecordShape(const nlohmann::ordered_json& record) {
    ASSERT_TRUE(record.is_object()) << record;
    std::vector<std::string> keys;
    for (const auto& item : record.items()) keys.push_back(item.key());
    EXPECT_EQ(keys, (std::vector<std::string>{"path", "status", "message", "thumbnail", "facts", "ms"}));
    EXPECT_TRUE(record["ms"].is_number_integer());
}

// Names with bytes a URI must escape, and one it keeps: each thumbnail is
// named by the MD5 of the URI that gio gives the file and carries that URI,
// the file's mtime and size; files 0600, folders 0700, 256 pixels a side.
TEST(BatchCache, NamesAndStampsThumbnailsAsFileManagersLookThemUp) {
    if (commandOutput("command -v gio").empty()) GTEST_SKIP() << "gio is missing (libglib2.0-bin)";
    const ScratchDir scratch;
    const std::vector<std::string> names = {
        "plain.stl",        "with space.stl",           "hash#semi;colon.stl",  "кубик.stl",
        "per%cent[x]?.stl", "keep-_.~!$&'()*+,=:@.stl", "quote\"back`tick.stl", "latin1-caf\xe9.stl"};
    fs::create_directory(scratch.path("library"));
    for (const auto& name : names) scratch.write("library/" + name, realModel("numpystl__binary_Cube.stl"));
    const BatchRun run = runBatch(scratch, {"--batch", scratch.path("library")});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.records.size(), names.size()) << run.output;
    const std::string large = scratch.path("cache/thumbnails/large");
    EXPECT_EQ(modeOf(scratch.path("cache/thumbnails")), 0700u);
    EXPECT_EQ(modeOf(large), 0700u);
    // Folders are searched in byte order; a name that is no UTF-8 shows in
    // the record with U+FFFD for its bad bytes, so the paths go by position.
    std::vector<std::string> sorted = names;
    std::sort(sorted.begin(), sorted.end());
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        const nlohmann::ordered_json& record = run.records[i];
        expectRecordShape(record);
        const std::string path = scratch.path("library/" + sorted[i]);
        SCOPED_TRACE(path);
        if (sorted[i].find('\xe9') == std::string::npos) {
            EXPECT_EQ(record["path"], path);
        }
        EXPECT_EQ(record["status"], "done") << record["message"];
        const std::string uri = gioUri(path);
        ASSERT_EQ(uri.rfind("file:///", 0), 0u) << uri;
        const std::string thumbnail = large + "/" + md5Of(uri) + ".png";
        EXPECT_EQ(record["thumbnail"], thumbnail);
        const auto texts = pngTexts(thumbnail);
        EXPECT_EQ(texts.at("Thumb::URI"), uri);
        EXPECT_EQ(texts.at("Thumb::MTime"), std::to_string(mtimeOf(path)));
        EXPECT_EQ(texts.at("Thumb::Size"), std::to_string(fs::file_size(path)));
        EXPECT_EQ(texts.at("Software").rfind("prismet-render ", 0), 0u);
        EXPECT_EQ(modeOf(thumbnail), 0600u);
        prismet::test::RgbaImage image;
        ASSERT_TRUE(prismet::test::readPngRgba(thumbnail, image));
        EXPECT_EQ(image.width, 256);
        EXPECT_EQ(image.height, 256);
    }
    EXPECT_EQ(leftovers(scratch.path("cache")), std::vector<std::string>{});
}

// A second run over the same files draws nothing; a file touched since is
// drawn again, the others stay current, and a file that failed is not tried
// again until it changes.
TEST(BatchCache, SkipsCurrentThumbnailsAndRedoesChangedFiles) {
    const ScratchDir scratch;
    const std::string a = scratch.write("a.stl", realModel("numpystl__binary_Cube.stl"));
    const std::string b = scratch.write("b.3mf", realModel("assimp__box.3mf"));
    const std::string c = scratch.write("c.obj", realModel("trimesh__box.obj"));
    const std::string bad = scratch.write("d.stl", "solid empty\nendsolid empty\n");
    const std::vector<std::string> arguments = {"--batch", a, b, c, bad, "--size", "128"};
    const BatchRun first = runBatch(scratch, arguments);
    ASSERT_EQ(first.records.size(), 4u) << first.errors;
    for (int i = 0; i < 3; ++i) EXPECT_EQ(first.records[i]["status"], "done") << first.records[i];
    EXPECT_EQ(first.records[3]["status"], "failed");
    EXPECT_EQ(first.status, 1);

    const BatchRun second = runBatch(scratch, arguments);
    ASSERT_EQ(second.records.size(), 4u) << second.errors;
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(second.records[i]["status"], "current") << second.records[i];
        EXPECT_EQ(second.records[i]["thumbnail"], first.records[i]["thumbnail"]);
    }
    EXPECT_EQ(second.records[3]["status"], "failed");
    EXPECT_NE(second.records[3]["message"].get<std::string>().find("has not changed"), std::string::npos);

    // Ten seconds on: a whole-second stamp must see it.
    const std::int64_t later = mtimeOf(b) + 10;
    const timespec times[2] = {{later, 0}, {later, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, b.c_str(), times, 0), 0);
    scratch.write("d.stl", realModel("numpystl__ascii_Cube.stl"));
    const timespec badTimes[2] = {{later, 0}, {later, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, bad.c_str(), badTimes, 0), 0);
    const BatchRun third = runBatch(scratch, arguments);
    ASSERT_EQ(third.records.size(), 4u) << third.errors;
    EXPECT_EQ(third.records[0]["status"], "current");
    EXPECT_EQ(third.records[1]["status"], "done");
    EXPECT_EQ(third.records[2]["status"], "current");
    EXPECT_EQ(third.records[3]["status"], "done") << third.records[3];
    EXPECT_EQ(third.status, 0);
    EXPECT_EQ(pngTexts(third.records[1]["thumbnail"]).at("Thumb::MTime"), std::to_string(later));
}

// A 3MF whose one mesh holds `runs` MiB of triangles, deflated as copies of one
// flushed run, and a stored block of noise so that its size does not look
// like a zip bomb's: cheap to make, slow to read and large to hold.
std::string hugeThreeMf(std::uint32_t runs) {
    using namespace prismet::testing;
    const std::string opening = "<?xml version=\"1.0\"?><model xmlns=\"" + kCoreNs +
                                "\"><resources><object id=\"1\" type=\"model\"><mesh><vertices>"
                                "<vertex x=\"0\" y=\"0\" z=\"0\"/><vertex x=\"1\" y=\"0\" z=\"0\"/>"
                                "<vertex x=\"0\" y=\"1\" z=\"0\"/><vertex x=\"0\" y=\"0\" z=\"1\"/>"
                                "</vertices><triangles>";
    std::string block;
    while (block.size() < (1u << 20)) {
        block +=
            "<triangle v1=\"0\" v2=\"1\" v3=\"2\"/><triangle v1=\"0\" v2=\"1\" v3=\"3\"/>"
            "<triangle v1=\"0\" v2=\"2\" v3=\"3\"/><triangle v1=\"1\" v2=\"2\" v3=\"3\"/>";
    }
    const std::string closing =
        "</triangles></mesh></object></resources><build><item objectid=\"1\"/></build></model>";
    const std::string run = deflateRaw(block, Z_FULL_FLUSH);
    std::string data = deflateRaw(opening, Z_FULL_FLUSH);
    auto crc = crc32(0, reinterpret_cast<const Bytef*>(opening.data()), static_cast<uInt>(opening.size()));
    const auto blockCrc =
        crc32(0, reinterpret_cast<const Bytef*>(block.data()), static_cast<uInt>(block.size()));
    data.reserve(data.size() + run.size() * runs + 64);
    for (std::uint32_t i = 0; i < runs; ++i) {
        data += run;
        crc = crc32_combine(crc, blockCrc, static_cast<z_off_t>(block.size()));
    }
    data += deflateRaw(closing);
    crc = crc32(crc, reinterpret_cast<const Bytef*>(closing.data()), static_cast<uInt>(closing.size()));
    const auto stated =
        static_cast<std::uint32_t>(opening.size() + std::uint64_t{runs} * block.size() + closing.size());
    // Its parts may inflate to 64 MiB plus 100 times the package's size.
    std::string noise((runs / 100 + 1) << 20, '\0');
    std::uint32_t state = 7;
    for (char& byte : noise) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    std::string package = zipBytes({{"[Content_Types].xml", kContentTypes},
                                    {"_rels/.rels", relsXml()},
                                    {"3D/3dmodel.model", data, true, true, stated},
                                    {"Metadata/noise.bin", noise, false}});
    // The model part's checksum, which zipBytes leaves 0 for raw data: in the
    // local header (its name 30 bytes in, the checksum 14) and the central one (46 and 16).
    const std::string name = "3D/3dmodel.model";
    const std::size_t local = package.find(name) - 30;
    const std::size_t central = package.find(name, local + 30 + name.size()) - 46;
    for (const std::size_t at : {local + 14, central + 16}) {
        for (int i = 0; i < 4; ++i) package[at + i] = static_cast<char>((crc >> (8 * i)) & 0xFF);
    }
    return package;
}

TEST(BatchLimits, AHostileFileFailsAloneAndTheOthersAreDone) {
    const ScratchDir scratch;
    scratch.write("1.stl", realModel("numpystl__binary_Cube.stl"));
    // 1200 MiB of XML, 36 million triangles: more than 5 s or 2 GiB on any machine.
    scratch.write("2-huge.3mf", hugeThreeMf(1200));
    scratch.write("3.stl", realModel("assimp__Spider_binary.stl"));
    std::string garbage(5000, '\0');
    std::uint32_t state = 12345;
    for (char& byte : garbage) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<char>(state >> 24);
    }
    scratch.write("4-garbage.stl", garbage);
    scratch.write("5.obj", realModel("trimesh__box.obj"));
    const BatchRun run =
        runBatch(scratch, {"--batch", "1.stl", "2-huge.3mf", "3.stl", "4-garbage.stl", "5.obj"});
    EXPECT_EQ(run.status, 1);
    ASSERT_EQ(run.records.size(), 5u) << run.output << run.errors;
    const std::vector<std::string> order = {"1.stl", "2-huge.3mf", "3.stl", "4-garbage.stl", "5.obj"};
    for (std::size_t i = 0; i < order.size(); ++i) {
        expectRecordShape(run.records[i]);
        EXPECT_EQ(run.records[i]["path"], order[i]);
        const bool good = order[i].find('-') == std::string::npos;
        EXPECT_EQ(run.records[i]["status"], good ? "done" : "failed") << run.records[i];
        EXPECT_EQ(run.records[i]["thumbnail"].is_null(), !good);
    }
    const std::string why = run.records[1]["message"];
    EXPECT_TRUE(why.find("time limit") != std::string::npos || why.find("memory") != std::string::npos)
        << why;
    EXPECT_FALSE(run.records[3]["message"].get<std::string>().empty());
    // Each failure is marked, the mark a 1 x 1 PNG stamped like a thumbnail.
    std::size_t marks = 0;
    for (const auto& entry : fs::recursive_directory_iterator(scratch.path("cache/thumbnails/fail"))) {
        if (!entry.is_regular_file()) continue;
        ++marks;
        prismet::test::RgbaImage image;
        ASSERT_TRUE(prismet::test::readPngRgba(entry.path(), image));
        EXPECT_EQ(image.width, 1);
        const auto texts = pngTexts(entry.path());
        EXPECT_EQ(texts.count("Thumb::URI"), 1u);
        EXPECT_EQ(texts.count("Thumb::MTime"), 1u);
        EXPECT_EQ(entry.path().parent_path().filename().string().rfind("prismet-", 0), 0u);
    }
    EXPECT_EQ(marks, 2u);
    EXPECT_EQ(leftovers(scratch.path("cache")), std::vector<std::string>{});
}

// With --output-dir: FILE.png in that folder at any size, the pixels of
// --thumbnail, no cache at all, folders searched down (model files only, in
// name order) and a second file of the same name refused rather than written
// over the first.
TEST(BatchOutputDir, WritesBesideNamesAndTouchesNoCache) {
    const ScratchDir scratch;
    fs::create_directories(scratch.path("models/deeper"));
    fs::create_directories(scratch.path("other"));
    scratch.write("models/b.STL", realModel("numpystl__binary_Cube.stl"));
    scratch.write("models/a.3mf", realModel("assimp__box.3mf"));
    scratch.write("models/deeper/c.obj", realModel("trimesh__box.obj"));
    scratch.write("models/notes.txt", "not a model");
    scratch.write("other/a.3mf", realModel("assimp__box.3mf"));
    const BatchRun run =
        runBatch(scratch, {"--batch", "models", "other", "--output-dir", "out", "--size", "64"});
    ASSERT_EQ(run.records.size(), 4u) << run.output << run.errors;
    const std::vector<std::string> order = {"models/a.3mf", "models/b.STL", "models/deeper/c.obj",
                                            "other/a.3mf"};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(run.records[i]["path"], order[i]);
        EXPECT_EQ(run.records[i]["status"], "done") << run.records[i];
        const std::string png = "out/" + fs::path(order[i]).filename().string() + ".png";
        EXPECT_EQ(run.records[i]["thumbnail"], png);
        prismet::test::RgbaImage image;
        ASSERT_TRUE(prismet::test::readPngRgba(scratch.path(png), image));
        EXPECT_EQ(image.width, 64);
        // The very picture --thumbnail makes of the file.
        const std::string single = scratch.path("single.png");
        const std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && " +
                                    PRISMET_RENDER_EXE + " --thumbnail 64 " + shellQuoted(order[i]) + " " +
                                    shellQuoted(single);
        ASSERT_EQ(std::system(command.c_str()), 0);
        prismet::test::RgbaImage alone;
        ASSERT_TRUE(prismet::test::readPngRgba(single, alone));
        EXPECT_EQ(image.rgba, alone.rgba);
    }
    EXPECT_EQ(run.records[3]["path"], order[3]);
    EXPECT_EQ(run.records[3]["status"], "failed");
    EXPECT_FALSE(fs::exists(scratch.path("cache")));
    EXPECT_EQ(run.status, 1);
}

// "-" reads the paths from stdin, one a line, in that order; a path that is
// missing or a folder fails with its name; the facts are those of --info --json.
TEST(BatchInput, ReadsAListFromStdinAndKeepsItsOrder) {
    const ScratchDir scratch;
    scratch.write("x.stl", realModel("assimp__Spider_binary.stl"));
    scratch.write("y.3mf", realModel("assimp__box.3mf"));
    fs::create_directory(scratch.path("folder"));
    const BatchRun run =
        runBatch(scratch, {"--batch", "-", "--output-dir", "out"}, "y.3mf\nmissing.stl\nx.stl\r\n\ny.3mf\n");
    ASSERT_EQ(run.records.size(), 4u) << run.output << run.errors;
    EXPECT_EQ(run.records[0]["path"], "y.3mf");
    EXPECT_EQ(run.records[0]["status"], "done");
    EXPECT_EQ(run.records[1]["path"], "missing.stl");
    EXPECT_EQ(run.records[1]["status"], "failed");
    EXPECT_NE(run.records[1]["message"].get<std::string>().find("missing.stl"), std::string::npos);
    EXPECT_EQ(run.records[2]["path"], "x.stl");
    EXPECT_EQ(run.records[2]["status"], "done");
    EXPECT_EQ(run.records[3]["status"], "failed");  // the same name again

    const std::string infoFile = scratch.path("info.json");
    const std::string command = "cd " + shellQuoted(scratch.dir().string()) + " && " + PRISMET_RENDER_EXE +
                                " --info --json x.stl y.3mf > " + shellQuoted(infoFile);
    ASSERT_EQ(std::system(command.c_str()), 0);
    const auto info = nlohmann::ordered_json::parse(prismet::testing::readBytes(infoFile));
    EXPECT_EQ(run.records[2]["facts"], info[0]);
    EXPECT_EQ(run.records[0]["facts"], info[1]);
}

struct RefusalCase {
    const char* name;
    std::vector<std::string> arguments;
    const char* says;
    friend void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }
};

class BatchRefusal : public ::testing::TestWithParam<RefusalCase> {};

// Bad options: status 2, a message that says what is allowed, nothing made.
TEST_P(BatchRefusal, SaysWhyAndMakesNothing) {
    const RefusalCase c = GetParam();
    const ScratchDir scratch;
    scratch.write("m.stl", realModel("numpystl__binary_Cube.stl"));
    std::vector<std::string> arguments = {"--batch", "m.stl"};
    arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
    const BatchRun run = runBatch(scratch, arguments);
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.errors.find(c.says), std::string::npos) << run.errors;
    EXPECT_TRUE(run.output.empty());
    EXPECT_FALSE(fs::exists(scratch.path("cache")));
}

INSTANTIATE_TEST_SUITE_P(
    Options, BatchRefusal,
    ::testing::Values(RefusalCase{"cache_size", {"--size", "100"}, "128, 256, 512 or 1024"},
                      RefusalCase{"size_word", {"--size", "large"}, "one whole number"},
                      RefusalCase{"output_size", {"--size", "1025", "--output-dir", "out"}, "from 1 to 1024"},
                      RefusalCase{"samples", {"--antialias", "9"}, "antialias"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
