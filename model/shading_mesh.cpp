// Building the shading vertices: area-weighted normals within the crease angle.
#include "model/shading_mesh.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>
#include <numeric>

#include "model/normal_table.h"

namespace prismet {

namespace {

using Sum = std::array<double, 3>;

// Twice the facet's area along its normal, and its length (0 for a facet
// without area or with a non-finite corner).
struct FacetCross {
    Sum n;
    double length;
};

double dot(const Sum& a, const Sum& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

std::uint32_t canonicalBits(float v) {
    std::uint32_t bits = 0;
    std::memcpy(&bits, &v, sizeof bits);
    return (bits << 1) == 0 ? 0 : bits;  // -0 as +0
}

// The position class of every vertex: vertices with equal coordinates share
// one, numbered in the order of each class's lowest vertex.
std::vector<std::uint32_t> positionClasses(const Solid& solid, std::uint32_t& classCount) {
    const auto count = static_cast<std::uint32_t>(solid.vertexCount);
    // x and y bits, then z bits and the vertex: compared as two words.
    struct Key {
        std::uint64_t xy;
        std::uint64_t zVertex;
        bool operator<(const Key& o) const { return xy != o.xy ? xy < o.xy : zVertex < o.zVertex; }
        bool samePlace(const Key& o) const { return xy == o.xy && (zVertex >> 32) == (o.zVertex >> 32); }
    };
    std::vector<Key> keys(count);
    for (std::uint32_t v = 0; v < count; ++v) {
        const Vec3f& p = solid.vertices[v];
        keys[v] = {std::uint64_t{canonicalBits(p[0])} << 32 | canonicalBits(p[1]),
                   std::uint64_t{canonicalBits(p[2])} << 32 | v};
    }
    // A total order: the sort's own arrangement of equal keys never shows.
    std::sort(keys.begin(), keys.end());
    const auto vertexAt = [&](std::uint32_t i) { return static_cast<std::uint32_t>(keys[i].zVertex); };
    std::vector<std::uint32_t> lowest(count);
    for (std::uint32_t i = 0; i < count; ++i) {
        const bool first = i == 0 || !keys[i].samePlace(keys[i - 1]);
        lowest[vertexAt(i)] = first ? vertexAt(i) : lowest[vertexAt(i - 1)];
    }
    std::vector<std::uint32_t> classes(count);
    classCount = 0;
    for (std::uint32_t v = 0; v < count; ++v) classes[v] = lowest[v] == v ? classCount++ : classes[lowest[v]];
    return classes;
}

std::vector<FacetCross> facetCrosses(const Solid& solid) {
    std::vector<FacetCross> crosses(static_cast<std::size_t>(solid.facetCount));
    for (int f = 0; f < solid.facetCount; ++f) {
        const Facet& facet = solid.facets[f];
        const Vec3f& a = solid.vertices[vertexOf(facet.corner[0])];
        const Vec3f& b = solid.vertices[vertexOf(facet.corner[1])];
        const Vec3f& c = solid.vertices[vertexOf(facet.corner[2])];
        Sum e1{};
        Sum e2{};
        for (int i = 0; i < 3; ++i) {
            e1[i] = static_cast<double>(b[i]) - a[i];
            e2[i] = static_cast<double>(c[i]) - a[i];
        }
        const Sum n{e1[1] * e2[2] - e1[2] * e2[1], e1[2] * e2[0] - e1[0] * e2[2],
                    e1[0] * e2[1] - e1[1] * e2[0]};
        const double length = std::sqrt(dot(n, n));
        crosses[static_cast<std::size_t>(f)] =
            length > 0.0 && std::isfinite(length) ? FacetCross{n, length} : FacetCross{{0, 0, 0}, 0.0};
    }
    return crosses;
}

// The corners (3 f + k) of every position class, in facet order.
struct CornerLists {
    std::vector<std::uint32_t> start;  // classCount + 1
    std::vector<std::uint32_t> corners;
};

CornerLists cornerLists(const Solid& solid, const std::vector<std::uint32_t>& classes,
                        std::uint32_t classCount) {
    CornerLists lists;
    lists.start.assign(static_cast<std::size_t>(classCount) + 1, 0);
    const auto cornerCount = static_cast<std::uint32_t>(solid.facetCount) * 3;
    for (std::uint32_t c = 0; c < cornerCount; ++c) {
        ++lists.start[classes[vertexOf(solid.facets[c / 3].corner[c % 3])] + 1];
    }
    std::partial_sum(lists.start.begin(), lists.start.end(), lists.start.begin());
    lists.corners.resize(cornerCount);
    std::vector<std::uint32_t> next(lists.start.begin(), lists.start.end() - 1);
    for (std::uint32_t c = 0; c < cornerCount; ++c) {
        lists.corners[next[classes[vertexOf(solid.facets[c / 3].corner[c % 3])]]++] = c;
    }
    return lists;
}

bool withinCrease(const FacetCross& a, const FacetCross& b) {
    return dot(a.n, b.n) >= kCreaseCosine * (a.length * b.length);
}

// The unit normal of a sum, or the facet's table direction when it vanishes.
Vec3f unitOr(const Sum& s, const Facet& facet) {
    const double length = std::sqrt(dot(s, s));
    if (length > 0.0 && std::isfinite(length)) {
        return {static_cast<float>(s[0] / length), static_cast<float>(s[1] / length),
                static_cast<float>(s[2] / length)};
    }
    Vec3f d{};
    direction(facet.normalIndex, d);
    return d;
}

void add(Sum& s, const FacetCross& c) {
    for (int i = 0; i < 3; ++i) s[i] += c.n[i];
}

// The normal of each corner of one class, into `normals` (one per corner).
void classNormals(const Solid& solid, const std::vector<FacetCross>& crosses, const std::uint32_t* corners,
                  std::size_t count, std::vector<Vec3f>& normals) {
    normals.resize(count);
    const auto crossOf = [&](std::size_t i) -> const FacetCross& { return crosses[corners[i] / 3]; };
    const auto facetOf = [&](std::size_t i) -> const Facet& { return solid.facets[corners[i] / 3]; };
    if (count <= static_cast<std::size_t>(kExactValence)) {
        for (std::size_t i = 0; i < count; ++i) {
            const FacetCross& own = crossOf(i);
            Sum s{0, 0, 0};
            if (own.length > 0.0) {
                for (std::size_t j = 0; j < count; ++j) {
                    const FacetCross& other = crossOf(j);
                    if (other.length > 0.0 && withinCrease(own, other)) add(s, other);
                }
            }
            normals[i] = unitOr(s, facetOf(i));
        }
        return;
    }
    // Groups led by their first facet; each corner joins the first group
    // whose leader lies within the crease of its facet.
    std::vector<std::size_t> leaders;
    std::vector<Sum> sums;
    std::vector<std::size_t> groupOf(count, count);
    for (std::size_t i = 0; i < count; ++i) {
        const FacetCross& own = crossOf(i);
        if (!(own.length > 0.0)) continue;
        std::size_t g = 0;
        while (g < leaders.size() && !withinCrease(crossOf(leaders[g]), own)) ++g;
        if (g == leaders.size()) {
            leaders.push_back(i);
            sums.push_back({0, 0, 0});
        }
        add(sums[g], own);
        groupOf[i] = g;
    }
    for (std::size_t i = 0; i < count; ++i) {
        normals[i] = unitOr(groupOf[i] < count ? sums[groupOf[i]] : Sum{0, 0, 0}, facetOf(i));
    }
}

bool sameBits(const Vec3f& a, const Vec3f& b) {
    for (int i = 0; i < 3; ++i) {
        if (std::bit_cast<std::uint32_t>(a[i]) != std::bit_cast<std::uint32_t>(b[i])) return false;
    }
    return true;
}

// One shading vertex per vertex and distinct normal of a class, numbered in
// the order of their first corners; each corner gets its shading vertex.
// Among the few shading vertices of a class a search is quickest.
template <typename VertexAt>
void addShadingVertices(ShadingMesh& mesh, const std::uint32_t* corners, std::size_t count,
                        const std::vector<Vec3f>& normals, VertexAt vertexAt) {
    const auto first = static_cast<std::uint32_t>(mesh.vertex.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::uint32_t v = vertexAt(i);
        auto s = first;
        const auto end = static_cast<std::uint32_t>(mesh.vertex.size());
        while (s < end && !(mesh.vertex[s] == v && sameBits(mesh.normal[s], normals[i]))) ++s;
        if (s == end) {
            mesh.vertex.push_back(v);
            mesh.normal.push_back(normals[i]);
        }
        mesh.corner[corners[i]] = s;
    }
}

// The same numbering for a class of many corners, through a sort by vertex,
// normal and corner.
template <typename VertexAt>
void addShadingVerticesSorted(ShadingMesh& mesh, const std::uint32_t* corners, std::size_t count,
                              const std::vector<Vec3f>& normals, VertexAt vertexAt,
                              std::vector<std::uint32_t>& order) {
    const auto key = [&](std::uint32_t i) {
        std::array<std::uint32_t, 5> k{vertexAt(i), 0, 0, 0, i};
        std::memcpy(&k[1], normals[i].data(), sizeof(Vec3f));
        return k;
    };
    order.resize(count);
    std::iota(order.begin(), order.end(), 0u);
    std::sort(order.begin(), order.end(), [&](std::uint32_t a, std::uint32_t b) { return key(a) < key(b); });
    // Each run of equal vertex and normal is led by its first corner: the
    // leaders in corner order get the new numbers.
    std::vector<std::uint32_t> leaderOf(count);
    std::vector<std::uint32_t> leaders;
    for (std::size_t r = 0; r < count; ++r) {
        const std::uint32_t i = order[r];
        const bool leads =
            r == 0 || vertexAt(order[r - 1]) != vertexAt(i) || !sameBits(normals[order[r - 1]], normals[i]);
        leaderOf[i] = leads ? i : leaderOf[order[r - 1]];
        if (leads) leaders.push_back(i);
    }
    std::sort(leaders.begin(), leaders.end());
    std::vector<std::uint32_t> numberOf(count);
    for (const std::uint32_t i : leaders) {
        numberOf[i] = static_cast<std::uint32_t>(mesh.vertex.size());
        mesh.vertex.push_back(vertexAt(i));
        mesh.normal.push_back(normals[i]);
    }
    for (std::size_t i = 0; i < count; ++i) mesh.corner[corners[i]] = numberOf[leaderOf[i]];
}

}  // namespace

ShadingMesh buildShadingMesh(const Solid& solid) {
    ShadingMesh mesh;
    if (solid.vertexCount <= 0 || solid.facetCount <= 0 || !solid.vertices || !solid.facets) return mesh;
    std::uint32_t classCount = 0;
    const std::vector<std::uint32_t> classes = positionClasses(solid, classCount);
    const std::vector<FacetCross> crosses = facetCrosses(solid);
    const CornerLists lists = cornerLists(solid, classes, classCount);

    mesh.corner.resize(lists.corners.size());
    mesh.vertex.reserve(static_cast<std::size_t>(solid.vertexCount));
    mesh.normal.reserve(static_cast<std::size_t>(solid.vertexCount));
    std::vector<Vec3f> normals;
    std::vector<std::uint32_t> order;
    for (std::uint32_t k = 0; k < classCount; ++k) {
        const std::uint32_t* corners = lists.corners.data() + lists.start[k];
        const std::size_t count = lists.start[k + 1] - lists.start[k];
        classNormals(solid, crosses, corners, count, normals);
        const auto vertexAt = [&](std::size_t i) {
            return vertexOf(solid.facets[corners[i] / 3].corner[corners[i] % 3]);
        };
        if (count <= static_cast<std::size_t>(kExactValence)) {
            addShadingVertices(mesh, corners, count, normals, vertexAt);
        } else {
            addShadingVerticesSorted(mesh, corners, count, normals, vertexAt, order);
        }
    }
    return mesh;
}

}  // namespace prismet
