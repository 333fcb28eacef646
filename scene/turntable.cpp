// Spinning the view about the model's up axis and decomposing the rotation
// back into the view angles.
#include "scene/turntable.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "scene/matrix.h"
#include "scene/view_transform.h"

namespace prismet {

namespace {

// Rotation angles in radians in the frame's order: x (tilt), y (turn), z (roll).
using Angles = std::array<double, 3>;

// Below this |cos| of the turn, the tilt and roll axes coincide.
constexpr double kLockedCosine = 1e-9;

Angles radiansOf(const ViewAngles& a) {
    return {(a.tiltAngle - 180.0) * kDegree, (a.turnAngle - 180.0) * kDegree, a.rollAngle * kDegree};
}

// The difference x - y taken into (-pi, pi].
double wrapped(double x, double y) {
    double d = std::remainder(x - y, 2.0 * std::numbers::pi);
    if (d <= -std::numbers::pi) d += 2.0 * std::numbers::pi;
    return d;
}

double distance(const Angles& a, const Angles& b) {
    double sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += std::fabs(wrapped(a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]));
    return sum;
}

// The angles (x, y, z) with Rx(x) Ry(y) Rz(z) = m nearest `near`. m's rows
// are (cy cz, cy sz, -sy), (sx sy cz - cx sz, sx sy sz + cx cz, sx cy),
// (cx sy cz + sx sz, cx sy sz - sx cz, cx cy).
Angles decompose(const Mat4d& m, const Angles& near) {
    const double sy = std::clamp(-m[0][2], -1.0, 1.0);
    const double y = std::asin(sy);
    if (std::cos(y) < kLockedCosine) {
        // Only x - z (or x + z) is fixed: keep the roll and solve the tilt.
        const double z = near[2];
        const double cz = std::cos(z);
        const double sz = std::sin(z);
        const double x = std::atan2((m[1][0] * cz + m[1][1] * sz) * sy, m[1][1] * cz - m[1][0] * sz);
        return {x, y, z};
    }
    const Angles first{std::atan2(m[1][2], m[2][2]), y, std::atan2(m[0][1], m[0][0])};
    const Angles second{first[0] + std::numbers::pi, std::numbers::pi - y, first[2] + std::numbers::pi};
    return distance(first, near) <= distance(second, near) ? first : second;
}

// The whole degree of `radians` nearest the start angle's own turn (so 360
// stays 360 and 0 stays 0), kept within 0..360.
std::uint16_t wholeDegrees(double radians, double startRadians, double startDegrees) {
    const double degrees = startDegrees + wrapped(radians, startRadians) / kDegree;
    long whole = std::lround(degrees);
    if (whole < 0) whole += 360;
    if (whole > 360) whole -= 360;
    return static_cast<std::uint16_t>(whole);
}

}  // namespace

ViewAngles turntableAngles(const ViewAngles& from, double spinDegrees, double tiltDegrees, UpAxis up) {
    if (spinDegrees == 0 && tiltDegrees == 0) return from;
    const Angles start = radiansOf(from);
    // Row vectors: the spin about the model's up axis comes first, the tilt
    // about the window's x axis after the view's own rotation. With y up the
    // spin is the z spin seen through the quarter turn that takes +y onto +z,
    // which is a turn about y by the same angle.
    const double spin = spinDegrees * kDegree;
    Mat4d m = up == UpAxis::y ? matRotateY(spin) : matRotateZ(spin);
    m = matMultiply(m, matRotateX(start[0]));
    m = matMultiply(m, matRotateY(start[1]));
    m = matMultiply(m, matRotateZ(start[2]));
    m = matMultiply(m, matRotateX(tiltDegrees * kDegree));
    const Angles turned = decompose(m, start);

    ViewAngles to = from;
    to.tiltAngle = wholeDegrees(turned[0], start[0], from.tiltAngle);
    to.turnAngle = wholeDegrees(turned[1], start[1], from.turnAngle);
    to.rollAngle = wholeDegrees(turned[2], start[2], from.rollAngle);
    return to;
}

}  // namespace prismet
