// Turning normals into view space.
#include "render/screen_transform.h"

namespace prismet {

// Single precision throughout: every product and sum is rounded to float, as
// the shading of the table directions and the drawer's edges expect.
RotatedNormal rotateNormal(const ViewRotation& r, const Vec3f& n) {
    const float x = n[0], y = n[1], z = n[2];
    const float t = y * r.sinX + z * r.cosX;  // z after the x rotation
    const float u = y * r.cosX - z * r.sinX;  // y after the x rotation
    const float zr = t * r.cosY - x * r.sinY;
    const float v = x * r.cosY + t * r.sinY;  // x after the y rotation
    const float xr = v * r.cosZ - u * r.sinZ;
    const float yr = v * r.sinZ + u * r.cosZ;
    return {{xr, yr, zr}, zr > 0.0f};
}

}  // namespace prismet
