// Small binary STL files made in code, in a temporary directory of their own,
// for the reader and weld tests.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "readers/stl_read.h"
#include "tests/readers/load_problem_print.h"

namespace prismet::testing {

inline StlFacetRecord facetOf(const Vec3f& a, const Vec3f& b, const Vec3f& c, const Vec3f& normal = {}) {
    StlFacetRecord r{};
    std::memcpy(r.normal, normal.data(), sizeof r.normal);
    std::memcpy(r.vertex[0], a.data(), sizeof r.vertex[0]);
    std::memcpy(r.vertex[1], b.data(), sizeof r.vertex[1]);
    std::memcpy(r.vertex[2], c.data(), sizeof r.vertex[2]);
    return r;
}

inline Vec3f cornerOf(const StlFacetRecord& r, int k) {
    Vec3f v;
    std::memcpy(v.data(), r.vertex[k], sizeof v);
    return v;
}

inline Vec3f normalOf(const StlFacetRecord& r) {
    Vec3f v;
    std::memcpy(v.data(), r.normal, sizeof v);
    return v;
}

// The 12 facets of the unit cube, counter-clockwise seen from outside.
inline std::vector<StlFacetRecord> cubeFacets() {
    const auto p = [](int i) { return Vec3f{float(i & 1), float((i >> 1) & 1), float((i >> 2) & 1)}; };
    const int quads[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                             {2, 6, 7, 3}, {0, 4, 6, 2}, {1, 3, 7, 5}};
    std::vector<StlFacetRecord> facets;
    for (const auto& q : quads) {
        facets.push_back(facetOf(p(q[0]), p(q[1]), p(q[2])));
        facets.push_back(facetOf(p(q[0]), p(q[2]), p(q[3])));
    }
    return facets;
}

// The bytes of a binary STL file: header, the given count, the records.
inline std::string stlBytes(const std::vector<StlFacetRecord>& records, std::int32_t count,
                            const std::string& header = "prismet test") {
    std::string bytes(kStlHeaderSize, '\0');
    std::memcpy(bytes.data(), header.data(), std::min<std::size_t>(header.size(), kStlHeaderSize));
    const auto u = static_cast<std::uint32_t>(count);
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<char>((u >> (8 * i)) & 0xFF));
    bytes.append(reinterpret_cast<const char*>(records.data()), records.size() * sizeof(StlFacetRecord));
    return bytes;
}

inline std::string stlBytes(const std::vector<StlFacetRecord>& records) {
    return stlBytes(records, static_cast<std::int32_t>(records.size()));
}

// A fresh temporary directory per test.
class BinaryStlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "prismet-stl-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    std::string write(const std::string& name, const std::string& bytes) const {
        const std::string path = (dir_ / name).string();
        std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return path;
    }

    std::filesystem::path dir_;
};

// Every corner index of the Solid addresses one of its vertices, and the
// corners of facet i lie where the records put them.
inline void expectFacetsMatchRecords(const Solid& solid, const std::vector<StlFacetRecord>& records) {
    ASSERT_EQ(solid.facetCount, static_cast<int>(records.size()));
    for (int i = 0; i < solid.facetCount; ++i) {
        for (int k = 0; k < 3; ++k) {
            const std::uint32_t v = solid.facets[i].corner[k];
            ASSERT_LT(v, static_cast<std::uint32_t>(solid.vertexCount));
            const Vec3f want = cornerOf(records[i], k);
            for (int a = 0; a < 3; ++a) {
                if (want[a] != want[a]) {
                    EXPECT_NE(solid.vertices[v][a], solid.vertices[v][a]) << "facet " << i << " corner " << k;
                } else {
                    EXPECT_EQ(solid.vertices[v][a], want[a]) << "facet " << i << " corner " << k;
                }
            }
        }
    }
}

}  // namespace prismet::testing
