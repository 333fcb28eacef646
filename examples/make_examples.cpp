// Writes the sample models of examples/: a binary torus, a binary support
// structure of pillars under it, and a small .OBJ pyramid.
// Usage: make_examples OUTPUT_DIR
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <numbers>
#include <string>
#include <vector>

namespace {

// Builds closed triangle meshes in memory and writes them as binary STL, plus a pyramid as fixed
// .OBJ text. The torus and pillar builders return plain lists of three-cornered faces and pass
// each face through addQuad, so a face's winding is settled by the order in which its four corners
// are given. The STL writer takes such a list as it stands; nothing is shared between the models.
struct Triangle {
    float v[3][3];
};

// A file takes 84 + 50 * tris.size() bytes: the 80-byte header, a 4-byte count, then 12 + 36 + 2
// bytes per facet. The torus from main has 96 * 48 * 2 = 9216 facets, so 460884 bytes.
void writeBinaryStl(const std::string& path, const char* name, const std::vector<Triangle>& tris) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (f == nullptr) {
        std::perror(path.c_str());
        return;
    }
    char header[80] = {};
    std::snprintf(header, sizeof header, "%s, written by make_examples", name);
    std::fwrite(header, 1, sizeof header, f);
    const auto count = static_cast<std::uint32_t>(tris.size());
    std::fwrite(&count, 4, 1, f);
    for (const auto& t : tris) {
        const float normal[3] = {0, 0, 0};  // readers recompute normals
        const std::uint16_t attribute = 0;
        std::fwrite(normal, 4, 3, f);
        std::fwrite(t.v, 4, 9, f);
        std::fwrite(&attribute, 2, 1, f);
    }
    std::fclose(f);
}

// Quad a b c d counter-clockwise seen from outside, as two triangles.
void addQuad(std::vector<Triangle>& out, const float* a, const float* b, const float* c, const float* d) {
    Triangle t1;
    Triangle t2;
    // Both triangles start at a and share the diagonal a-c, each keeping the quad's turning
    // direction; 12 bytes are the three floats of a corner.
    std::memcpy(t1.v[0], a, 12);
    std::memcpy(t1.v[1], b, 12);
    std::memcpy(t1.v[2], c, 12);
    std::memcpy(t2.v[0], a, 12);
    std::memcpy(t2.v[1], c, 12);
    std::memcpy(t2.v[2], d, 12);
    out.push_back(t1);
    out.push_back(t2);
}

std::vector<Triangle> torus(float major, float minor, float height, int rings, int sides) {
    std::vector<Triangle> out;
    auto point = [&](int i, int j, float* p) {
        const double u = 2 * std::numbers::pi * i / rings;
        const double v = 2 * std::numbers::pi * j / sides;
        const double r = major + minor * std::cos(v);
        p[0] = static_cast<float>(r * std::cos(u));
        p[1] = static_cast<float>(r * std::sin(u));
        p[2] = static_cast<float>(height + minor * std::sin(v));
    };
    for (int i = 0; i < rings; ++i) {
        for (int j = 0; j < sides; ++j) {
            float a[3], b[3], c[3], d[3];
            point(i, j, a);
            // Stepping i first and j second makes the quad counter-clockwise from outside: at u =
            // v = 0, i moves towards +y and j towards +z, whose cross product is +x, away from the
            // tube.
            point(i + 1, j, b);
            point(i + 1, j + 1, c);
            point(i, j + 1, d);
            addQuad(out, a, b, c, d);
        }
    }
    return out;
}

// Square pillars from z = 0 up to just under the torus.
std::vector<Triangle> pillars(float radius, float top, int count, float half) {
    std::vector<Triangle> out;
    for (int k = 0; k < count; ++k) {
        const double u = 2 * std::numbers::pi * k / count;
        const auto cx = static_cast<float>(radius * std::cos(u));
        const auto cy = static_cast<float>(radius * std::sin(u));
        const float x0 = cx - half, x1 = cx + half, y0 = cy - half, y1 = cy + half;
        // Corners 0 to 3 go counter-clockwise seen from above, and corner n + 4 lies straight over
        // corner n. The sides stay parallel to the axes whatever the angle u.
        const float p[8][3] = {{x0, y0, 0},   {x1, y0, 0},   {x1, y1, 0},   {x0, y1, 0},
                               {x0, y0, top}, {x1, y0, top}, {x1, y1, top}, {x0, y1, top}};
        // The bottom is seen from below, so its corners run in reverse order.
        addQuad(out, p[0], p[3], p[2], p[1]);  // bottom
        addQuad(out, p[4], p[5], p[6], p[7]);  // top
        addQuad(out, p[0], p[1], p[5], p[4]);
        addQuad(out, p[1], p[2], p[6], p[5]);
        addQuad(out, p[2], p[3], p[7], p[6]);
        addQuad(out, p[3], p[0], p[4], p[7]);
    }
    return out;
}

void writePyramid(const std::string& path) {
    std::FILE* f = std::fopen(path.c_str(), "w");
    if (f == nullptr) {
        std::perror(path.c_str());
        return;
    }
    // Faces use 0 to 4 for the five vertices, where .OBJ files commonly count from 1.
    std::fputs(
        "# pyramid: a square base and four sides, indices counted from 0\n"
        "v 0 0 0\nv 10 0 0\nv 10 10 0\nv 0 10 0\nv 5 5 8\n"
        "f 0 2 1\nf 0 3 2\nf 0 1 4\nf 1 2 4\nf 2 3 4\nf 3 0 4\n",
        f);
    std::fclose(f);
}

}  // namespace

int main(int argc, char** argv) {
    // The directory must already exist, as fopen creates none.
    const std::string dir = argc > 1 ? argv[1] : ".";
    writeBinaryStl(dir + "/torus.stl", "torus", torus(30, 10, 15, 96, 48));
    writeBinaryStl(dir + "/torus_support.stl", "torus support", pillars(30, 5.5f, 8, 1.5f));
    writePyramid(dir + "/pyramid.obj");
    return 0;
}
