// One open per load: the format check and every reader read the file as it
// was when the source was opened, even once another file replaced it.
#include "readers/model_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "readers/ascii_stl_weld.h"
#include "readers/read_model.h"
#include "tests/readers/binary_stl_fixture.h"
#include "tests/readers/three_mf_fixture.h"
#include "tests/support/scratch_dir.h"

namespace prismet {
namespace {

using testing::cubeFacets;
using testing::item;
using testing::meshObject;
using testing::modelXml;
using testing::packageBytes;
using testing::ScratchDir;
using testing::stlBytes;

std::string asciiFacets(int count) {
    std::string text = "solid s\n";
    for (int i = 0; i < count; ++i) {
        const std::string x = std::to_string(i);
        text += "facet normal 0 0 1\nouter loop\nvertex " + x + " 0 0\nvertex " + x + " 1 0\nvertex " + x +
                " 0 1\nendloop\nendfacet\n";
    }
    return text + "endsolid s\n";
}

std::string utf16Le(const std::string& text) {
    std::string out = "\xFF\xFE";
    for (const char c : text) {
        out += c;
        out += '\0';
    }
    return out;
}

const std::string kList = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 0 1 2\nf 0 1 3\n";  // 2 facets, 0-based
const std::string kWavefront = "v 0 0 0\nv 1 0 0\nv 0 1 0\nv 0 0 1\nf 1 2 3\nf 1 2 4\nf 1 3 4\n";  // 3

// A file, the format it is read as, and what replaces it once its source is open.
struct SourceCase {
    const char* label;
    const char* name;
    std::string first;
    ModelFormat format;
    int facets;
    std::string replacement;
};

class ModelSourceTest : public ::testing::TestWithParam<SourceCase> {
protected:
    // Moves a file with `bytes` over `path`, as a save by another program does.
    void replace(const std::string& path, const std::string& bytes) const {
        const std::string aside = scratch.write("replacement", bytes);
        std::filesystem::rename(aside, path);
    }

    ScratchDir scratch;
};

TEST_P(ModelSourceTest, readsTheFileAsItWasWhenOpened) {
    const SourceCase& c = GetParam();
    const std::string path = scratch.write(c.name, c.first);
    const ModelSource source(path);
    replace(path, c.replacement);

    EXPECT_EQ(modelFormatOf(source), c.format);
    Solid solid;
    Solid support;
    const LoadResult result = readModel(source, &solid, &support);
    EXPECT_EQ(result.status, LoadStatus::ok) << (result.problem ? result.problem->text : "");
    EXPECT_EQ(solid.facetCount, c.facets);
    EXPECT_EQ(solid.sourcePath, path);
    // Opened again by name, the file is the replacement: a reader that
    // reopened the path would have read that.
    const ModelSource now(path);
    Solid again;
    const bool asBefore = modelFormatOf(now) == c.format &&
                          readModel(now, &again, nullptr).status == LoadStatus::ok &&
                          again.facetCount == c.facets;
    EXPECT_FALSE(asBefore);
}

const std::string kCube = stlBytes(cubeFacets());
const std::string kPackage = packageBytes(modelXml(meshObject(1), item(1)));

INSTANTIATE_TEST_SUITE_P(
    EachFormat, ModelSourceTest,
    ::testing::Values(SourceCase{"binary", "cube.stl", kCube, ModelFormat::binary, 12, asciiFacets(1)},
                      SourceCase{"ascii", "text.stl", asciiFacets(2), ModelFormat::ascii, 2, kCube},
                      SourceCase{"list", "list.obj", kList, ModelFormat::text, 2, kWavefront},
                      SourceCase{"wavefront", "wave.obj", kWavefront, ModelFormat::wavefront, 3, kList},
                      SourceCase{"wavefrontUtf16", "wide.obj", utf16Le(kWavefront), ModelFormat::wavefront, 3,
                                 kList},
                      SourceCase{"threeMf", "part.3mf", kPackage, ModelFormat::threeMf, 4, "not a zip"}),
    [](const ::testing::TestParamInfo<SourceCase>& row) { return std::string(row.param.label); });

// A long text is parsed in two halves on two threads; both read the one open
// file, each at its own place in it.
TEST_F(ModelSourceTest, bothHalvesOfASplitTextReadTheOpenFile) {
    const std::string text = asciiFacets(40);
    Solid reference;
    ASSERT_EQ(weldAsciiStl(scratch.write("reference.stl", text), reference).status, LoadStatus::ok);

    const std::string path = scratch.write("long.stl", text);
    const ModelSource source(path);
    // The same layout with other corners: a half that reopened the path
    // would splice those in.
    std::string moved = text;
    std::replace(moved.begin(), moved.end(), '1', '2');
    replace(path, moved);

    Solid split;
    ASSERT_EQ(weldAsciiStl(source, split, 256).status, LoadStatus::ok);
    ASSERT_EQ(split.facetCount, reference.facetCount);
    ASSERT_EQ(split.vertexCount, reference.vertexCount);
    EXPECT_EQ(0, std::memcmp(split.vertices.get(), reference.vertices.get(),
                             sizeof(Vec3f) * static_cast<std::size_t>(reference.vertexCount)));
}

// Streams over one source keep their own places.
TEST_F(ModelSourceTest, streamsReadSideBySide) {
    const ModelSource source(scratch.write("digits", "0123456789"));
    ASSERT_TRUE(source.isOpen());
    EXPECT_EQ(source.size(), 10U);
    const CFile a = source.stream();
    const CFile b = source.stream();
    ASSERT_TRUE(a && b);
    char got[4]{};
    ASSERT_EQ(std::fread(got, 1, 3, a.get()), 3U);
    EXPECT_EQ(std::string(got), "012");
    ASSERT_EQ(std::fseek(b.get(), -2, SEEK_END), 0);
    ASSERT_EQ(std::fread(got, 1, 3, b.get()), 2U);
    EXPECT_EQ(std::string(got, 2), "89");
    ASSERT_EQ(std::fread(got, 1, 3, a.get()), 3U);
    EXPECT_EQ(std::string(got), "345");
    EXPECT_EQ(source.readAt(got, 3, 10), 0U);
}

TEST_F(ModelSourceTest, aFailedOpenKeepsItsCause) {
    const ModelSource source(scratch.path("missing.stl"));
    EXPECT_FALSE(source.isOpen());
    EXPECT_EQ(source.openError(), ENOENT);
    EXPECT_FALSE(source.stream());
    EXPECT_FALSE(source.sharedStream());
}

}  // namespace
}  // namespace prismet
