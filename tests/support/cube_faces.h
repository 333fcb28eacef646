// The unit cube's faces as tests/support/mesh_builder.h winds them, with
// their outward normals, and whether a frame shows each face from outside.
#pragma once

#include <array>

#include "model/vec3d.h"
#include "render/screen_transform.h"
#include "scene/pixel_ray.h"

namespace prismet::test {

struct CubeFace {
    std::array<int, 4> corners;  // vertex i is (i & 1, (i >> 1) & 1, i >> 2), in winding order
    Vec3d normal;
};

inline constexpr std::array<CubeFace, 6> kCubeFaces{{{{0, 2, 3, 1}, {0, 0, -1}},
                                                     {{4, 5, 7, 6}, {0, 0, 1}},
                                                     {{0, 1, 5, 4}, {0, -1, 0}},
                                                     {{2, 6, 7, 3}, {0, 1, 0}},
                                                     {{0, 4, 6, 2}, {-1, 0, 0}},
                                                     {{1, 3, 7, 5}, {1, 0, 0}}}};

inline Vec3d cubeCorner(int i) { return {double(i & 1), double((i >> 1) & 1), double(i >> 2)}; }

inline Vec3d faceCentre(const CubeFace& face) {
    Vec3d c{};
    for (int i : face.corners) {
        for (std::size_t a = 0; a < 3; ++a) c[a] += cubeCorner(i)[a] / 4;
    }
    return c;
}

// Seen from outside: a step out along the normal comes nearer the viewer.
inline bool faceShown(const ScreenTransform& t, int sampleFactor, const CubeFace& face) {
    const Vec3d c = faceCentre(face);
    const Vec3d out{c[0] + face.normal[0], c[1] + face.normal[1], c[2] + face.normal[2]};
    return pictureOfPoint(t, sampleFactor, out).depth > pictureOfPoint(t, sampleFactor, c).depth;
}

// The whole picture pixel `steps` pixels from corner `corner` towards the
// face's centre: on the face, in the triangle that holds the corner.
inline std::array<int, 2> pixelInside(const ScreenTransform& t, int sampleFactor, const CubeFace& face,
                                      int corner, double steps) {
    const PicturePoint a = pictureOfPoint(t, sampleFactor, cubeCorner(corner));
    const PicturePoint c = pictureOfPoint(t, sampleFactor, faceCentre(face));
    const double dx = c.x - a.x;
    const double dy = c.y - a.y;
    const double length = std::hypot(dx, dy);
    return {static_cast<int>(std::lround(a.x + dx / length * steps)),
            static_cast<int>(std::lround(a.y + dy / length * steps))};
}

}  // namespace prismet::test
